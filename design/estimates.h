#pragma once

#include "design/model.h"

namespace roccalc::design {

// A published closed-form estimate of the required S/N per pulse, and
// whether the inputs lie in the range it was fitted to (outside it, the
// value is still shown, marked).
struct Estimate {
    double snrDb;
    bool inRange;
};

// Albersheim's equation: steady target, N pulses integrated after a linear
// detector; fitted for p(FA) 1e-7 … 1e-3, p(D) 0.1 … 0.9, N 1 … 8096.
Estimate albersheim(double falseAlarm, double detection, int pulses);

// Shnidman's equation, Swerling 0 to IV (the coherent model has none);
// fitted for p(FA) 1e-9 … 1e-3, p(D) 0.1 … 0.99, N 1 … 100.
Estimate shnidman(Model model, double falseAlarm, double detection, int pulses);

}  // namespace roccalc::design
