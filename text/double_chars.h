#pragma once

#include <cstddef>
#include <span>
#include <string>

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

namespace portable {

// The same four through strtod and snprintf alone.
DecimalReading readDecimal(const std::string& text);
std::size_t writeFixed(std::span<char> buffer, double value, int fractionDigits);
std::size_t writeShortest(std::span<char, 40> buffer, double value);
std::size_t writeShortestScientific(std::span<char, 40> buffer, double value);

}  // namespace portable

}  // namespace roccalc
