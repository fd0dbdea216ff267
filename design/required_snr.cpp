#include "design/required_snr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "design/detection_probability.h"
#include "design/estimates.h"
#include "numerics/normal_distribution.h"
#include "numerics/roots.h"

namespace roccalc::design {
namespace {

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
    const double x0 = guess;
    const double h0 = miss(x0);
    if (!std::isfinite(h0) || !std::isfinite(slope) || slope >= 0) {
        return std::nullopt;
    }
    return numerics::secantRoot(miss, x0, h0, x0 - slope * h0, kLowestSnrDb, kHighestSnrDb, 1e-10);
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
        const double root =
            numerics::normalUpperQuantile(falseAlarm) - numerics::normalUpperQuantile(detection);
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
    return numerics::risingRoot(missing, guess, 0.25, kLowestSnrDb, kHighestSnrDb, 1e-9);
}

}  // namespace roccalc::design
