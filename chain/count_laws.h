#pragma once

#include <optional>

#include "design/model.h"

namespace roccalc::chain::detail {

// A power sum as a count: Q(k, x) is P(Poisson(x) < k), so a threshold T
// on Gamma(N + J) is crossed with P(J' < N + J), J' ~ Poisson(T); a gamma
// law on T (a CFAR's noise estimate) makes J' negative binomial. The chain
// reads p(FA) and p(D) off such counts as sums of positive terms.

// A law on 0, 1, 2, …: Poisson (mean), or negative binomial (size r, odds
// (1−q)/q for success probability q: P(j) = C(r+j−1, j) q^r (1−q)^j). Both
// q and 1−q are kept from the odds, neither from the other by subtraction.
class CountLaw {
  public:
    static CountLaw poisson(double mean) { return CountLaw(true, 0, mean); }
    static CountLaw negativeBinomial(double size, double odds) {
        return CountLaw(false, size, odds);
    }

    double mean() const { return poisson_ ? odds_ : size_ * odds_; }
    double deviation() const;
    long mode() const;
    // P(j + 1) / P(j); falls with j (both laws are log-concave).
    double ratio(long j) const;
    double logProbability(long j) const;
    // P(J < k) and P(J ≥ k), each from one incomplete gamma or beta
    // function, neither as 1 less the other.
    double below(long k) const;
    double atOrAbove(long k) const;

  private:
    CountLaw(bool poisson, double size, double odds)
        : poisson_(poisson),
          size_(size),
          odds_(odds),
          success_(1 / (1 + odds)),
          failure_(odds / (1 + odds)) {}

    bool poisson_;
    double size_;
    double odds_;  // the Poisson law's mean
    double success_;
    double failure_;
};

// The count J of a square-law model's sum of N pulses, Gamma(N + J).
CountLaw signalCount(design::Model model, double snr, int pulses);

// Σ_j P(J = j)·P(J' < N + j) for the signal's count J and the threshold's
// J': p(D) as a sum of positive terms. None where it would take more than
// 10⁵ terms.
std::optional<double> mixtureBelow(const CountLaw& signal, const CountLaw& noise, int pulses);

}  // namespace roccalc::chain::detail
