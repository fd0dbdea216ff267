#include "chain/count_laws.h"

#include <algorithm>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>

#include "numerics/boost_policy.h"
#include "numerics/incomplete_gamma.h"

namespace roccalc::chain::detail {
namespace {

// Far below what a double next to 1 can show.
constexpr double kNegligible = 1e-20;

// Terms a mixture may take before the integral is asked instead (a window
// of very few cells, whose α and so the noise count's spread are huge).
constexpr long kMostTerms = 100000;

// A probability carried along its index by the ratio of neighbours, its
// log once the value itself would underflow.
class Carried {
  public:
    explicit Carried(double logValue) : log_(logValue), value_(std::exp(logValue)) {}
    double value() const { return value_; }
    void times(double ratio) {
        constexpr double kTiny = 1e-280;
        if (value_ > kTiny) {
            const double next = value_ * ratio;
            if (next > kTiny) {
                value_ = next;
                return;
            }
            log_ = std::log(value_);
        }
        log_ += std::log(ratio);
        value_ = std::exp(log_);
    }

  private:
    double log_;
    double value_;
};

}  // namespace

double CountLaw::deviation() const {
    return std::sqrt(poisson_ ? odds_ : size_ * odds_ * (1 + odds_));
}

long CountLaw::mode() const {
    const double mode = poisson_ ? odds_ : std::max(0.0, (size_ - 1) * odds_);
    return static_cast<long>(std::min(1e15, std::floor(mode)));
}

double CountLaw::ratio(long j) const {
    const double next = static_cast<double>(j) + 1;
    return poisson_ ? odds_ / next : (size_ + next - 1) / next * failure_;
}

double CountLaw::logProbability(long j) const {
    const double k = static_cast<double>(j);
    if (poisson_) {
        return k * std::log(odds_) - odds_ - std::lgamma(k + 1);
    }
    return std::lgamma(size_ + k) - std::lgamma(size_) - std::lgamma(k + 1) +
           size_ * std::log(success_) + k * std::log(failure_);
}

// P(J < k) = I_q(r, k) = 1 − I_{1−q}(k, r); Poisson 1 − P(k, mean).
double CountLaw::below(long k) const {
    using boost::math::ibeta;
    using boost::math::ibetac;
    if (k <= 0) {
        return 0;
    }
    const double shape = static_cast<double>(k);
    if (poisson_) {
        return numerics::upperGamma(shape, odds_);
    }
    return failure_ < 0.5 ? ibetac(shape, size_, failure_, numerics::Policy())
                          : ibeta(size_, shape, success_, numerics::Policy());
}

double CountLaw::atOrAbove(long k) const {
    using boost::math::ibeta;
    using boost::math::ibetac;
    if (k <= 0) {
        return 1;
    }
    const double shape = static_cast<double>(k);
    if (poisson_) {
        return numerics::lowerGamma(shape, odds_);
    }
    return failure_ < 0.5 ? ibeta(shape, size_, failure_, numerics::Policy())
                          : ibetac(size_, shape, success_, numerics::Policy());
}

// The steady target's Poisson(Nχ), and for Swerling I, III and IV the
// negative binomials whose generating functions (q/(1 − (1−q)w))^r in
// w = 1/(1−t) match the sum's, (1−t)^(m−N) (1 − b·t)^(−m) with r = m and
// b = 1 + odds (I: m = 1, b = 1 + Nχ; III: m = 2, b = 1 + Nχ/2; IV: per
// pulse (1−t)/(1 − a·t)², a = 1 + χ/2, so r = 2N).
CountLaw signalCount(design::Model model, double snr, int pulses) {
    const double n = pulses;
    switch (model) {
        case design::Model::Swerling1:
            return CountLaw::negativeBinomial(1, n * snr);
        case design::Model::Swerling3:
            return CountLaw::negativeBinomial(2, n * snr / 2);
        case design::Model::Swerling4:
            return CountLaw::negativeBinomial(2 * n, snr / 2);
        case design::Model::Swerling2:
            return CountLaw::negativeBinomial(n, snr);
        case design::Model::Swerling0:
        case design::Model::Coherent:
            break;
    }
    return CountLaw::poisson(n * snr);
}

// From where J's weights start to count (below its mode, or below where
// P(J' < N + j) reaches 1 if that comes first) upwards, P(J' < N + j)
// growing by J''s terms; it stops when J's weights left, or J''s tail, can
// no longer change the sum (then P(J ≥ j) is added whole). The walk down
// counts against the terms too: a very wide J (a few cells at a high S/N)
// would walk for billions of steps.
std::optional<double> mixtureBelow(const CountLaw& signal, const CountLaw& noise, int pulses) {
    const long n = pulses;
    const double filled = std::ceil(noise.mean() + 12 * noise.deviation() + 20) - n;
    const long start = std::min(signal.mode(), static_cast<long>(std::clamp(filled, 0.0, 1e15)));
    long low = start;
    for (double weight = 1; low > 0; --low) {
        if (start - low >= kMostTerms) {
            return std::nullopt;  // J's weights spread wider than the sum may go
        }
        const double down = 1 / signal.ratio(low - 1);
        weight *= down;
        if (down < 1 && weight * down / (1 - down) < kNegligible) {
            break;
        }
    }
    Carried weight(signal.logProbability(low));
    Carried step(noise.logProbability(n + low));  // P(J' = N + j)
    double below = noise.below(n + low);          // P(J' < N + j)
    double sum = 0;
    for (long j = low; j < low + kMostTerms; ++j) {
        sum += weight.value() * below;
        below += step.value();
        step.times(noise.ratio(n + j));
        // J''s terms fall from here on: its tail is under step / (1 − ratio).
        const double further = noise.ratio(n + j + 1);
        if (further < 1 && step.value() < kNegligible * (1 - further)) {
            return std::min(1.0, sum + signal.atOrAbove(j + 1));
        }
        const double rising = signal.ratio(j);
        weight.times(rising);
        if (rising < 1 && weight.value() < kNegligible * sum * (1 - rising)) {
            return std::min(1.0, sum);
        }
    }
    return std::nullopt;
}

}  // namespace roccalc::chain::detail
