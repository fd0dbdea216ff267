#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chain/chain_query.h"
#include "runs/output.h"
#include "text/catalogue.h"

namespace roccalc::cli {

// The detection chain's options of `roccalc-cli design`, as given.
struct ChainFlags {
    std::optional<std::string> cfar, cells, rank, mOfN, faTime, band, scans;
};

bool chainAsked(const ChainFlags& flags);

// How a problem names an input: as a flag (--m-of-n) or a batch's column
// (m_of_n).
enum class ChainSpelling { Flags, Columns };

// The chain's stages read into the request; a usage problem in words.
std::optional<std::string> readChain(const ChainFlags& flags, chain::ChainRequest& request,
                                     ChainSpelling spelling = ChainSpelling::Flags);

// p(FA) in percent from --fa-time and --band: 100/(T_fa·B); a problem in
// words where they do not read.
std::optional<std::string> falseAlarmOfTime(const ChainFlags& flags, double& percent,
                                            ChainSpelling spelling = ChainSpelling::Flags);

// The chain's answers in the order its lines, its JSON and a batch's
// columns give them: the key, the label, the value (none where the chain
// has none) and its unit.
struct ChainValue {
    std::string_view key;
    text::TextId label;
    std::optional<double> value;
    std::string_view unit;
};
std::vector<ChainValue> chainValues(const chain::ChainAnswer& answer);

// Answers the chain and writes its lines (or one JSON object); the status.
int runChainDesign(const chain::ChainRequest& request, bool json, text::Language language,
                   runs::Output& out);

}  // namespace roccalc::cli
