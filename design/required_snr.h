#pragma once

#include <optional>

#include "design/model.h"

namespace roccalc::design {

// The lowest and highest S/N per pulse the engine answers with, in dB.
inline constexpr double kLowestSnrDb = -40;
inline constexpr double kHighestSnrDb = 60;

// The S/N per pulse, in dB, at which the model reaches p(D) (probabilities)
// with N pulses, to 1e-9 dB; none where it lies outside kLowestSnrDb …
// kHighestSnrDb.
std::optional<double> requiredSnrDb(Model model, double falseAlarm, double detection, int pulses);

}  // namespace roccalc::design
