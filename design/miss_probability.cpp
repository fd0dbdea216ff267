#include "design/miss_probability.h"

#include <algorithm>
#include <cmath>

#include "design/detection_probability.h"
#include "numerics/incomplete_gamma.h"
#include "numerics/normal_distribution.h"

namespace roccalc::design {
namespace {

// The sum of N pulses' powers is, for every square-law model, a mixture
// of gamma laws Γ(N + k, 1) over a count k: Poisson with mean Nχ for a
// steady target, negative binomial (K of Shnidman's fluctuation, success
// 1/c with c = 1 + Nχ/K) for Swerling I to IV, whose moment generating
// function is ((1 − u)/(1 − c·u))^K (1 − u)^−N. Then
// p(miss) = Σ_k w_k P(N + k, T), every term positive.
class CountLaw {
  public:
    CountLaw(const ModelRow& row, double snr, int pulses) {
        const double n = pulses;
        const double k = row.shnidman.perLook + row.shnidman.perPulse * n;
        poisson_ = row.steady;
        if (poisson_) {
            mean_ = n * snr;
            logMean_ = std::log(mean_);
            return;
        }
        r_ = k;
        const double excess = n * snr / k;  // c − 1
        logSuccess_ = -std::log1p(excess);
        logFailure_ = std::log(excess) + logSuccess_;
        mean_ = k * excess;
    }

    // ln w_k, each from its own formula: no error carried along k.
    double logWeight(double count) const {
        if (poisson_) {
            return -mean_ + count * logMean_ - std::lgamma(count + 1);
        }
        return std::lgamma(r_ + count) - std::lgamma(count + 1) - std::lgamma(r_) +
               r_ * logSuccess_ + count * logFailure_;
    }

    // Beyond it the weights hold nothing a double keeps.
    double lastCount() const {
        const double spread = std::sqrt(mean_ + (poisson_ ? 0 : mean_ * mean_ / r_));
        const double tail = poisson_ ? 0 : 760 / std::max(-logFailure_, 1e-300);
        return mean_ + 40 * spread + 100 + std::min(tail, 1e9);
    }

    bool none() const { return mean_ == 0; }

  private:
    bool poisson_ = false;
    double mean_ = 0;
    double logMean_ = 0;
    double r_ = 1;
    double logSuccess_ = 0;
    double logFailure_ = 0;
};

}  // namespace

double missAtThreshold(Model model, double threshold, double snr, int pulses) {
    const double n = pulses;
    const CountLaw law(modelRow(model), snr, pulses);
    if (law.none()) {
        return numerics::lowerGamma(n, threshold);
    }
    // P(N + k, T) is nothing a double keeps once N + k is far above T, so
    // the sum stops there or where the weights end.
    const double beyondThreshold = threshold + 40 * std::sqrt(threshold) + 100 - n;
    const double last = std::ceil(std::max(0.0, std::min(beyondThreshold, law.lastCount())));
    // Downwards, P(a, T) = P(a + 1, T) + T^a e^−T / Γ(a + 1): only additions.
    double lower = numerics::lowerGamma(n + last, threshold);
    const double logT = std::log(threshold);
    double sum = 0;
    for (double count = last;; --count) {
        if (lower > 0) {
            sum += std::exp(law.logWeight(count) + std::log(lower));
        }
        if (count == 0) {
            break;
        }
        const double a = n + count - 1;
        lower += std::exp(a * logT - threshold - std::lgamma(a + 1));
    }
    return std::min(sum, 1.0);
}

double missProbability(Model model, double falseAlarm, double snr, int pulses) {
    if (modelRow(model).detector == Detector::Coherent) {
        const double shift = coherentThreshold(falseAlarm) - std::sqrt(2 * pulses * snr);
        return numerics::normalUpperTail(-shift);
    }
    return missAtThreshold(model, squareLawThreshold(falseAlarm, pulses), snr, pulses);
}

}  // namespace roccalc::design
