#include "design/detection_probability.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "numerics/incomplete_gamma.h"
#include "numerics/normal_distribution.h"

namespace roccalc::design {
namespace {

using numerics::logLowerGamma;

// Far below what a double next to 1 can show.
constexpr double kNegligible = 1e-18;

// Σ_j w_j Q(n0 + j, x) for a distribution w on 0 … last, given by its mode
// and the ratios of neighbours; summed out from the mode until what is left
// (at most the weights left, Q ≤ 1) cannot change the sum.
// Q(n+1, x) = Q(n, x) + x^n e^-x / n! carries Q from term to term; going
// down it subtracts, so Q is taken afresh where it has shrunk much.
template <class Up, class Down>
double gammaTailMixture(double n0, double x, long mode, long last, Up up, Down down) {
    const double logX = std::log(x);
    // ln d(j), d(j) = x^(n0+j) e^-x / Γ(n0+j+1) = Q(n0+j+1, x) − Q(n0+j, x).
    auto logStep = [&](double shape) { return shape * logX - x - std::lgamma(shape + 1); };
    const double modeShape = n0 + static_cast<double>(mode);
    const double qMode = numerics::upperGamma(modeShape, x);
    // The weights relative to the mode's, their sum taken along: the ratio
    // of the two sums is then free of any error in the mode's mass.
    double sum = qMode;
    double weights = 1;
    // Upwards.
    double w = 1;
    double q = qMode;
    // d by products while it is well inside the doubles. Below that, x is
    // far under the shape: going up, d only shrinks further (and is nothing
    // beside q); going down, it grows back, so its log is carried.
    constexpr double kTiny = 1e-280;
    double d = std::exp(logStep(modeShape));  // d(mode)
    for (long j = mode; j < last; ++j) {
        const double ratio = up(j);
        w *= ratio;
        q = std::min(1.0, q + d);
        const double shape = n0 + static_cast<double>(j) + 1;
        d = d > kTiny ? d * x / shape : 0;  // d(j+1)
        sum += w * q;
        weights += w;
        if (ratio < 1 && w < kNegligible * sum * (1 - ratio)) {
            break;
        }
        // Far above the threshold every Q may underflow to 0, and the sum
        // with it: once the weights have too, nothing more can be added.
        if (w == 0) {
            break;
        }
    }
    // Downwards.
    w = 1;
    q = qMode;
    double fresh = qMode;
    double logD = logStep(modeShape - 1);  // ln d(mode − 1)
    d = std::exp(logD);
    for (long j = mode; j > 0; --j) {
        const double ratio = down(j);
        w *= ratio;
        const double shape = n0 + static_cast<double>(j) - 1;
        q -= d;
        if (q < 0.01 * fresh) {
            q = numerics::upperGamma(shape, x);
            fresh = q;
        }
        if (d > kTiny) {
            d *= shape / x;  // d(j − 2)
        } else {
            logD = (d > 0 ? std::log(d) : logD) + std::log(shape) - logX;
            d = std::exp(logD);
        }
        const double term = w * q;
        sum += term;
        weights += w;
        if (ratio < 1 && term < kNegligible * sum * (1 - ratio) &&
            w < kNegligible * weights * (1 - ratio)) {
            break;
        }
    }
    return std::clamp(sum / weights, 0.0, 1.0);
}

// Steady target: the statistic is non-central χ² with 2N degrees of
// freedom, a Poisson mixture of central ones (the generalized Marcum Q).
double steady(double threshold, double snr, int pulses) {
    const double mean = pulses * snr;  // half the non-centrality
    if (mean == 0) {
        return numerics::upperGamma(static_cast<double>(pulses), threshold);
    }
    const long mode = static_cast<long>(std::floor(mean));
    // Far above the threshold: Q(N + j, T) is 1 to many digits for every j
    // the weights reach, and the sum would take millions of terms.
    const double low = std::max(0.0, mean - 12 * std::sqrt(mean));
    if (low > 0 && numerics::lowerGamma(pulses + std::floor(low), threshold) < kNegligible) {
        return 1;
    }
    return gammaTailMixture(
        pulses, threshold, mode, std::numeric_limits<long>::max(),
        [mean](long j) { return mean / static_cast<double>(j + 1); },
        [mean](long j) { return static_cast<double>(j) / mean; });
}

// Swerling I: Y = G(N−1) + (1 + Nχ) E, with G gamma and E exponential.
double swerling1(double falseAlarm, double threshold, double tail, double snr, int pulses) {
    if (pulses == 1) {
        // p(FA)^(1/(1+χ)), from T itself where p(FA) = e^−T has left the
        // normal doubles: a CFAR's noise estimate asks for such thresholds.
        if (falseAlarm < std::numeric_limits<double>::min()) {
            return std::exp(-threshold / (1 + snr));
        }
        return std::exp(std::log(falseAlarm) / (1 + snr));
    }
    const double n = pulses;
    const double b = 1 + n * snr;
    const double c = n * snr / b;
    if (c == 0) {
        return tail;
    }
    // ln c as log1p: c is near 1 at high S/N, and N − 1 multiplies its error.
    const double logRest =
        -threshold / b - (n - 1) * std::log1p(-1 / b) + logLowerGamma(n - 1, c * threshold);
    return std::clamp(tail + std::exp(logRest), 0.0, 1.0);
}

// Swerling III and IV, one pulse: a binomial mixture (as Swerling IV).
double swerling4(double threshold, double snr, int pulses);

// Swerling III: Y = G(N−2) + (1 + Nχ/2) G(2).
double swerling3(double threshold, double tail, double snr, int pulses) {
    if (pulses == 1) {
        return swerling4(threshold, snr, pulses);
    }
    const double n = pulses;
    const double b = 1 + n * snr / 2;
    if (pulses == 2) {
        return std::exp(-threshold / b) * (1 + threshold / b);
    }
    const double c = (n * snr / 2) / b;
    if (c == 0) {
        return tail;
    }
    // e^-T/b [c^-(N-2) P(N−2, cT) (1 + (T − (N−2)/c)/b) + (N−2)/b T^(N−2) e^-cT / (c Γ(N−1))]
    const double logC = std::log1p(-1 / b);
    const double logA = -threshold / b - (n - 2) * logC + logLowerGamma(n - 2, c * threshold);
    const double logD =
        -threshold / b + (n - 2) * std::log(threshold) - c * threshold - logC - std::lgamma(n - 1);
    const double rest =
        std::exp(logA) * (1 + (threshold - (n - 2) / c) / b) + (n - 2) / b * std::exp(logD);
    return std::clamp(tail + rest, 0.0, 1.0);
}

// Swerling IV: each pulse's moment generating function is
// (1 − u) / (1 − a u)² with a = 1 + χ/2, so the sum of N is a binomial
// mixture of gamma laws: p(D) = Σ_j B(j; N, 1 − 1/a) Q(N + j, T/a).
double swerling4(double threshold, double snr, int pulses) {
    const double a = 1 + snr / 2;
    const double p = (snr / 2) / a;
    const double x = threshold / a;
    if (p == 0) {
        return numerics::upperGamma(static_cast<double>(pulses), x);
    }
    const long last = pulses;
    const long mode = std::min(last, static_cast<long>(std::floor((pulses + 1) * p)));
    const double odds = p / (1 - p);
    return gammaTailMixture(
        pulses, x, mode, last,
        [=](long j) { return static_cast<double>(last - j) / static_cast<double>(j + 1) * odds; },
        [=](long j) { return static_cast<double>(j) / static_cast<double>(last - j + 1) / odds; });
}

}  // namespace

double squareLawThreshold(double falseAlarm, int pulses) {
    return numerics::upperGammaInverse(static_cast<double>(pulses), falseAlarm);
}

double coherentThreshold(double falseAlarm) {
    return numerics::normalUpperQuantile(falseAlarm);
}

double coherentLaw(const CurveConstants& curve, double snr) {
    const double shift = curve.threshold - std::sqrt(2 * curve.pulses * snr);
    return numerics::normalUpperTail(shift);
}

double steadyLaw(const CurveConstants& curve, double snr) {
    return steady(curve.threshold, snr, curve.pulses);
}

double swerling1Law(const CurveConstants& curve, double snr) {
    return swerling1(curve.falseAlarm, curve.threshold, curve.tail, snr, curve.pulses);
}

double swerling2Law(const CurveConstants& curve, double snr) {
    return numerics::upperGamma(static_cast<double>(curve.pulses), curve.threshold / (1 + snr));
}

double swerling3Law(const CurveConstants& curve, double snr) {
    return swerling3(curve.threshold, curve.tail, snr, curve.pulses);
}

double swerling4Law(const CurveConstants& curve, double snr) {
    return swerling4(curve.threshold, snr, curve.pulses);
}

double modelThreshold(Model model, double falseAlarm, int pulses) {
    return modelRow(model).detector == Detector::Coherent ? coherentThreshold(falseAlarm)
                                                          : squareLawThreshold(falseAlarm, pulses);
}

DetectionCurve::DetectionCurve(Model model, double falseAlarm, int pulses)
    : model_(model),
      law_(modelRow(model).law),
      constants_{falseAlarm, modelThreshold(model, falseAlarm, pulses), 0, pulses} {
    // The noise-only gamma law's tail beside the fluctuating part (Swerling
    // I and III), the same at every S/N.
    const int shape = pulses - modelRow(model).tailShapeLess;
    if (modelRow(model).tailShapeLess > 0 && shape >= 1) {
        constants_.tail = numerics::upperGamma(static_cast<double>(shape), constants_.threshold);
    }
}

double DetectionCurve::at(double snr) const {
    return law_(constants_, snr);
}

double detectionAtThreshold(Model model, double threshold, double snr, int pulses) {
    CurveConstants constants{numerics::upperGamma(static_cast<double>(pulses), threshold),
                             threshold, 0, pulses};
    const int shape = pulses - modelRow(model).tailShapeLess;
    if (modelRow(model).tailShapeLess > 0 && shape >= 1) {
        constants.tail = numerics::upperGamma(static_cast<double>(shape), threshold);
    }
    return modelRow(model).law(constants, snr);
}

double detectionProbability(Model model, double falseAlarm, double snr, int pulses) {
    return DetectionCurve(model, falseAlarm, pulses).at(snr);
}

}  // namespace roccalc::design
