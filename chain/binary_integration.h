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
// non-coherently, the target fluctuating as its model says over all of
// them: its required S/N less theirs (dB). A Swerling I or III target is
// then one draw for all N dwells while the rule's dwells draw anew, so
// this may be below 0.
std::optional<double> binaryIntegrationLossDb(design::Model model, double falseAlarm,
                                              double detection, int m, int n, int pulses);
// The same against N independent looks: the N dwells' pulses integrated
// non-coherently, the target drawn anew each dwell as the rule sees it
// (pulse to pulse where the model says so). It stays at or above 0.
std::optional<double> binaryLooksLossDb(design::Model model, double falseAlarm, double detection,
                                        int m, int n, int pulses);
// The S/N per pulse (dB) those N looks of `pulses` pulses need; none
// outside −40 … 60 dB.
std::optional<double> independentLooksSnrDb(design::Model model, double falseAlarm,
                                            double detection, int looks, int pulses);

namespace detail {
// p(D) of N looks at the threshold T on the sum of their N·pulses powers,
// for Swerling I (over the looks a chi-square target of 2N degrees of
// freedom) and III (4N), each look's S/N steady over its pulses; none for
// the other models or where the sum would be too long.
std::optional<double> independentLooksDetection(design::Model model, double threshold, double snr,
                                                int looks, int pulses);
}  // namespace detail

}  // namespace roccalc::chain
