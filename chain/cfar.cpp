#include "chain/cfar.h"

#include <algorithm>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/binomial.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <optional>

#include "design/detection_probability.h"
#include "design/required_snr.h"
#include "numerics/boost_policy.h"
#include "numerics/incomplete_gamma.h"
#include "numerics/roots.h"

namespace roccalc::chain {
namespace {

// The cells whose sum (or order) the threshold scales: T = α·Z/m.
double divisorOf(const Cfar& cfar) {
    switch (cfar.kind) {
        case CfarKind::CellAveraging:
            return cfar.cells;
        case CfarKind::GreatestOf:
        case CfarKind::SmallestOf:
            return cfar.cells / 2.0;
        case CfarKind::OrderedStatistic:
            return 1;
    }
    return 1;
}

// The density of Z: a gamma law, or the larger, smaller or k-th of gamma
// laws.
class NoiseEstimate {
  public:
    NoiseEstimate(const Cfar& cfar, int pulses) : cfar_(cfar) {
        const double n = cfar.cells;
        switch (cfar.kind) {
            case CfarKind::CellAveraging:
                shape_ = n * pulses;
                powerAtZero_ = shape_;
                break;
            case CfarKind::GreatestOf:
            case CfarKind::SmallestOf:
                shape_ = n / 2 * pulses;
                powerAtZero_ = cfar.kind == CfarKind::GreatestOf ? 2 * shape_ : shape_;
                break;
            case CfarKind::OrderedStatistic:
                shape_ = pulses;
                powerAtZero_ = static_cast<double>(cfar.rank) * pulses;
                // k·C(n, k): the k-th of n's density before F^(k−1)(1−F)^(n−k)f.
                orderWeight_ =
                    cfar.rank * boost::math::binomial_coefficient<double>(
                                    static_cast<unsigned>(cfar.cells),
                                    static_cast<unsigned>(cfar.rank), numerics::Policy());
                break;
        }
    }

    double density(double z) const {
        using boost::math::gamma_p;
        using boost::math::gamma_p_derivative;
        const double f = gamma_p_derivative(shape_, z, numerics::Policy());
        switch (cfar_.kind) {
            case CfarKind::CellAveraging:
                return f;
            case CfarKind::GreatestOf:
                return 2 * f * gamma_p(shape_, z, numerics::Policy());
            case CfarKind::SmallestOf:
                return 2 * f * numerics::upperGamma(shape_, z);
            case CfarKind::OrderedStatistic: {
                const double below = gamma_p(shape_, z, numerics::Policy());
                const double above = numerics::upperGamma(shape_, z);
                return orderWeight_ * std::pow(below, cfar_.rank - 1) *
                       std::pow(above, cfar_.cells - cfar_.rank) * f;
            }
        }
        return f;
    }

    // E[g(Z)] over the law, by adaptive Gauss–Kronrod on u = ln z: a small
    // p(FA) or a low rank puts the mass near z = 0, where on z itself the
    // first nodes would miss it. Below, Z's density falls as z^p (p its
    // power at 0): from where z^p is e^-700 to the gamma laws' mean + 40
    // standard deviations (and more for a small shape, whose tail is long).
    template <class G>
    double average(G g) const {
        auto integrand = [&](double u) {
            const double z = std::exp(u);
            return g(z) * density(z) * z;
        };
        const double low = -700 / std::max(1.0, powerAtZero_);
        const double high = std::log(shape_ + 40 * std::sqrt(shape_) + 60);
        return boost::math::quadrature::gauss_kronrod<double, 61>::integrate(integrand, low, high,
                                                                             15, 1e-12);
    }

  private:
    Cfar cfar_;
    double shape_ = 1;
    double orderWeight_ = 1;
    double powerAtZero_ = 1;
};

// Below here, a power sum as a count: Q(k, x) is P(Poisson(x) < k), so
// with T = s·Z and Z ~ Gamma(nN, 1) the CA p(FA) E[Q(N, s·Z)] is
// P(J' < N) for J' negative binomial (nN, 1/(1+s)). Each square-law
// model's sum of N pulses is Gamma(N + J), J a count of its own (a
// Poisson law for the steady target, negative binomials for Swerling I to
// IV, from their moment generating functions in w = 1/(1−t)), so CA's p(D)
// is P(J' < N + J) = Σ_j P(J = j)·P(J' < N + j): positive terms only.

// Far below what a double next to 1 can show.
constexpr double kNegligible = 1e-20;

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
    double deviation() const { return std::sqrt(poisson_ ? odds_ : size_ * odds_ * (1 + odds_)); }
    long mode() const {
        const double mode = poisson_ ? odds_ : std::max(0.0, (size_ - 1) * odds_);
        return static_cast<long>(std::min(1e15, std::floor(mode)));
    }
    // P(j + 1) / P(j); falls with j (both laws are log-concave).
    double ratio(long j) const {
        const double next = static_cast<double>(j) + 1;
        return poisson_ ? odds_ / next : (size_ + next - 1) / next * failure_;
    }
    double logProbability(long j) const {
        const double k = static_cast<double>(j);
        if (poisson_) {
            return k * std::log(odds_) - odds_ - std::lgamma(k + 1);
        }
        return std::lgamma(size_ + k) - std::lgamma(size_) - std::lgamma(k + 1) +
               size_ * std::log(success_) + k * std::log(failure_);
    }
    // P(J < k) = I_q(r, k) = 1 − I_{1−q}(k, r); Poisson 1 − P(k, mean).
    double below(long k) const {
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
    // P(J ≥ k).
    double atOrAbove(long k) const {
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

// The count J of a model's sum of N pulses, Gamma(N + J): the steady
// target's Poisson(Nχ), and for Swerling I, III and IV the negative
// binomials whose generating functions (q/(1 − (1−q)w))^r match the sum's,
// (1−t)^(m−N) (1 − b·t)^(−m) with r = m and b = 1 + odds (I: m = 1,
// b = 1 + Nχ; III: m = 2, b = 1 + Nχ/2; IV: per pulse (1−t)/(1 − a·t)²,
// a = 1 + χ/2, so r = 2N).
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
        default:
            return CountLaw::poisson(n * snr);
    }
}

// Terms a mixture may take before the integral is asked instead (a window
// of very few cells, whose α and so the noise count's spread are huge).
constexpr long kMostTerms = 100000;

// Σ_j P(J = j)·P(J' < N + j). From where J's weights start to count (below
// its mode, or below where P(J' < N + j) reaches 1 if that comes first)
// upwards, P(J' < N + j) growing by J''s terms; it stops when J's weights
// left, or J''s tail, can no longer change the sum (then P(J ≥ j) is added
// whole). None where it would take more than kMostTerms.
std::optional<double> mixtureBelow(const CountLaw& signal, const CountLaw& noise, int pulses) {
    const long n = pulses;
    const double filled = std::ceil(noise.mean() + 12 * noise.deviation() + 20) - n;
    const long start = std::min(signal.mode(), static_cast<long>(std::clamp(filled, 0.0, 1e15)));
    long low = start;
    for (double weight = 1; low > 0; --low) {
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

// CA's p(D) for a square-law model; none for the coherent model or where
// the mixture would be too long.
std::optional<double> cellAveragingDetection(double scale, design::Model model, double snr,
                                             int pulses, int cells) {
    const double shape = static_cast<double>(cells) * pulses;
    if (model == design::Model::Coherent) {
        return std::nullopt;
    }
    if (snr == 0) {
        return CountLaw::negativeBinomial(shape, scale).below(pulses);
    }
    if (model == design::Model::Swerling2) {
        // Gamma(N, 1 + χ): the p(FA) of the threshold s/(1 + χ).
        return CountLaw::negativeBinomial(shape, scale / (1 + snr)).below(pulses);
    }
    return mixtureBelow(signalCount(model, snr, pulses), CountLaw::negativeBinomial(shape, scale),
                        pulses);
}

// ln(−ln p): p(D) against the S/N in dB is then nearly straight (straight
// for one Rayleigh pulse), as the design's own search uses it.
double straightened(double probability) {
    return std::log(-std::log(probability));
}

// Secant steps on the straightened p(D), from the ideal detector's S/N (the
// CFAR's curve is the ideal's shifted by a loss) with the ideal curve's
// slope there; none where the steps fail, for the bracketing search.
template <class F>
std::optional<double> secantFromIdeal(F detectionAt, design::Model model, double falseAlarm,
                                      double detection, int pulses, double ideal) {
    const double target = straightened(detection);
    auto miss = [&](double db) { return straightened(detectionAt(db)) - target; };
    const double nearby = std::exp(-std::exp(target - 0.01));
    const std::optional<double> beside = design::requiredSnrDb(model, falseAlarm, nearby, pulses);
    const double h0 = miss(ideal);
    if (!beside || !std::isfinite(h0)) {
        return std::nullopt;
    }
    const double slope = (*beside - ideal) / -0.01;
    if (!std::isfinite(slope) || slope >= 0) {
        return std::nullopt;
    }
    return numerics::secantRoot(miss, ideal, h0, ideal - slope * h0, design::kLowestSnrDb,
                                design::kHighestSnrDb, 1e-10);
}

}  // namespace

double cfarFalseAlarm(const Cfar& cfar, double alpha, int pulses) {
    const double scale = alpha / divisorOf(cfar);
    if (cfar.kind == CfarKind::CellAveraging) {
        // Closed: Σ_{k<N} C(nN+k−1, k) s^k / (1+s)^(nN+k), s = α/n.
        const double nN = static_cast<double>(cfar.cells) * pulses;
        double term = std::exp(-nN * std::log1p(scale));
        double sum = term;
        for (int k = 1; k < pulses; ++k) {
            term *= (nN + k - 1) / k * scale / (1 + scale);
            sum += term;
        }
        return sum;
    }
    const NoiseEstimate noise(cfar, pulses);
    return noise.average(
        [&](double z) { return numerics::upperGamma(static_cast<double>(pulses), scale * z); });
}

double cfarMultiplier(const Cfar& cfar, double falseAlarm, int pulses) {
    if (cfar.kind == CfarKind::CellAveraging && pulses == 1) {
        const double n = cfar.cells;
        return n * std::expm1(-std::log(falseAlarm) / n);
    }
    // p(FA) falls with α: the root of ln p(FA)(α) − ln p(FA), on ln α.
    const double target = std::log(falseAlarm);
    auto rising = [&](double logAlpha) {
        return target - std::log(cfarFalseAlarm(cfar, std::exp(logAlpha), pulses));
    };
    // With many cells Z/m nears its mean, N: α near the ideal T over N.
    const double guess = std::log(design::squareLawThreshold(falseAlarm, pulses) / pulses);
    return std::exp(numerics::risingRoot(rising, guess, 0.5, -30, 30, 1e-13).value_or(guess));
}

double cfarDetection(const Cfar& cfar, double alpha, design::Model model, double snr, int pulses) {
    if (cfar.kind == CfarKind::CellAveraging) {
        if (const std::optional<double> closed =
                cellAveragingDetection(alpha / cfar.cells, model, snr, pulses, cfar.cells)) {
            return std::clamp(*closed, 0.0, 1.0);
        }
    }
    return detail::cfarDetectionByIntegral(cfar, alpha, model, snr, pulses);
}

namespace detail {

double cfarDetectionByIntegral(const Cfar& cfar, double alpha, design::Model model, double snr,
                               int pulses) {
    const double scale = alpha / divisorOf(cfar);
    const NoiseEstimate noise(cfar, pulses);
    return noise.average(
        [&](double z) { return design::detectionAtThreshold(model, scale * z, snr, pulses); });
}

}  // namespace detail

std::optional<double> cfarRequiredSnrDb(const Cfar& cfar, design::Model model, double falseAlarm,
                                        double detection, int pulses) {
    const double alpha = cfarMultiplier(cfar, falseAlarm, pulses);
    const std::optional<double> ideal = design::requiredSnrDb(model, falseAlarm, detection, pulses);
    auto detectionAt = [&](double db) {
        return cfarDetection(cfar, alpha, model, std::pow(10.0, db / 10), pulses);
    };
    if (ideal) {
        if (const std::optional<double> root =
                secantFromIdeal(detectionAt, model, falseAlarm, detection, pulses, *ideal)) {
            return root;
        }
    }
    auto rising = [&](double db) { return detectionAt(db) - detection; };
    return numerics::risingRoot(rising, ideal.value_or(10) + 1, 1, design::kLowestSnrDb,
                                design::kHighestSnrDb, 1e-10);
}

std::optional<double> cfarLossDb(const Cfar& cfar, design::Model model, double falseAlarm,
                                 double detection, int pulses) {
    const std::optional<double> with =
        cfarRequiredSnrDb(cfar, model, falseAlarm, detection, pulses);
    const std::optional<double> without =
        design::requiredSnrDb(model, falseAlarm, detection, pulses);
    if (!with || !without) {
        return std::nullopt;
    }
    return *with - *without;
}

}  // namespace roccalc::chain
