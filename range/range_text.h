#pragma once

#include <optional>
#include <string>
#include <vector>

#include "range/range_query.h"

namespace roccalc::range {

// One line of a range answer as every door shows it: the output it is, its
// label, the value with its digits and unit for eyes, and every digit for
// a copy or a file.
struct RangeLine {
    RangeOutput output;
    std::string label;
    std::string shown;
    std::string exact;
};

// The answer's lines in order: the detection range, the S/N required, the
// figures at the range asked, then the system's (Ts, L) or the path's (FOM,
// TL, α; marked where outside their fitted ranges).
std::vector<RangeLine> radarLines(const RadarAnswer& answer, text::Language language);
std::vector<RangeLine> sonarLines(const SonarAnswer& answer, text::Language language);

}  // namespace roccalc::range
