#pragma once

#include <string>
#include <string_view>

namespace roccalc {

// A number written with a point, with `separator` in place of the point.
std::string withSeparator(std::string number, std::string_view separator);

// A double in its shortest form that reads back to the same bits
// ("13.0312", "1e-05"), with `separator` in place of the point.
std::string shortestNumber(double value, std::string_view separator = ".");
// shortestNumber appended to `out`: a caller that writes many reuses one
// string and allocates nothing.
void appendShortestNumber(std::string& out, double value, std::string_view separator = ".");

// `digits` significant digits in the style of printf's %g ("1.5", "1e+06"),
// the exact value rounded half away from zero: the numbers in messages.
std::string significantNumber(double value, int digits);

// The shortest round-trip digits, written without an exponent when that is
// not longer; a whole number of more digits ends in zeros ("1.5", "1e-05",
// "12345678901234567000"). Qt writes doubles so, in JSON and messages.
std::string shortestGeneral(double value);
// The same appended to `out`, without a temporary: it runs for every
// number of every JSON line.
void appendShortestGeneral(std::string& out, double value);

}  // namespace roccalc
