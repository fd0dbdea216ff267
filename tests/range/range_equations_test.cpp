/*
 * Checks the radar and sonar range equations and the sea absorption fits against hand-worked
 * figures and independently computed values. Randomized radar systems compare radarSnrDb with the
 * same law summed term by term in decibels. The same loop checks that radarRangeM and radarPowerW
 * invert it. For each spreading law, the sonar detection range is checked by bisecting the signal
 * excess on range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "range/absorption.h"
#include "range/radar_equation.h"
#include "range/sonar_equation.h"

namespace roccalc::range {
namespace {

// An X-band radar at 10 GHz, 1 MW and 10 µs, with equal transmit and receive gain and 290 K noise.
// A loss entry is added only when nonzero, so a 0 leaves the list empty.
RadarSystem xBand(double gainDb, double rcs, double lossDb) {
    RadarSystem radar;
    radar.frequencyHz = 10e9;
    radar.peakPowerW = 1e6;
    radar.pulseWidthS = 10e-6;
    radar.txGainDb = gainDb;
    radar.rxGainDb = gainDb;
    radar.rcsM2 = rcs;
    radar.noiseTemperatureK = 290;
    if (lossDb != 0) {
        radar.losses = {{"system", lossDb}};
    }
    return radar;
}

// Worked figures, recomputed by hand from the equations' definitions.
TEST(RangeEquationsTest, ReproducesWorkedFigures) {
    // The second argument is the required S/N in dB; the range returned is in metres.
    EXPECT_NEAR(radarRangeM(xBand(20, 1, 0), 6), 41056.6, 0.05);
    EXPECT_NEAR(radarRangeM(xBand(40, 0.1, 3), 6), 194259.7, 0.05);

    // Passive: SL − TL − NL + DI = 200 − 140 − 75 + 25 = 10 dB, where 20·log10(10^7) gives the 140
    // dB.
    Sonar passive;
    passive.sourceLevelDb = 200;
    passive.noiseLevelDb = 75;
    passive.directivityDb = 25;
    // TL 140 dB: spherical spreading to 10^7 m, no absorption.
    EXPECT_NEAR(sonarSnrDb(passive, 1e7), 10, 1e-9);
    // Active, two-way: SL − 2·TL + TS − NL + DI = 130 − 120 + 25 − 45 + 25 = 15 dB at 1000 m.
    Sonar active;
    active.mode = SonarMode::ActiveNoise;
    active.sourceLevelDb = 130;
    active.noiseLevelDb = 45;
    active.directivityDb = 25;
    active.targetStrengthDb = 25;
    EXPECT_NEAR(sonarSnrDb(active, 1000), 15, 1e-9);  // TL 60 dB

    // Frequencies are in Hz; at 80 kHz the result is computed but flagged as outside the fit.
    EXPECT_NEAR(thorpAbsorption(1000).dbPerKm, 0.0693, 5e-5);
    EXPECT_NEAR(thorpAbsorption(10000).dbPerKm, 1.190, 5e-4);
    EXPECT_NEAR(thorpAbsorption(30000).dbPerKm, 8.303, 5e-4);
    EXPECT_FALSE(thorpAbsorption(80000).fitted);
}

// The radar equation against the same law written in decibels, term by
// term, over the domain's corners and middle.
TEST(RangeEquationsTest, RadarAgreesWithTheDecibelForm) {
    // A fixed seed makes the 2000 draws the same on every run.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    double worst = 0;
    for (int i = 0; i < 2000; ++i) {
        RadarSystem radar;
        // Powers of ten drawn uniformly in the exponent spread the samples evenly over decades,
        // for example frequency from 1 MHz to 1 THz and range from 100 m to 10^7 m.
        radar.frequencyHz = std::pow(10.0, 6 + 6 * unit(random));
        radar.peakPowerW = std::pow(10.0, -3 + 12 * unit(random));
        radar.pulseWidthS = std::pow(10.0, -9 + 8 * unit(random));
        radar.txGainDb = -10 + 60 * unit(random);
        radar.rxGainDb = -10 + 60 * unit(random);
        radar.rcsM2 = std::pow(10.0, -4 + 8 * unit(random));
        radar.noiseFigureDb = 10 * unit(random);
        radar.antennaTemperatureK = 300 * unit(random);
        radar.losses = {{"a", 5 * unit(random)}, {"b", 5 * unit(random)}};
        const double r = std::pow(10.0, 2 + 5 * unit(random));
        const double lambda = 299792458.0 / radar.frequencyHz;
        // System temperature is the receiver's 290·(F − 1) plus the antenna temperature.
        const double ts =
            290 * (std::pow(10.0, radar.noiseFigureDb / 10) - 1) + radar.antennaTemperatureK;
        // The decibel form covers (4π)³, Boltzmann's constant and R⁴, with each listed loss
        // subtracted.
        const double decibels =
            10 * std::log10(radar.peakPowerW) + 10 * std::log10(radar.pulseWidthS) +
            radar.txGainDb + radar.rxGainDb + 20 * std::log10(lambda) +
            10 * std::log10(radar.rcsM2) - 30 * std::log10(4 * std::numbers::pi) -
            10 * std::log10(1.380649e-23) - 10 * std::log10(ts) - 40 * std::log10(r) -
            radar.losses[0].db - radar.losses[1].db;
        // Only the largest disagreement over all draws is kept, and it is checked against 1e-9 dB
        // after the loop.
        worst = std::max(worst, std::abs(radarSnrDb(radar, r) - decibels));
        // Solving back for range or power at the S/N just computed must return r and the peak
        // power to 1e-12, relative.
        EXPECT_NEAR(radarRangeM(radar, radarSnrDb(radar, r)) / r, 1, 1e-12);
        EXPECT_NEAR(radarPowerW(radar, r, radarSnrDb(radar, r)) / radar.peakPowerW, 1, 1e-12);
    }
    EXPECT_LT(worst, 1e-9);
}

// Francois and Garrison against values computed apart from this code, from
// the paper's equations (boric acid, MgSO4, pure water).
TEST(RangeEquationsTest, FrancoisGarrisonAgreesWithAnIndependentComputation) {
    struct Case {
        double kHz, temperature, salinity, depth, ph, dbPerKm;
        bool fitted;
    };
    const Case cases[] = {
        {1, 10, 35, 0, 8, 0.060126063391378846, true},
        {10, 4, 35, 1000, 8, 1.0052931144317827, true},
        {30, 15, 34, 200, 8.1, 5.711987132188106, true},
        {100, 2, 35, 3000, 7.9, 17.055271844772324, true},
        {700, 25, 35, 100, 8, 219.86220763406982, true},
        {0.5, 22, 30, 50, 8.3, 0.026387153474714254, true},
    };
    for (const Case& c : cases) {
        const Absorption a =
            francoisGarrisonAbsorption(c.kHz * 1000, {c.temperature, c.salinity, c.depth, c.ph});
        // The comparison is relative, because the expected values span 0.026 to 220 dB/km.
        EXPECT_NEAR(a.dbPerKm / c.dbPerKm, 1, 1e-12) << c.kHz << " kHz";
        EXPECT_EQ(a.fitted, c.fitted) << c.kHz << " kHz";
    }
    // A default environment at 100 Hz lies below the fit's 200 Hz floor.
    EXPECT_FALSE(francoisGarrisonAbsorption(100, {}).fitted);                // below 200 Hz
    EXPECT_FALSE(francoisGarrisonAbsorption(10000, {25, 35, 0, 8}).fitted);  // warm below 500 kHz
    EXPECT_FALSE(francoisGarrisonAbsorption(10000, {10, 38, 0, 8}).fitted);  // salty
}

// The detection range is where SE crosses 0, checked by bisection on the
// range itself, for each spreading law with and without absorption.
TEST(RangeEquationsTest, DetectionRangeIsWhereTheSignalExcessEnds) {
    for (const Spreading spreading :
         {Spreading::Spherical, Spreading::Cylindrical, Spreading::Practical}) {
        for (const double alpha : {0.0, 0.05, 1.2, 30.0}) {
            Sonar sonar;
            sonar.mode = SonarMode::ActiveNoise;
            sonar.sourceLevelDb = 220;
            sonar.noiseLevelDb = 60;
            sonar.directivityDb = 20;
            sonar.targetStrengthDb = 10;
            sonar.detectionThresholdDb = 10;
            sonar.path = {spreading, 500, alpha};
            const SonarRange found = sonarDetectionRange(sonar);
            ASSERT_TRUE(found.rangeM);
            // Bisection on the geometric mean, because range spans decades; low always keeps a
            // range where the signal excess is still at least 0.
            double low = 1;
            double high = kFarthestM;
            for (int i = 0; i < 200; ++i) {
                const double mid = std::sqrt(low * high);
                (signalExcessDb(sonar, mid) >= 0 ? low : high) = mid;
            }
            // If the excess is still positive at kFarthestM, the search stops there rather than
            // finding a crossing.
            if (found.beyondFarthest) {
                EXPECT_GE(signalExcessDb(sonar, kFarthestM), 0);
            } else {
                EXPECT_NEAR(*found.rangeM / low, 1, 1e-9) << int(spreading) << ' ' << alpha;
            }
            // Transmission loss at the range found equals the figure of merit, or the loss at
            // kFarthestM when the range ran past it.
            EXPECT_NEAR(transmissionLossDb(sonar.path, *found.rangeM),
                        found.beyondFarthest ? transmissionLossDb(sonar.path, kFarthestM)
                                             : figureOfMeritDb(sonar),
                        1e-6);
        }
    }
    // A 50 dB source against 100 dB of noise has no positive excess at any range, so no range is
    // reported.
    Sonar deaf;
    deaf.sourceLevelDb = 50;
    deaf.noiseLevelDb = 100;
    EXPECT_FALSE(sonarDetectionRange(deaf).rangeM);
}

}  // namespace
}  // namespace roccalc::range
