#include "text/result_pattern.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace roccalc {
namespace {

// Enough fractional digits to write any double's exact value in fixed
// notation (the smallest subnormal has 1074), plus its 309 integer digits.
constexpr int kExactFractionDigits = 1100;
constexpr std::size_t kExactBufferSize = 1600;

struct PatternShape {
    std::string_view prefix;  // literal characters before the digits
    int decimals = 0;
};

// The patterns are "##.####"-like with literal blanks in front: the prefix
// is what stands before the first '#', the decimals the '#'s after the '.'.
PatternShape shapeOf(std::string_view pattern) {
    PatternShape shape;
    const std::size_t firstDigit = std::min(pattern.find('#'), pattern.size());
    const std::size_t point = pattern.find('.');
    shape.prefix = pattern.substr(0, std::min(firstDigit, point));
    if (point != std::string_view::npos) {
        for (std::size_t i = point + 1; i < pattern.size(); ++i) {
            shape.decimals += pattern[i] == '#' ? 1 : 0;
        }
    }
    return shape;
}

// Adds one unit in the last place of a string of decimal digits.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The integer part and the first decimals+1 fractional digits of |value|,
// exact (truncated, not rounded): the fast path where the value's last bit
// is at least 2^-60 and below 2^53, the common case, in integer arithmetic.
bool exactDigitsFast(double magnitude, int decimals, std::string& integerPart,
                     std::string& fraction) {
    constexpr double kTwo53 = 9007199254740992.0;
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    const int fractionBits = 53 - exponent;  // bits after the binary point
    if (!(magnitude < kTwo53) || fractionBits > 60) {
        return false;
    }
    const double whole = std::floor(magnitude);
    const auto integer = static_cast<std::uint64_t>(whole);
    std::uint64_t rest = 0;  // the fraction as an integer over 2^fractionBits
    if (fractionBits > 0) {
        rest = static_cast<std::uint64_t>(std::ldexp(magnitude - whole, fractionBits));
    }
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, integer).ptr;
    integerPart.assign(buffer, static_cast<std::size_t>(end - buffer));
    fraction.clear();
    const std::uint64_t mask =
        fractionBits > 0 ? (std::uint64_t(1) << fractionBits) - 1 : std::uint64_t(0);
    for (int i = 0; i <= decimals; ++i) {
        if (fractionBits <= 0) {
            fraction += '0';
            continue;
        }
        const std::uint64_t tenfold = rest * 10;  // rest < 2^60: no overflow
        fraction += static_cast<char>('0' + (tenfold >> fractionBits));
        rest = tenfold & mask;
    }
    return true;
}

}  // namespace

std::string formatPattern(std::optional<double> value, std::string_view pattern,
                          std::string_view separator) {
    if (!value || !std::isfinite(*value)) {
        return {};
    }
    const PatternShape shape = shapeOf(pattern);
    const auto decimals = static_cast<std::size_t>(shape.decimals);

    // The exact decimal expansion, truncated after one digit beyond the
    // pattern's decimals, decides the rounding without a second rounding.
    std::string integerPart;
    std::string fraction;
    if (!exactDigitsFast(std::fabs(*value), shape.decimals, integerPart, fraction)) {
        // A double f * 2^e (f of 53 bits) has at most 53 - e fractional
        // digits: asking for those gives the exact digits.
        int exponent = 0;
        std::frexp(*value, &exponent);
        const int fractionDigits =
            std::clamp(std::max(53 - exponent, shape.decimals + 1), 0, kExactFractionDigits);
        std::array<char, kExactBufferSize> buffer;
        const auto written =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(*value),
                          std::chars_format::fixed, fractionDigits);
        const std::string_view exact(buffer.data(),
                                     static_cast<std::size_t>(written.ptr - buffer.data()));
        const std::size_t point = exact.find('.');
        integerPart = exact.substr(0, point);
        fraction = exact.substr(point + 1, decimals + 1);
    }

    // Integer and kept decimals as one digit string, rounded as a whole so
    // that a carry runs into the integer part.
    std::string digits = integerPart;
    digits.append(fraction, 0, decimals);
    if (fraction[decimals] >= '5') {
        incrementDigits(digits);
    }
    const std::size_t integerLength = digits.size() - decimals;
    std::string_view integerDigits(digits.data(), integerLength);
    std::string_view decimalDigits(digits.data() + integerLength, decimals);
    integerDigits.remove_prefix(
        std::min(integerDigits.find_first_not_of('0'), integerDigits.size()));
    decimalDigits.remove_suffix(
        decimalDigits.size() -
        std::min(decimalDigits.find_last_not_of('0') + 1, decimalDigits.size()));

    std::string text;
    text.reserve(shape.prefix.size() + digits.size() + separator.size() + 1);
    if (*value < 0) {
        text += '-';
    }
    text += shape.prefix;
    text += integerDigits;
    text += separator;
    text += decimalDigits;
    return text;
}

}  // namespace roccalc
