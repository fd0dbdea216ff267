#pragma once

#include <optional>

namespace roccalc::range {

enum class Spreading { Spherical, Cylindrical, Practical };

// Transmission loss one way, dB re 1 m: spreading plus α·r. Spherical
// 20·log10 r, cylindrical 10·log10 r, practical spherical to r₀ and then
// 20·log10 r₀ + 10·log10(r/r₀).
struct Transmission {
    Spreading spreading = Spreading::Spherical;
    double transitionRangeM = 1000;  // r₀, practical only
    double absorptionDbPerKm = 0;
};
double transmissionLossDb(const Transmission& path, double rangeM);

// Urick's terms, all in dB re 1 µPa and 1 m.
enum class SonarMode { Passive, ActiveNoise, ActiveReverberation };
struct Sonar {
    SonarMode mode = SonarMode::Passive;
    double sourceLevelDb = 0;         // SL
    double noiseLevelDb = 0;          // NL
    double directivityDb = 0;         // DI
    double targetStrengthDb = 0;      // TS, active
    double reverberationLevelDb = 0;  // RL, active reverberation-limited
    double detectionThresholdDb = 0;  // DT
    Transmission path;
};

// The S/N at the receiver before the threshold, SE + DT: passive SL − TL −
// (NL − DI); active SL − 2·TL + TS − (NL − DI), or − RL where
// reverberation limits.
double sonarSnrDb(const Sonar& sonar, double rangeM);
// The signal excess SE = S/N − DT.
double signalExcessDb(const Sonar& sonar, double rangeM);
// The figure of merit: the one-way TL at which SE = 0 (passive: SL − (NL −
// DI) − DT; active: half the two-way budget).
double figureOfMeritDb(const Sonar& sonar);

// The largest range (m) from 1 m up to kFarthestM with SE ≥ 0; none where SE
// is below 0 at 1 m. With α ≥ 0 the TL rises with r, so it is the one root.
inline constexpr double kNearestM = 1;
inline constexpr double kFarthestM = 1e7;
struct SonarRange {
    std::optional<double> rangeM;  // none: not even at 1 m
    bool beyondFarthest = false;   // SE ≥ 0 still at kFarthestM (range is that)
};
SonarRange sonarDetectionRange(const Sonar& sonar);

}  // namespace roccalc::range
