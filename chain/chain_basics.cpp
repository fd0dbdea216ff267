/*
 * Closed forms and inverse searches that sit around the single-dwell design: cumulative p(D) over
 * scans, false-alarm time, the p(FA) or smallest pulse count that meets a p(D) at a given S/N,
 * Peebles' gain fit and the coherent-then-non-coherent S/N. The inverse answers call
 * design::detectionProbability many times, inside a root search on log10 p(FA) or a bisection on
 * N. The coherent split reuses design::requiredSnrDb. No function keeps state.
 */
#include "chain/chain_basics.h"

#include <cmath>

#include "design/detection_probability.h"
#include "design/required_snr.h"
#include "numerics/roots.h"

namespace roccalc::chain {

double cumulativeDetection(const std::vector<double>& perScan) {
    double logMissed = 0;
    for (const double p : perScan) {
        // A scan with p = 1 adds −∞, and expm1 then gives −1, so the result is exactly 1; two
        // scans of 0.5 sum to 2·ln 0.5, giving 1 − 0.25 = 0.75.
        logMissed += std::log1p(-p);
    }
    return -std::expm1(logMissed);
}

double falseAlarmTime(double falseAlarm, double bandwidthHz) {
    // p(FA) = 1e-6 at B = 1 MHz gives 1 s; a zero in either argument gives infinity.
    return 1 / (falseAlarm * bandwidthHz);
}

double falseAlarmOfTime(double seconds, double bandwidthHz) {
    return 1 / (seconds * bandwidthHz);
}

std::optional<double> falseAlarmFor(design::Model model, double snrDb, double detection,
                                    int pulses) {
    const double snr = std::pow(10.0, snrDb / 10);
    // p(D) rises with p(FA): the root on log10 p(FA), from 1e-300 to just
    // below p(D) itself.
    auto rising = [&](double exponent) {
        return design::detectionProbability(model, std::pow(10.0, exponent), snr, pulses) -
               detection;
    };
    const double top = std::log10(detection);
    // The search stays between exponent −300 and log10 p(D), since p(FA) cannot exceed the p(D) it
    // yields.
    const auto exponent = numerics::risingRoot(rising, -6, 3, -300, top, 1e-12);
    if (!exponent) {
        return std::nullopt;
    }
    return std::pow(10.0, *exponent);
}

std::optional<int> smallestPulses(design::Model model, double falseAlarm, double detection,
                                  double snrDb) {
    const double snr = std::pow(10.0, snrDb / 10);
    auto reaches = [&](int n) {
        return design::detectionProbability(model, falseAlarm, snr, n) >= detection;
    };
    constexpr int kMost = 10000;
    // Checking the top first guarantees that high always reaches, which the bisection needs.
    if (!reaches(kMost)) {
        return std::nullopt;
    }
    // p(D) rises with N at a fixed S/N per pulse: bisection on N.
    int low = 0;  // does not reach (or none)
    // Invariant: reaches(high) holds and low does not reach (or is 0); the loop stops when they
    // are adjacent, so high is the smallest N.
    int high = kMost;
    while (high - low > 1) {
        const int mid = low + (high - low) / 2;
        (reaches(mid) ? high : low) = mid;
    }
    return high;
}

double peeblesGainDb(double falseAlarm, double detection, int pulses) {
    const double lg = std::log10(static_cast<double>(pulses));
    return 6.79 * (1 + 0.253 * detection) * (1 + std::log10(1 / falseAlarm) / 46.6) * lg *
           (1 - 0.140 * lg + 0.01831 * lg * lg);
}

std::optional<double> coherentThenNoncoherentSnrDb(design::Model model, double falseAlarm,
                                                   double detection, int coherent,
                                                   int noncoherent) {
    const auto looks = design::requiredSnrDb(model, falseAlarm, detection, noncoherent);
    if (!looks) {
        return std::nullopt;
    }
    // For example, 10 coherent pulses lower the per-pulse requirement by 10 dB.
    return *looks - 10 * std::log10(static_cast<double>(coherent));
}

}  // namespace roccalc::chain
