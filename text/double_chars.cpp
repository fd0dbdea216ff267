#include "text/double_chars.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace roccalc {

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
    if (number.exponent < 0) {
        return fixed + "0." + std::string(static_cast<std::size_t>(-number.exponent - 1), '0') +
               digits;
    }
    const auto whole = static_cast<std::size_t>(number.exponent) + 1;
    if (digits.size() <= whole) {
        return fixed + digits + std::string(whole - digits.size(), '0');
    }
    return fixed + digits.substr(0, whole) + '.' + digits.substr(whole);
}

namespace portable {
namespace {

std::size_t copyInto(std::span<char> buffer, std::string_view text) {
    const std::size_t length = std::min(text.size(), buffer.size());
    std::memcpy(buffer.data(), text.data(), length);
    return length;
}

// "d.ddde+XX" with `digits` significant digits, correctly rounded.
std::string scientific(double value, int digits) {
    char text[40];
    const int length = std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    return std::string(text, static_cast<std::size_t>(length));
}

bool readsBack(const std::string& text, double value) {
    return std::strtod(text.c_str(), nullptr) == value;
}

// The same text with its last significant digit moved by `step` (+1 or -1).
std::string neighbour(const std::string& text, int step) {
    DecimalDigits number = splitScientific(text);
    std::string& digits = number.digits;
    // Carries and borrows through the digit string.
    std::size_t i = digits.size();
    while (i-- > 0) {
        if (step > 0 && digits[i] == '9') {
            digits[i] = '0';
        } else if (step < 0 && digits[i] == '0') {
            digits[i] = '9';
        } else {
            digits[i] = static_cast<char>(digits[i] + step);
            break;
        }
    }
    if (i == static_cast<std::size_t>(-1)) {
        if (step < 0) {
            return {};  // below 1.00…: not a neighbour with as many digits
        }
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++number.exponent;
    }
    if (digits.front() == '0') {
        return {};
    }
    return joinScientific(number);
}

// The fewest significant digits that read back; among those, the nearest
// to the value, as the shortest round trip is defined.
std::string shortestScientific(double value) {
    for (int digits = 1; digits < 17; ++digits) {
        const std::string nearest = scientific(value, digits);
        if (readsBack(nearest, value)) {
            return nearest;
        }
        // Next to a power of two the interval that reads back is lopsided:
        // a farther text on its wide side may still read back.
        for (const int step : {1, -1}) {
            const std::string other = neighbour(nearest, step);
            if (!other.empty() && readsBack(other, value)) {
                return other;
            }
        }
    }
    return scientific(value, 17);
}

// The scientific text's digits written without an exponent; a whole number
// with all its digits, exact, as the standard's fixed form has it.
std::string fixedFrom(const std::string& sci, double value) {
    const DecimalDigits number = splitScientific(sci);
    if (number.exponent >= 0 &&
        number.digits.size() <= static_cast<std::size_t>(number.exponent) + 1) {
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
    return std::signbit(value) ? "-0e+00" : "0e+00";
}

}  // namespace

DecimalReading readDecimal(const std::string& text) {
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    // A subnormal result also sets ERANGE, but it is a value, not a miss.
    if (errno == ERANGE && (value == 0.0 || std::isinf(value))) {
        return {0.0, true};
    }
    return {value, false};
}

std::size_t writeFixed(std::span<char> buffer, double value, int fractionDigits) {
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", fractionDigits, value);
    return length < 0 ? 0 : std::min(static_cast<std::size_t>(length), buffer.size() - 1);
}

std::size_t writeShortestScientific(std::span<char, 40> buffer, double value) {
    if (!std::isfinite(value) || value == 0.0) {
        return copyInto(buffer, special(value));
    }
    return copyInto(buffer, shortestScientific(value));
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
    return copyInto(buffer, fixed.size() <= sci.size() ? fixed : sci);
}

}  // namespace portable

#if ROCCALC_DOUBLE_CHARCONV

DecimalReading readDecimal(const std::string& text) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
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
