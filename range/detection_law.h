#pragma once

#include <optional>
#include <variant>

#include "chain/chain_query.h"
#include "design/model.h"

namespace roccalc::range {

// The theory that turns an S/N into p(D) along the range: the one that gave
// the S/N required (or DT), so that p(D) is the one asked where SE = 0.

// The detection chain after the integrator, as the design engine's chain
// takes it: a CFAR, M of N dwells, K scans. Nothing asked is the ideal
// detector alone.
struct ChainStages {
    std::optional<chain::Cfar> cfar;
    int confirm = 1;  // M
    int dwells = 1;   // N of M-of-N
    int scans = 1;
    bool asked() const { return cfar || dwells > 1 || scans > 1; }
};

// The design engine's: a model, N pulses, p(FA) in percent, through the
// chain where one is asked (p(FA) is then the chain's output's).
struct DesignLaw {
    double falseAlarmPercent = 1e-4;
    int pulses = 1;
    design::Model model = design::Model::Swerling0;
    ChainStages chain = {};
};

// The calculator's normal theory for an energy detector with bandwidth B and
// integration time RC: d = 2·B·RC·10^(S/N/5), p(D) = Q(Φ⁻¹(1 − p(FA)) − √d).
struct CalculatorLaw {
    double falseAlarmPercent = 1;
    double bandwidthTimesRc = 1;
};

// No law: DT was typed, and no p(D) is claimed.
using DetectionLaw = std::variant<std::monostate, DesignLaw, CalculatorLaw>;

// The chain's question for a design law (neither p(D) nor S/N set), and
// the stages of a chain's question.
chain::ChainRequest chainRequestOf(const DesignLaw& law);
ChainStages stagesOf(const chain::ChainRequest& request);

// p(D) in percent at `snrDb`, none without a law. Never NaN: an S/N beyond
// the design engine's range is clamped to it (p(D) is then flat there).
std::optional<double> detectionPercentAt(const DetectionLaw& law, double snrDb);

}  // namespace roccalc::range
