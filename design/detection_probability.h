#pragma once

#include "design/model.h"

namespace roccalc::design {

// The exact theory of the design engine, in probabilities (not percent) and
// the S/N per pulse as a power ratio. Complex samples, noise power 1 per
// sample, N pulses. Pure functions: safe from any thread.

// The square-law threshold T on the sum of N pulses' powers: p(FA) =
// Γ(N, T)/Γ(N).
double squareLawThreshold(double falseAlarm, int pulses);

// The coherent detector's threshold on its normalized statistic: Q⁻¹(p(FA)).
double coherentThreshold(double falseAlarm);

// p(D) of the model at S/N per pulse `snr` with N pulses.
double detectionProbability(Model model, double falseAlarm, double snr, int pulses);

}  // namespace roccalc::design
