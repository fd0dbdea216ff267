/*
 * Evaluates the radar equation three ways: S/N at a range, range for an S/N, and power for an S/N
 * at a range. All three go through one factor that holds everything but power and range, so each
 * is the exact inverse of the others. System temperature and summed loss are also given on their
 * own, for answers to report.
 */
#include "range/radar_equation.h"

#include <cmath>
#include <numbers>

namespace roccalc::range {
namespace {

double ratioOf(double db) {
    return std::pow(10.0, db / 10);
}

// Everything of the equation but the power and the range: S/N·R⁴/Pt.
double perWattAtOneMetre(const RadarSystem& radar) {
    const double wavelength = kSpeedOfLight / radar.frequencyHz;
    const double fourPi = 4 * std::numbers::pi;
    return radar.pulseWidthS * ratioOf(radar.txGainDb) * ratioOf(radar.rxGainDb) * wavelength *
           wavelength * radar.rcsM2 /
           (fourPi * fourPi * fourPi * kBoltzmann * systemTemperatureK(radar) *
            ratioOf(totalLossDb(radar)));
}

}  // namespace

double systemTemperatureK(const RadarSystem& radar) {
    if (radar.noiseTemperatureK) {
        return *radar.noiseTemperatureK;
    }
    // A 3 dB noise figure with the default 290 K antenna gives 290·(1.995 − 1) + 290 ≈ 579 K,
    // which is T0·F.
    return kReferenceTemperature * (ratioOf(radar.noiseFigureDb) - 1) + radar.antennaTemperatureK;
}

double totalLossDb(const RadarSystem& radar) {
    double sum = 0;
    for (const Loss& loss : radar.losses) {
        sum += loss.db;
    }
    return sum;
}

double radarSnrDb(const RadarSystem& radar, double rangeM) {
    const double r2 = rangeM * rangeM;
    return 10 * std::log10(radar.peakPowerW * perWattAtOneMetre(radar) / (r2 * r2));
}

double radarRangeM(const RadarSystem& radar, double snrDb) {
    // The equation is solved for R as a fourth root, so about 12 dB more required S/N halves the
    // range.
    return std::pow(radar.peakPowerW * perWattAtOneMetre(radar) / ratioOf(snrDb), 0.25);
}

double radarPowerW(const RadarSystem& radar, double rangeM, double snrDb) {
    const double r2 = rangeM * rangeM;
    return ratioOf(snrDb) * r2 * r2 / perWattAtOneMetre(radar);
}

}  // namespace roccalc::range
