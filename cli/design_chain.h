#pragma once

#include <optional>
#include <string>

#include "chain/chain_query.h"
#include "runs/output.h"
#include "text/catalogue.h"

namespace roccalc::cli {

// The detection chain's options of `roccalc-cli design`, as given.
struct ChainFlags {
    std::optional<std::string> cfar, cells, rank, mOfN, faTime, band, scans;
};

bool chainAsked(const ChainFlags& flags);

// The chain's stages read into the request; a usage problem in words.
std::optional<std::string> readChain(const ChainFlags& flags, chain::ChainRequest& request);

// p(FA) in percent from --fa-time and --band: 100/(T_fa·B); a problem in
// words where they do not read.
std::optional<std::string> falseAlarmOfTime(const ChainFlags& flags, double& percent);

// Answers the chain and writes its lines (or one JSON object); the status.
int runChainDesign(const chain::ChainRequest& request, bool json, text::Language language,
                   runs::Output& out);

}  // namespace roccalc::cli
