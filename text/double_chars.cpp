#include "text/double_chars.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#if ROCCALC_DOUBLE_CHARCONV
#include <charconv>
#endif

namespace roccalc {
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
    const std::size_t e = text.find('e');
    const std::size_t first = text.front() == '-' ? 1 : 0;
    std::string digits;
    for (std::size_t i = first; i < e; ++i) {
        if (text[i] != '.') {
            digits += text[i];
        }
    }
    int exponent = std::atoi(text.c_str() + e + 1);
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
        ++exponent;
    }
    if (digits.front() == '0') {
        return {};
    }
    std::string out(text.substr(0, first));
    out += digits.front();
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + tail;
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
    const std::size_t e = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (sci[i] != '.') {
            digits += sci[i];
        }
    }
    const int exponent = std::atoi(sci.c_str() + e + 1);
    std::string fixed = negative ? "-" : "";
    if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            char exact[320];
            const int length = std::snprintf(exact, sizeof exact, "%.0f", std::fabs(value));
            fixed.append(exact, static_cast<std::size_t>(length));
        } else {
            fixed += digits.substr(0, whole) + '.' + digits.substr(whole);
        }
    } else {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return fixed;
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
