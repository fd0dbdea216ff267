#pragma once

#include <optional>
#include <string_view>

namespace roccalc::numerics {

// A number as an engine's box or cell holds it: an optional sign, digits
// with a point, an optional exponent ("1e-4", "-3.5"), blanks around it
// allowed; none for anything else. A comma is never read, neither as a
// point nor as a thousands separator: "1,000" would be 1 to one reader and
// 1000 to another. hasComma() tells that case so it can be said. Beyond
// the doubles it reads as an infinity or 0, for the domain to refuse.
// (The calculator's own boxes read numbers their own way: text/number_reader.)
std::optional<double> readPointNumber(std::string_view text);
bool hasComma(std::string_view text);

}  // namespace roccalc::numerics
