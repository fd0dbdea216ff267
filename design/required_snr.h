#pragma once

#include <optional>

#include "design/detection_probability.h"
#include "design/model.h"

namespace roccalc::design {

// The lowest and highest S/N per pulse the engine answers with, in dB.
inline constexpr double kLowestSnrDb = -40;
inline constexpr double kHighestSnrDb = 60;

// The S/N per pulse, in dB, at which the model reaches p(D) (probabilities)
// with N pulses, to 1e-9 dB; none where it lies outside kLowestSnrDb …
// kHighestSnrDb.
std::optional<double> requiredSnrDb(Model model, double falseAlarm, double detection, int pulses);
// The same on a curve made already: many designs at one p(FA), N and model
// find T once (the same bits).
std::optional<double> requiredSnrDb(const DetectionCurve& curve, double detection);

}  // namespace roccalc::design
