#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chain/chain_query.h"
#include "forms/design_form.h"

namespace roccalc::forms {

// The design's detection chain as the "Progetto" tab holds it: a CFAR
// (kind, reference cells, OS rank), an M-of-N rule over dwells and the
// scans, each as typed. Blank means not asked: no CFAR, one dwell, one scan.
enum class ChainCfarChoice { None, CellAveraging, GreatestOf, SmallestOf, OrderedStatistic };

struct ChainForm {
    ChainCfarChoice cfar = ChainCfarChoice::None;
    std::string cells;    // blank: 16
    std::string rank;     // OS only; blank: three quarters of the cells
    std::string confirm;  // M
    std::string dwells;   // N
    std::string scans;
};

// Anything of the chain asked; when not, the design's answer stands alone.
bool chainAsked(const ChainForm& chain);

// The chain's boxes into the stages of `request` (its model set: a CFAR
// needs a square-law one), or the first refusal in words.
std::optional<std::string> readChainForm(const ChainForm& form, chain::ChainRequest& request,
                                         text::Language language);

// The design's answer through the chain: the same inputs and refusals as
// answerDesignForm, then the chain's own (cells, rank, M and N, scans, the
// CFAR on the coherent model, more than one model), and its lines in place
// of the design's, probabilities in percent.
DesignFormAnswer answerChainForm(const DesignForm& form, const ChainForm& chain,
                                 text::Language language);

}  // namespace roccalc::forms
