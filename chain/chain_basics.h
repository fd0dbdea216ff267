#pragma once

#include <optional>
#include <vector>

#include "design/model.h"

namespace roccalc::chain {

// Cumulative detection over scans: 1 − Π(1 − p(D)ᵢ), the product taken in
// logarithms so that many small p(D) keep their digits.
double cumulativeDetection(const std::vector<double>& perScan);

// The false-alarm time T_fa = 1/(p(FA)·B), B the detector's bandwidth in
// Hz (the rate of independent decisions), and its inverse.
double falseAlarmTime(double falseAlarm, double bandwidthHz);
double falseAlarmOfTime(double seconds, double bandwidthHz);

// The inverse questions: the p(FA) at which the S/N gives p(D) with N
// pulses (none where even p(FA) → p(D) does not reach it, or 1e-300
// exceeds it); the smallest N ≤ 10000 that reaches p(D) at the S/N.
std::optional<double> falseAlarmFor(design::Model model, double snrDb, double detection,
                                    int pulses);
std::optional<int> smallestPulses(design::Model model, double falseAlarm, double detection,
                                  double snrDb);

// Peebles' approximation of the non-coherent integration gain of N pulses
// (dB), beside the exact gain (required S/N of one pulse less that of N):
// 6.79·(1 + 0.253·p(D))·(1 + log10(1/p(FA))/46.6)·log10 N·(1 − 0.140·log10 N
// + 0.01831·(log10 N)²).
double peeblesGainDb(double falseAlarm, double detection, int pulses);

// Nc pulses integrated coherently before Nnc non-coherently: each look's
// S/N is Nc·χ, so the S/N per pulse needed is the design's for Nnc looks
// less 10·log10 Nc.
std::optional<double> coherentThenNoncoherentSnrDb(design::Model model, double falseAlarm,
                                                   double detection, int coherent, int noncoherent);

}  // namespace roccalc::chain
