/*
 * Gives sea water's absorption of sound in dB/km from one of two empirical fits. Each fit returns
 * its value with a flag that says whether every input lay inside the ranges the fit was made on.
 * Thorp reads the frequency alone. Francois–Garrison sums three relaxations, each built from a
 * coefficient, a depth factor and a shape in frequency.
 */
#include "range/absorption.h"

#include <cmath>

namespace roccalc::range {

Absorption thorpAbsorption(double frequencyHz) {
    // Both fits take kHz, so 1500 Hz becomes f = 1.5.
    const double f = frequencyHz / 1000;
    const double f2 = f * f;
    return {3.3e-3 + 0.11 * f2 / (1 + f2) + 44 * f2 / (4100 + f2) + 3.0e-4 * f2,
            f >= 0.1 && f <= 50};
}

Absorption francoisGarrisonAbsorption(double frequencyHz, const SeaWater& sea) {
    const double f = frequencyHz / 1000;
    const double f2 = f * f;
    const double t = sea.temperatureC;
    const double s = sea.salinityPpt;
    const double z = sea.depthM;
    const double kelvin = 273 + t;
    // Sound speed, which scales the chemical coefficients; at the defaults of 10 °C, 35 ppt and 0
    // m it is 1412 + 32.1 + 41.65 = 1485.75 m/s.
    const double c = 1412 + 3.21 * t + 1.19 * s + 0.0167 * z;
    // Boric acid.
    const double a1 = 8.86 / c * std::pow(10.0, 0.78 * sea.ph - 5);
    const double f1 = 2.8 * std::sqrt(s / 35) * std::pow(10.0, 4 - 1245 / kelvin);
    const double boric = a1 * f1 * f2 / (f2 + f1 * f1);
    // Magnesium sulphate.
    const double a2 = 21.44 * s / c * (1 + 0.025 * t);
    const double p2 = 1 - 1.37e-4 * z + 6.2e-9 * z * z;
    const double fm = 8.17 * std::pow(10.0, 8 - 1990 / kelvin) / (1 + 0.0018 * (s - 35));
    const double magnesium = a2 * p2 * fm * f2 / (f2 + fm * fm);
    // Pure water.
    const double a3 = t <= 20 ? 4.937e-4 - 2.59e-5 * t + 9.11e-7 * t * t - 1.50e-8 * t * t * t
                              : 3.964e-4 - 1.146e-5 * t + 1.45e-7 * t * t - 6.5e-10 * t * t * t;
    const double p3 = 1 - 3.83e-5 * z + 4.9e-10 * z * z;
    const double water = a3 * p3 * f2;
    // Above 500 kHz the fitted temperatures run from 0 to 30 °C instead of −2 to 22 °C.
    const bool high = f > 500;
    const bool fitted = f >= 0.2 && f <= 1000 && t >= (high ? 0 : -2) && t <= (high ? 30 : 22) &&
                        s >= 30 && s <= 35 && z >= 0 && z <= 3500 && sea.ph >= 7.7 && sea.ph <= 8.3;
    return {boric + magnesium + water, fitted};
}

}  // namespace roccalc::range
