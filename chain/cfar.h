#pragma once

#include <optional>

#include "design/model.h"

namespace roccalc::chain {

// A CFAR detector after a square-law detector: n reference cells, each (like
// the cell under test) the sum of N pulses' powers, noise power 1. The
// threshold is T = α·Z/m, Z the noise estimate and m its cells:
// - cell averaging (CA): Z the sum of the n cells (m = n);
// - greatest-of (GO) and smallest-of (SO): the larger or smaller sum of the
//   two halves of the window (m = n/2; n even);
// - ordered statistic (OS): the k-th smallest of the n cells (m = 1).
enum class CfarKind { CellAveraging, GreatestOf, SmallestOf, OrderedStatistic };

struct Cfar {
    CfarKind kind = CfarKind::CellAveraging;
    int cells = 16;
    int rank = 12;  // OS only, 1 … n
};

// p(FA) for the multiplier α, N pulses: E[Q(N, α·Z/m)] over Z's law.
double cfarFalseAlarm(const Cfar& cfar, double alpha, int pulses);
// The α that gives p(FA) (a probability); for CA with one pulse
// α = n·(p(FA)^(−1/n) − 1). None where the search finds no root (or p(FA)
// is below 10⁻²⁸⁰): never its starting guess.
std::optional<double> cfarMultiplier(const Cfar& cfar, double falseAlarm, int pulses);
// p(D) of a square-law model under the CFAR: the fixed-threshold p(D)
// averaged over Z's law, in [0, 1].
double cfarDetection(const Cfar& cfar, double alpha, design::Model model, double snr, int pulses);

// The S/N per pulse (dB) that gives p(D) at p(FA) under the CFAR, none
// outside −40 … 60 dB or without an α; and the CFAR loss, that S/N less
// the ideal detector's for the same model, p(FA), p(D) and N.
std::optional<double> cfarRequiredSnrDb(const Cfar& cfar, design::Model model, double falseAlarm,
                                        double detection, int pulses);
std::optional<double> cfarLossDb(const Cfar& cfar, design::Model model, double falseAlarm,
                                 double detection, int pulses);

namespace detail {
// cfarDetection for every kind by adaptive Gauss–Kronrod over Z's law: the
// way the kinds without a closed form go, and the check on those with one.
double cfarDetectionByIntegral(const Cfar& cfar, double alpha, design::Model model, double snr,
                               int pulses);
}  // namespace detail

}  // namespace roccalc::chain
