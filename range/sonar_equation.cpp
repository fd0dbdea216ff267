/*
 * Evaluates the sonar equation in decibels and solves it for range. transmissionLossDb feeds
 * sonarSnrDb, and signalExcessDb and figureOfMeritDb are built on that. sonarDetectionRange first
 * checks the signal excess at kNearestM and kFarthestM. Only when it changes sign between them
 * does it search for the zero crossing in log10 of the range.
 */
#include "range/sonar_equation.h"

#include <cmath>

#include "numerics/roots.h"

namespace roccalc::range {

double transmissionLossDb(const Transmission& path, double rangeM) {
    double spreading = 0;
    switch (path.spreading) {
        case Spreading::Spherical:
            spreading = 20 * std::log10(rangeM);
            break;
        case Spreading::Cylindrical:
            spreading = 10 * std::log10(rangeM);
            break;
        case Spreading::Practical: {
            const double r0 = path.transitionRangeM;
            // Example with r₀ = 1000 m and r = 10000 m: 20·3 + 10·1 = 70 dB, where spherical
            // spreading would give 80 dB. Both branches give 60 dB at r₀, so the curve has no
            // step.
            spreading = rangeM <= r0 ? 20 * std::log10(rangeM)
                                     : 20 * std::log10(r0) + 10 * std::log10(rangeM / r0);
            break;
        }
    }
    // α is per km and the range is in m. For example, 10 dB/km over 5000 m adds 50 dB.
    return spreading + path.absorptionDbPerKm * rangeM / 1000;
}

double sonarSnrDb(const Sonar& sonar, double rangeM) {
    const double tl = transmissionLossDb(sonar.path, rangeM);
    const double masking = sonar.noiseLevelDb - sonar.directivityDb;
    switch (sonar.mode) {
        case SonarMode::Passive:
            return sonar.sourceLevelDb - tl - masking;
        case SonarMode::ActiveNoise:
            return sonar.sourceLevelDb - 2 * tl + sonar.targetStrengthDb - masking;
        case SonarMode::ActiveReverberation:
            return sonar.sourceLevelDb - 2 * tl + sonar.targetStrengthDb -
                   sonar.reverberationLevelDb;
    }
    // Reached only if the mode holds a value outside the three enumerators.
    return 0;
}

double signalExcessDb(const Sonar& sonar, double rangeM) {
    return sonarSnrDb(sonar, rangeM) - sonar.detectionThresholdDb;
}

// At 1 m spreading is zero, so adding back TL(1 m) per pass removes only the absorption term.
// Active sonar crosses the path twice, so its budget is halved to give a one-way TL.
double figureOfMeritDb(const Sonar& sonar) {
    // The S/N at TL 0 less DT, per pass of the path.
    const double atNoLoss = sonarSnrDb(sonar, 1) + (sonar.mode == SonarMode::Passive ? 1 : 2) *
                                                       transmissionLossDb(sonar.path, 1);
    const double budget = atNoLoss - sonar.detectionThresholdDb;
    return sonar.mode == SonarMode::Passive ? budget : budget / 2;
}

SonarRange sonarDetectionRange(const Sonar& sonar) {
    // Both bound checks come before the search, so the root finder only runs when SE changes sign
    // within [kNearestM, kFarthestM].
    if (signalExcessDb(sonar, kNearestM) < 0) {
        return {};
    }
    if (signalExcessDb(sonar, kFarthestM) >= 0) {
        return {kFarthestM, true};
    }
    // In log10 of the range SE falls smoothly; its root is the range.
    const auto falling = [&](double decade) {
        return -signalExcessDb(sonar, std::pow(10.0, decade));
    };
    const double top = std::log10(kFarthestM);
    // The search runs over decades 0 to 7 (1 m to 1e7 m). SE is negated so that the function
    // rises. If no root comes back, kFarthestM is reported, but not flagged as beyond it.
    const std::optional<double> decade =
        numerics::risingRoot(falling, top / 2, top / 2, 0, top, 1e-13);
    return {std::pow(10.0, decade.value_or(top)), false};
}

}  // namespace roccalc::range
