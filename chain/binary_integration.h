#pragma once

#include <optional>

#include "design/model.h"

namespace roccalc::chain {

// M-of-N binary integration: a detection when at least M of N dwells
// detect, P = Σ_{k=M}^{N} C(N,k)·p^k·(1 − p)^(N−k), for p(D) and p(FA)
// alike (the regularized incomplete beta I_p(M, N − M + 1)).
double mOfN(double p, int m, int n);
// The single-dwell probability that gives the overall P.
double singleDwellFor(double overall, int m, int n);

// The S/N per pulse (dB) of each dwell (of `pulses` pulses) for an overall
// p(D) and p(FA) with M of N; none outside −40 … 60 dB.
std::optional<double> mOfNRequiredSnrDb(design::Model model, double falseAlarm, double detection,
                                        int m, int n, int pulses);
// The M of N that needs the least S/N.
int optimumM(design::Model model, double falseAlarm, double detection, int n, int pulses);
// What the binary rule costs against integrating the same N·pulses pulses
// non-coherently: its required S/N less theirs (dB).
std::optional<double> binaryIntegrationLossDb(design::Model model, double falseAlarm,
                                              double detection, int m, int n, int pulses);

}  // namespace roccalc::chain
