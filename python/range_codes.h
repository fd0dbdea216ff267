#pragma once

#include <pybind11/pybind11.h>

#include "range/range_query.h"
#include "range/sonar_equation.h"

namespace roccalc::python {

// A sonar's mode and spreading as roccalc/range.py codes them, for the
// range functions and the range charts alike.
inline range::SonarMode sonarModeAt(int code) {
    switch (code) {
        case 0:
            return range::SonarMode::Passive;
        case 1:
            return range::SonarMode::ActiveNoise;
        case 2:
            return range::SonarMode::ActiveReverberation;
    }
    throw pybind11::value_error("mode: 0 passive, 1 active noise-limited, 2 reverberation-limited");
}

inline range::Spreading spreadingAt(int code) {
    switch (code) {
        case 0:
            return range::Spreading::Spherical;
        case 1:
            return range::Spreading::Cylindrical;
        case 2:
            return range::Spreading::Practical;
    }
    throw pybind11::value_error("spreading: 0 spherical, 1 cylindrical, 2 practical");
}

}  // namespace roccalc::python
