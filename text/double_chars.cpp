/*
 * Converts doubles to decimal text and back. When ROCCALC_DOUBLE_CHARCONV is set, the four public
 * functions use the standard to_chars and from_chars; otherwise they forward to the portable
 * versions, built on strtod, snprintf and fmt's Dragonbox. The portable shortest form takes
 * Dragonbox's digits, writes them as printf's "%e" would, and builds a fixed alternative from that
 * text through splitScientific and joinFixed, then keeps whichever is shorter. DecimalDigits is
 * the shared middle form: the sign, the significant digits with no point, and the exponent of the
 * first digit.
 */
#include "text/double_chars.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

namespace roccalc {

// Without an 'e' the exponent stays 0. A '+' is skipped by hand, while from_chars reads a '-'. For
// "-1.25e+03", e is 5 and the digits start at 7, giving exponent 3.
DecimalDigits splitScientific(std::string_view text) {
    DecimalDigits number;
    number.negative = !text.empty() && text.front() == '-';
    const std::size_t e = std::min(text.find('e'), text.size());
    for (std::size_t i = number.negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') {
            number.digits += text[i];
        }
    }
    if (e + 1 < text.size()) {
        const std::size_t start = e + (text[e + 1] == '+' ? 2 : 1);
        std::from_chars(text.data() + start, text.data() + text.size(), number.exponent);
    }
    return number;
}

// The digits must not be empty, since front() is read. For "125" with exponent -3 this gives
// "1.25e-03".
std::string joinScientific(const DecimalDigits& number) {
    std::string out = number.negative ? "-" : "";
    out += number.digits.front();
    if (number.digits.size() > 1) {
        out += '.';
        out.append(number.digits, 1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", number.exponent < 0 ? '-' : '+',
                  std::abs(number.exponent));
    return out + tail;
}

std::string joinFixed(const DecimalDigits& number) {
    const std::string& digits = number.digits;
    std::string fixed = number.negative ? "-" : "";
    // "125" with exponent -3 gives "0." + "00" + "125" = "0.00125".
    if (number.exponent < 0) {
        return fixed + "0." + std::string(static_cast<std::size_t>(-number.exponent - 1), '0') +
               digits;
    }
    // With exponent 3, whole is 4, so "125" is padded to "1250"; with exponent 1 it splits as
    // "12.5".
    const auto whole = static_cast<std::size_t>(number.exponent) + 1;
    if (digits.size() <= whole) {
        return fixed + digits + std::string(whole - digits.size(), '0');
    }
    return fixed + digits.substr(0, whole) + '.' + digits.substr(whole);
}

namespace portable {
namespace {

std::size_t copyInto(std::span<char> buffer, std::string_view text) {
    // Text longer than the buffer is cut short silently.
    const std::size_t length = std::min(text.size(), buffer.size());
    std::memcpy(buffer.data(), text.data(), length);
    return length;
}

// The fewest significant digits that read back; among those, the nearest
// to the value, as the shortest round trip is defined: Dragonbox's answer,
// written as printf writes "%e" ("1.30312e+01", two exponent digits at least).
std::size_t writeScientific(std::span<char, 40> buffer, double value) {
    // The value equals significand times 10^exponent, so the first digit's exponent is exponent +
    // count - 1. For 13.0312 that is 130312 and -4, with six digits, giving 1 and "1.30312e+01".
    // Zero and non-finite values never reach here.
    const auto decimal = fmt::detail::dragonbox::to_decimal(std::fabs(value));
    std::array<char, 24> digits{};
    char* const end =
        std::to_chars(digits.data(), digits.data() + digits.size(), decimal.significand).ptr;
    std::size_t count = static_cast<std::size_t>(end - digits.data());
    int exponent = decimal.exponent + static_cast<int>(count) - 1;
    // Trailing zeros are dropped only after the exponent is fixed, so they cannot shift it.
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }
    char* out = buffer.data();
    if (std::signbit(value)) {
        *out++ = '-';
    }
    *out++ = digits[0];
    if (count > 1) {
        *out++ = '.';
        out = std::copy(digits.data() + 1, digits.data() + count, out);
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    // The padding gives two exponent digits at least, as "%e" prints them.
    if (magnitude < 10) {
        *out++ = '0';
    }
    out = std::to_chars(out, buffer.data() + buffer.size(), magnitude).ptr;
    return static_cast<std::size_t>(out - buffer.data());
}

std::string shortestScientific(double value) {
    std::array<char, 40> buffer;
    return std::string(buffer.data(), writeScientific(buffer, value));
}

// The scientific text's digits written without an exponent; a whole number
// with all its digits, exact, as the standard's fixed form has it.
std::string fixedFrom(const std::string& sci, double value) {
    const DecimalDigits number = splitScientific(sci);
    if (number.exponent >= 0 &&
        number.digits.size() <= static_cast<std::size_t>(number.exponent) + 1) {
        // A whole number prints exactly: 1e23 gives "99999999999999991611392", not joinFixed's
        // zero padding. The largest double has 309 digits, which fits in 320.
        char exact[320];
        const int length = std::snprintf(exact, sizeof exact, "%.0f", value);
        return std::string(exact, static_cast<std::size_t>(length));
    }
    return joinFixed(number);
}

std::string special(double value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // Only a zero reaches this line; writeShortest catches zero before calling here.
    return std::signbit(value) ? "-0e+00" : "0e+00";
}

}  // namespace

DecimalReading readDecimal(const std::string& text) {
    // strtod sets errno only on failure, so a stale value must be cleared first.
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    // A subnormal result also sets ERANGE, but it is a value, not a miss.
    if (errno == ERANGE && (value == 0.0 || std::isinf(value))) {
        // Both overflow and underflow come back as 0.0 marked out of range, so the caller must
        // judge the direction.
        return {0.0, true};
    }
    return {value, false};
}

std::size_t writeFixed(std::span<char> buffer, double value, int fractionDigits) {
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", fractionDigits, value);
    // snprintf returns the untruncated length, so the result is capped at what fits before the
    // terminating NUL.
    return length < 0 ? 0 : std::min(static_cast<std::size_t>(length), buffer.size() - 1);
}

std::size_t writeShortestScientific(std::span<char, 40> buffer, double value) {
    if (!std::isfinite(value) || value == 0.0) {
        return copyInto(buffer, special(value));
    }
    return writeScientific(buffer, value);
}

std::size_t writeShortest(std::span<char, 40> buffer, double value) {
    if (!std::isfinite(value)) {
        return copyInto(buffer, special(value));
    }
    if (value == 0.0) {
        return copyInto(buffer, std::signbit(value) ? "-0" : "0");
    }
    const std::string sci = shortestScientific(value);
    const std::string fixed = fixedFrom(sci, value);
    // 1e-05 gives "0.00001" (7 characters) against "1e-05" (5), so scientific wins; 13.0312 stays
    // fixed.
    return copyInto(buffer, fixed.size() <= sci.size() ? fixed : sci);
}

}  // namespace portable

#if ROCCALC_DOUBLE_CHARCONV

DecimalReading readDecimal(const std::string& text) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // On out of range, from_chars leaves the value untouched, so the result is 0.0 marked out of
    // range.
    if (result.ec == std::errc::result_out_of_range) {
        return {0.0, true};
    }
    return {value, false};
}

std::size_t writeFixed(std::span<char> buffer, double value, int fractionDigits) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, fractionDigits);
    return static_cast<std::size_t>(result.ptr - buffer.data());
}

std::size_t writeShortest(std::span<char, 40> buffer, double value) {
    // With no format given, to_chars picks the shortest round trip and the shorter of fixed and
    // scientific, which the portable path copies.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return static_cast<std::size_t>(result.ptr - buffer.data());
}

std::size_t writeShortestScientific(std::span<char, 40> buffer, double value) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific);
    return static_cast<std::size_t>(result.ptr - buffer.data());
}

#else

DecimalReading readDecimal(const std::string& text) {
    return portable::readDecimal(text);
}
std::size_t writeFixed(std::span<char> buffer, double value, int fractionDigits) {
    return portable::writeFixed(buffer, value, fractionDigits);
}
std::size_t writeShortest(std::span<char, 40> buffer, double value) {
    return portable::writeShortest(buffer, value);
}
std::size_t writeShortestScientific(std::span<char, 40> buffer, double value) {
    return portable::writeShortestScientific(buffer, value);
}

#endif

}  // namespace roccalc
