#include "chain/cfar.h"

#include <algorithm>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/binomial.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>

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
    const double scale = alpha / divisorOf(cfar);
    const NoiseEstimate noise(cfar, pulses);
    return noise.average(
        [&](double z) { return design::detectionAtThreshold(model, scale * z, snr, pulses); });
}

std::optional<double> cfarRequiredSnrDb(const Cfar& cfar, design::Model model, double falseAlarm,
                                        double detection, int pulses) {
    const double alpha = cfarMultiplier(cfar, falseAlarm, pulses);
    const std::optional<double> ideal = design::requiredSnrDb(model, falseAlarm, detection, pulses);
    auto rising = [&](double db) {
        return cfarDetection(cfar, alpha, model, std::pow(10.0, db / 10), pulses) - detection;
    };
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
