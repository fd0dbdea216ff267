#pragma once

#include <optional>
#include <variant>

#include "design/model.h"

namespace roccalc::range {

// The theory that turns an S/N into p(D) along the range: the one that gave
// the S/N required (or DT), so that p(D) is the one asked where SE = 0.

// The design engine's: a model, N pulses, p(FA) in percent.
struct DesignLaw {
    double falseAlarmPercent = 1e-4;
    int pulses = 1;
    design::Model model = design::Model::Swerling0;
};

// The calculator's normal theory for an energy detector with bandwidth B and
// integration time RC: d = 2·B·RC·10^(S/N/5), p(D) = Q(Φ⁻¹(1 − p(FA)) − √d).
struct CalculatorLaw {
    double falseAlarmPercent = 1;
    double bandwidthTimesRc = 1;
};

// No law: DT was typed, and no p(D) is claimed.
using DetectionLaw = std::variant<std::monostate, DesignLaw, CalculatorLaw>;

// p(D) in percent at `snrDb`, none without a law. Never NaN: an S/N beyond
// the design engine's range is clamped to it (p(D) is then flat there).
std::optional<double> detectionPercentAt(const DetectionLaw& law, double snrDb);

}  // namespace roccalc::range
