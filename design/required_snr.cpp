#include "design/required_snr.h"

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>

#include "design/detection_probability.h"
#include "design/estimates.h"

namespace roccalc::design {
namespace {

using Policy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::rounding_error<boost::math::policies::ignore_error>,
    boost::math::policies::promote_double<false>>;

double powerRatio(double decibels) {
    return std::pow(10.0, decibels / 10);
}

// ln(−ln p): p(D) against the S/N in dB becomes nearly a straight line
// (exactly one for a Rayleigh target and one pulse), so secant steps land
// close at once.
double straightened(double probability) {
    return std::log(-std::log(probability));
}

// The root by secant steps on the straightened p(D), the second point from
// Shnidman's own slope; none where a step leaves the range, an evaluation
// is not finite or the steps do not settle (the bracketing search then
// answers).
std::optional<double> secantRoot(const DetectionCurve& curve, double detection, double guess) {
    const double target = straightened(detection);
    auto miss = [&](double decibels) {
        return straightened(curve.at(powerRatio(decibels))) - target;
    };
    // Shnidman's slope d(dB)/d(straightened p(D)), from a nearby target.
    const double nearby = std::exp(-std::exp(target - 0.01));
    const double slope =
        (shnidman(curve.model(), curve.falseAlarm(), nearby, curve.pulses()).snrDb - guess) / -0.01;
    double x0 = guess;
    double h0 = miss(x0);
    if (!std::isfinite(h0) || !std::isfinite(slope) || slope >= 0) {
        return std::nullopt;
    }
    double x1 = x0 - slope * h0;
    double lastStep = x1 - x0;
    for (int round = 0; round < 12; ++round) {
        if (!(x1 >= kLowestSnrDb && x1 <= kHighestSnrDb)) {
            return std::nullopt;
        }
        const double h1 = miss(x1);
        if (!std::isfinite(h1)) {
            return std::nullopt;
        }
        if (h1 == 0 || h1 == h0) {
            return x1;
        }
        const double next = x1 - h1 * (x1 - x0) / (h1 - h0);
        // The steps shrink superlinearly: the error left after this one is
        // about step² / last step (and the step itself bounds it).
        const double step = next - x1;
        if (std::abs(step) <= 1e-10 ||
            (std::abs(step) <= 1e-6 && step * step <= 1e-10 * std::abs(lastStep))) {
            return next;
        }
        x0 = x1;
        h0 = h1;
        x1 = next;
        lastStep = step;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> requiredSnrDb(Model model, double falseAlarm, double detection, int pulses) {
    return requiredSnrDb(DetectionCurve(model, falseAlarm, pulses), detection);
}

std::optional<double> requiredSnrDb(const DetectionCurve& curve, double detection) {
    const Model model = curve.model();
    const double falseAlarm = curve.falseAlarm();
    const int pulses = curve.pulses();
    const ModelRow& row = modelRow(model);
    if (row.detector == Detector::Coherent) {
        // √(2Nχ) = Q⁻¹(p(FA)) − Q⁻¹(p(D)): no search needed.
        const boost::math::normal_distribution<double, Policy> normal;
        const double root = boost::math::quantile(boost::math::complement(normal, falseAlarm)) -
                            boost::math::quantile(boost::math::complement(normal, detection));
        if (root <= 0) {
            return std::nullopt;
        }
        const double decibels = 10 * std::log10(root * root / (2.0 * pulses));
        if (decibels < kLowestSnrDb || decibels > kHighestSnrDb) {
            return std::nullopt;
        }
        return decibels;
    }
    if (pulses == 1 && row.rayleighOnePulse) {
        // One Rayleigh pulse: p(D) = p(FA)^(1/(1+χ)), so χ = ln p(FA) / ln p(D) − 1.
        const double snr = std::log(falseAlarm) / std::log(detection) - 1;
        const double decibels = 10 * std::log10(snr);
        if (!(decibels >= kLowestSnrDb && decibels <= kHighestSnrDb)) {
            return std::nullopt;
        }
        return decibels;
    }
    // p(D) rises with the S/N: the root of p(D) − target, bracketed in dB.
    auto missing = [&](double decibels) { return curve.at(powerRatio(decibels)) - detection; };
    // A bracket around Shnidman's estimate, widened until it holds the
    // root: a few evaluations instead of the whole range's.
    double guess = shnidman(model, falseAlarm, detection, pulses).snrDb;
    if (!std::isfinite(guess)) {
        guess = 0;
    }
    guess = std::clamp(guess, kLowestSnrDb, kHighestSnrDb);
    if (const std::optional<double> root = secantRoot(curve, detection, guess)) {
        return root;
    }
    double low = std::max(kLowestSnrDb, guess - 0.25);
    double high = std::min(kHighestSnrDb, guess + 0.25);
    double atLow = missing(low);
    double atHigh = missing(high);
    for (double widen = 1; atLow > 0; widen *= 2) {
        if (low == kLowestSnrDb) {
            return std::nullopt;  // reached below the lowest S/N
        }
        high = low;
        atHigh = atLow;
        low = std::max(kLowestSnrDb, low - widen);
        atLow = missing(low);
    }
    for (double widen = 1; atHigh < 0; widen *= 2) {
        if (high == kHighestSnrDb) {
            return std::nullopt;  // not reached by the highest
        }
        low = high;
        atLow = atHigh;
        high = std::min(kHighestSnrDb, high + widen);
        atHigh = missing(high);
    }
    if (atLow == 0) {
        return low;
    }
    if (atHigh == 0) {
        return high;
    }
    auto closeEnough = [](double a, double b) { return std::abs(b - a) <= 1e-9; };
    std::uintmax_t iterations = 200;
    const auto [from, to] = boost::math::tools::toms748_solve(missing, low, high, atLow, atHigh,
                                                              closeEnough, iterations, Policy());
    return 0.5 * (from + to);
}

}  // namespace roccalc::design
