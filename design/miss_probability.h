#pragma once

#include "design/model.h"

namespace roccalc::design {

// p(miss) = 1 − p(D), taken as a sum of its own rather than as that
// difference: near p(D) → 1 the difference keeps no digits (Swerling 0,
// one pulse, p(FA) 1e-6, 20 dB: 1.92e-19, where 1 − p(D) gives 0). Below
// the smallest double it is 0. Probabilities, not percent; the S/N per
// pulse as a power ratio.
double missProbability(Model model, double falseAlarm, double snr, int pulses);

// The same for a square-law model at the threshold T on the sum of N
// pulses' powers.
double missAtThreshold(Model model, double threshold, double snr, int pulses);

}  // namespace roccalc::design
