#include "chain/cfar.h"

#include <algorithm>
#include <array>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cfloat>
#include <cmath>
#include <optional>

#include "chain/count_laws.h"
#include "design/detection_probability.h"
#include "design/required_snr.h"
#include "numerics/boost_policy.h"
#include "numerics/incomplete_gamma.h"
#include "numerics/roots.h"

namespace roccalc::chain {
namespace {

using detail::CountLaw;

// Below this the averaged p(FA) would lean on Z's tail beyond 10⁻³⁰⁰,
// which the average leaves out: no α is given for it.
constexpr double kSmallestFalseAlarm = 1e-280;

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

// Z's tail probabilities where the average's pieces meet. Beyond the
// upper one lies at most that share of the rest (g falls with z); below
// the bulk, each lower piece is taken only while what lies below its cut
// could still show in the sum (g ≤ 1), so a p(FA) far below any asked for
// costs pieces and the usual one does not.
constexpr double kUpperTail = 1e-40;
constexpr std::array<double, 4> kLowerTails{1e-40, 1e-100, 1e-200, 1e-300};
// Below any p(FA) an α is found for, by 20 orders.
constexpr double kNothing = 1e-300;

// The density of Z: a gamma law, or the larger, smaller or k-th of gamma
// laws.
class NoiseEstimate {
  public:
    NoiseEstimate(const Cfar& cfar, int pulses) : cfar_(cfar) {
        const double n = cfar.cells;
        switch (cfar.kind) {
            case CfarKind::CellAveraging:
                shape_ = n * pulses;
                break;
            case CfarKind::GreatestOf:
            case CfarKind::SmallestOf:
                shape_ = n / 2 * pulses;
                break;
            case CfarKind::OrderedStatistic:
                shape_ = pulses;
                // ln(k·C(n, k)), the k-th of n's density before
                // F^(k−1)(1−F)^(n−k)f: C(1024, 512) alone is past a double.
                logOrderWeight_ = std::log(static_cast<double>(cfar.rank)) + std::lgamma(n + 1) -
                                  std::lgamma(cfar.rank + 1.0) - std::lgamma(n - cfar.rank + 1);
                break;
        }
        top_ =
            std::log(boost::math::gamma_q_inv(shape_, baseAbove(kUpperTail), numerics::Policy()));
        bulk_ = lowerCut(0);
    }

    double density(double z) const {
        using boost::math::gamma_p;
        const double f = boost::math::gamma_p_derivative(shape_, z, numerics::Policy());
        switch (cfar_.kind) {
            case CfarKind::CellAveraging:
                return f;
            case CfarKind::GreatestOf:
                return 2 * f * gamma_p(shape_, z, numerics::Policy());
            case CfarKind::SmallestOf:
                return 2 * f * numerics::upperGamma(shape_, z);
            case CfarKind::OrderedStatistic:
                return orderDensity(f, z);
        }
        return f;
    }

    // E[g(Z)] over the law, by adaptive Gauss–Kronrod on u = ln z: a small
    // p(FA) or a low rank puts the mass near z = 0, where on z itself the
    // first nodes would miss it. The bulk, from Z's lower to its upper
    // tail of 10⁻⁴⁰, is one piece, narrow in u where the laws are (many
    // pulses or cells), so that its first nodes see the peak. Each piece
    // asks 10⁻¹⁰ over at most 10 halvings: the incomplete gamma functions
    // of large shapes round at about 10⁻¹¹, and asked for less the halving
    // goes on to its depth (10⁵ nodes and more, seconds for one p(FA)).
    //
    // g falls with z: past `beyond`, or past the first z where g is below
    // anything a p(FA) or p(D) is found for, it is taken as 0 unasked (the
    // steady target's law takes 0.1 s to say 0 far above its S/N).
    template <class G>
    double average(G g, double beyond = HUGE_VAL) const {
        double nothingFrom = beyond;
        auto integrand = [&](double u) {
            const double z = std::exp(u);
            if (z >= nothingFrom) {
                return 0.0;
            }
            const double value = g(z);
            if (value < kNothing) {
                nothingFrom = z;
                return 0.0;
            }
            return value * density(z) * z;
        };
        auto over = [&](double from, double to) {
            return from == to ? 0.0
                              : boost::math::quadrature::gauss_kronrod<double, 61>::integrate(
                                    integrand, from, to, 10, 1e-10);
        };
        double sum = over(bulk_, top_);
        double cut = bulk_;
        for (std::size_t i = 1; i < kLowerTails.size() && kLowerTails[i - 1] > 1e-11 * sum; ++i) {
            const double next = lowerCut(i);
            sum += over(next, cut);
            cut = next;
        }
        return sum;
    }

  private:
    // The base gamma law's tail probability below (above) a z where Z's own
    // is at most q. For the k-th of n, P(Z ≤ z) = P(at least k of n below z)
    // ≤ C(n, k)·F^k, so F = (q / C(n, k))^(1/k) will do (and above alike,
    // with n − k + 1 of n): Boost's inverse incomplete beta gives up in
    // these tails.
    double baseBelow(double q) const {
        switch (cfar_.kind) {
            case CfarKind::CellAveraging:
                return q;
            case CfarKind::GreatestOf:
                return std::sqrt(q);
            case CfarKind::SmallestOf:
                return -std::expm1(0.5 * std::log1p(-q));
            case CfarKind::OrderedStatistic:
                return unionBound(q, cfar_.rank);
        }
        return q;
    }
    double baseAbove(double q) const {
        switch (cfar_.kind) {
            case CfarKind::CellAveraging:
                return q;
            case CfarKind::GreatestOf:
                return -std::expm1(0.5 * std::log1p(-q));
            case CfarKind::SmallestOf:
                return std::sqrt(q);
            case CfarKind::OrderedStatistic:
                return unionBound(q, cfar_.cells - cfar_.rank + 1);
        }
        return q;
    }
    // (q / C(n, j))^(1/j).
    double unionBound(double q, int j) const {
        const double n = cfar_.cells;
        const double logChoose = std::lgamma(n + 1) - std::lgamma(j + 1.0) - std::lgamma(n - j + 1);
        return std::exp((std::log(q) - logChoose) / j);
    }
    // ln z where Z's lower tail is kLowerTails[i].
    double lowerCut(std::size_t i) const {
        return std::log(
            boost::math::gamma_p_inv(shape_, baseBelow(kLowerTails[i]), numerics::Policy()));
    }
    // In logarithms: F^(k−1) and (1−F)^(n−k) underflow where the weight
    // overflows. A power of 0 is left out rather than taken as 0·ln 0.
    double orderDensity(double f, double z) const {
        if (!(f > 0)) {
            return 0;
        }
        double log = logOrderWeight_ + std::log(f);
        if (cfar_.rank > 1) {
            log += (cfar_.rank - 1) * std::log(boost::math::gamma_p(shape_, z, numerics::Policy()));
        }
        if (cfar_.cells > cfar_.rank) {
            log += (cfar_.cells - cfar_.rank) * std::log(numerics::upperGamma(shape_, z));
        }
        return std::exp(log);
    }

    Cfar cfar_;
    double shape_ = 1;
    double logOrderWeight_ = 0;
    double top_ = 0;   // ln z at the upper cut
    double bulk_ = 0;  // ln z at the first lower cut
};

// Below here, a power sum as a count (chain/count_laws.h): with T = s·Z
// and Z ~ Gamma(nN, 1) the CA p(FA) E[Q(N, s·Z)] is P(J' < N) for J'
// negative binomial (nN, 1/(1+s)). Each square-law model's sum of N pulses
// is Gamma(N + J), J a count of its own (a Poisson law for the steady
// target, negative binomials for Swerling I to IV, from their moment
// generating functions in w = 1/(1−t)), so CA's p(D) is
// P(J' < N + J) = Σ_j P(J = j)·P(J' < N + j): positive terms only.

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
    return detail::mixtureBelow(detail::signalCount(model, snr, pulses),
                                CountLaw::negativeBinomial(shape, scale), pulses);
}

// A threshold above which the model's p(D) is below kNothing: with the
// sum Gamma(N + J), p(D) ≤ P(J ≥ j) + Q(N + j, T) for every j.
double nothingAbove(design::Model model, double snr, int pulses) {
    const CountLaw signal = detail::signalCount(model, snr, pulses);
    // The least j of P(J ≥ j) ≤ kNothing/2, to within a part in a
    // thousand: doubling, then halving the gap.
    long below = static_cast<long>(std::ceil(signal.mean()));
    long reach = below;
    while (signal.atOrAbove(reach) > kNothing / 2) {
        below = reach;
        reach = 2 * reach + 16;
    }
    while (reach - below > 1 + reach / 1000) {
        const long middle = below + (reach - below) / 2;
        (signal.atOrAbove(middle) > kNothing / 2 ? below : reach) = middle;
    }
    return numerics::upperGammaInverse(static_cast<double>(pulses + reach), kNothing / 2);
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
        // Closed: Σ_{k<N} C(nN+k−1, k) s^k / (1+s)^(nN+k), s = α/n, as one
        // incomplete beta function: summed term by term, (1+s)^(−nN)
        // underflows from nN in the thousands and the sum with it.
        const double nN = static_cast<double>(cfar.cells) * pulses;
        return std::clamp(CountLaw::negativeBinomial(nN, scale).below(pulses), 0.0, 1.0);
    }
    const NoiseEstimate noise(cfar, pulses);
    const double average = noise.average(
        [&](double z) { return numerics::upperGamma(static_cast<double>(pulses), scale * z); });
    return std::clamp(average, 0.0, 1.0);
}

std::optional<double> cfarMultiplier(const Cfar& cfar, double falseAlarm, int pulses) {
    if (!(falseAlarm >= kSmallestFalseAlarm && falseAlarm < 1)) {
        return std::nullopt;
    }
    if (cfar.kind == CfarKind::CellAveraging && pulses == 1) {
        const double n = cfar.cells;
        return n * std::expm1(-std::log(falseAlarm) / n);
    }
    // p(FA) falls with α: the root of ln p(FA)(α) − ln p(FA), on ln α. A
    // p(FA) past the smallest normal double is held there, far beyond any
    // target, so that the bracket's ends stay finite numbers.
    const double target = std::log(falseAlarm);
    auto rising = [&](double logAlpha) {
        return target -
               std::log(std::max(DBL_MIN, cfarFalseAlarm(cfar, std::exp(logAlpha), pulses)));
    };
    // With many cells Z/m nears its mean, N: α near the ideal T over N.
    // From there the bracket widens as far as α may go: an ordered
    // statistic of rank 1 needs α = n/p(FA) − n for one pulse.
    const double guess = std::log(design::squareLawThreshold(falseAlarm, pulses) / pulses);
    const std::optional<double> logAlpha =
        numerics::risingRoot(rising, guess, 0.5, -100, 700, 1e-13);
    if (!logAlpha) {
        return std::nullopt;
    }
    return std::exp(*logAlpha);
}

double cfarDetection(const Cfar& cfar, double alpha, design::Model model, double snr, int pulses) {
    if (cfar.kind == CfarKind::CellAveraging) {
        if (const std::optional<double> closed =
                cellAveragingDetection(alpha / cfar.cells, model, snr, pulses, cfar.cells)) {
            return std::clamp(*closed, 0.0, 1.0);
        }
    }
    // The quadrature's rounding may step past 1 where p(D) is 1 all along.
    return std::clamp(detail::cfarDetectionByIntegral(cfar, alpha, model, snr, pulses), 0.0, 1.0);
}

namespace detail {

double cfarDetectionByIntegral(const Cfar& cfar, double alpha, design::Model model, double snr,
                               int pulses) {
    const double scale = alpha / divisorOf(cfar);
    const NoiseEstimate noise(cfar, pulses);
    return noise.average(
        [&](double z) { return design::detectionAtThreshold(model, scale * z, snr, pulses); },
        nothingAbove(model, snr, pulses) / scale);
}

}  // namespace detail

std::optional<double> cfarRequiredSnrDb(const Cfar& cfar, design::Model model, double falseAlarm,
                                        double detection, int pulses) {
    const std::optional<double> alpha = cfarMultiplier(cfar, falseAlarm, pulses);
    if (!alpha) {
        return std::nullopt;
    }
    const std::optional<double> ideal = design::requiredSnrDb(model, falseAlarm, detection, pulses);
    auto detectionAt = [&](double db) {
        return cfarDetection(cfar, *alpha, model, std::pow(10.0, db / 10), pulses);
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
