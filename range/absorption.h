#pragma once

namespace roccalc::range {

// Sea water at the path: what the Francois–Garrison formula reads.
struct SeaWater {
    double temperatureC = 10;
    double salinityPpt = 35;
    double depthM = 0;
    double ph = 8;
};

// An absorption in dB/km, and whether its inputs lie inside the ranges its
// formula was fitted on (outside, it is an extrapolation, said so).
struct Absorption {
    double dbPerKm = 0;
    bool fitted = true;
};

// Thorp: α = 3.3e-3 + 0.11 f²/(1 + f²) + 44 f²/(4100 + f²) + 3.0e-4 f², f in
// kHz; fitted from 0.1 to 50 kHz.
Absorption thorpAbsorption(double frequencyHz);

// Francois and Garrison (1982): boric acid, magnesium sulphate and pure
// water relaxations with the sea's temperature, salinity, depth and pH;
// fitted from 200 Hz to 1 MHz, −2 to 22 °C (0 to 30 above 500 kHz), 30 to
// 35 ppt, 0 to 3500 m, pH 7.7 to 8.3.
Absorption francoisGarrisonAbsorption(double frequencyHz, const SeaWater& sea);

}  // namespace roccalc::range
