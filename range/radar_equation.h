#pragma once

#include <optional>
#include <string>
#include <vector>

namespace roccalc::range {

// Physical constants of the radar equation (SI, exact by definition).
inline constexpr double kBoltzmann = 1.380649e-23;      // J/K
inline constexpr double kSpeedOfLight = 299792458.0;    // m/s
inline constexpr double kReferenceTemperature = 290.0;  // K, T0 of the noise figure

// One line of a loss budget, as the user names it.
struct Loss {
    std::string name;
    double db = 0;
};

// A monostatic radar and its target, per pulse: S/N(R) = Pt·τ·Gt·Gr·λ²·σ /
// ((4π)³·k·Ts·R⁴·L), λ = c/f. Ts is given, or Ts = T0·(F − 1) + Tant from
// the noise figure F (a power ratio) and the antenna's temperature Tant
// (T0 = 290 K by default, so Ts = T0·F).
struct RadarSystem {
    double frequencyHz = 0;
    double peakPowerW = 0;
    double pulseWidthS = 0;
    double txGainDb = 0;
    double rxGainDb = 0;
    double rcsM2 = 0;
    std::optional<double> noiseTemperatureK;  // Ts; else from the noise figure
    double noiseFigureDb = 0;
    double antennaTemperatureK = kReferenceTemperature;
    std::vector<Loss> losses;
};

double systemTemperatureK(const RadarSystem& radar);
double totalLossDb(const RadarSystem& radar);

// S/N per pulse in dB at range R (m).
double radarSnrDb(const RadarSystem& radar, double rangeM);
// The range (m) at which the S/N per pulse is `snrDb`: the largest at which
// it is reached.
double radarRangeM(const RadarSystem& radar, double snrDb);
// The peak power (W) that gives `snrDb` at range R.
double radarPowerW(const RadarSystem& radar, double rangeM, double snrDb);

}  // namespace roccalc::range
