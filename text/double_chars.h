#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace roccalc {

// Doubles to decimal text and back, always in the "C" locale's form. The
// standard library's to_chars/from_chars serve where they handle double; the
// WebAssembly build's libc++ lacks them, and there the C library gives the
// same bits and the same text (the portable functions below, which the
// native tests compare with the standard ones).

struct DecimalReading {
    double value = 0.0;
    bool outOfRange = false;  // overflows to infinity or underflows to zero
};

// An unsigned "digits[e[-]exponent]" text as the nearest double.
DecimalReading readDecimal(const std::string& text);

// The exact value with `fractionDigits` digits after the point; returns the
// length written. The buffer holds any double at 1100 digits in 1600 bytes.
std::size_t writeFixed(std::span<char> buffer, double value, int fractionDigits);

// The shortest text that reads back to the same bits, fixed or scientific
// ("13.0312", "1e-05"), whichever is shorter, fixed on a tie.
std::size_t writeShortest(std::span<char, 40> buffer, double value);

// The same digits in scientific form ("1.30312e+01").
std::size_t writeShortestScientific(std::span<char, 40> buffer, double value);

// A number as scientific text takes it apart: sign, significant digits and
// the exponent of the first digit ("-1.25e+03": true, "125", 3).
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};
DecimalDigits splitScientific(std::string_view text);
// Back to "-1.25e+03" (two exponent digits at least, as printf writes).
std::string joinScientific(const DecimalDigits& number);
// The digits without an exponent: "1250", "0.00125", "12.5"; a whole number
// of fewer significant digits is padded with zeros.
std::string joinFixed(const DecimalDigits& number);

namespace portable {

// The same four through strtod and snprintf alone.
DecimalReading readDecimal(const std::string& text);
std::size_t writeFixed(std::span<char> buffer, double value, int fractionDigits);
std::size_t writeShortest(std::span<char, 40> buffer, double value);
std::size_t writeShortestScientific(std::span<char, 40> buffer, double value);

}  // namespace portable

}  // namespace roccalc
