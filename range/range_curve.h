#pragma once

#include <optional>
#include <vector>

#include "range/range_query.h"

namespace roccalc::range {

// A point of an answer's curve against the range: the S/N there (radar: per
// pulse; sonar: SE + DT), the signal excess over what is required, and p(D)
// where a law gives it.
struct RangePoint {
    double rangeM;
    double snrDb;
    double excessDb;
    std::optional<double> detectionPercent;
};

// `points` ranges evenly from a fiftieth of the detection range to twice it
// (sonar without one: 1 m to 1 km), each answered.
std::vector<RangePoint> radarCurve(const RadarAnswer& answer, int points = 500);
std::vector<RangePoint> sonarCurve(const SonarAnswer& answer, int points = 500);

}  // namespace roccalc::range
