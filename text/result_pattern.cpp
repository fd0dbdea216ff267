#include "text/result_pattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "text/double_chars.h"

namespace roccalc {
namespace {

// Enough fractional digits to write any double's exact value in fixed
// notation (the smallest subnormal has 1074), plus its 309 integer digits.
constexpr int kExactFractionDigits = 1100;
constexpr std::size_t kExactBufferSize = 1600;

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

// The whole text where the value's last bit is at least 2^-60 and its
// integer part below 10^10, the common case, in exact integer arithmetic:
// the fraction is an integer over 2^bits, whose decimal digits come out one
// at a time with no rounding; the digit after the pattern's decides. False
// where the general way must be taken.
bool formatFast(double value, const PatternShape& shape, std::string_view separator,
                std::string& text) {
    // |value| = mantissa * 2^exponent, read off its bits.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);  // bit_cast, which the web build's libc++ lacks
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0 && mantissa != 0) {
        return false;  // subnormal: the general way
    }
    int exponent = 0;
    if (biased != 0) {
        mantissa |= std::uint64_t(1) << 52;
        exponent = biased - 1075;
    }
    if (exponent > 10 || exponent < -60 || shape.decimals > 8 ||
        shape.prefix.size() + separator.size() > 16) {
        return false;
    }
    const int fractionBits = exponent < 0 ? -exponent : 0;
    const std::uint64_t integer = exponent >= 0 ? mantissa << exponent : mantissa >> fractionBits;
    if (integer >= 10'000'000'000u) {
        return false;
    }
    const std::uint64_t mask = (std::uint64_t(1) << fractionBits) - 1;
    std::uint64_t rest = mantissa & mask;  // the fraction, over 2^fractionBits
    auto nextDigit = [&]() -> std::uint64_t {
        const std::uint64_t tenfold = rest * 10;  // rest < 2^60: no overflow
        rest = tenfold & mask;
        return tenfold >> fractionBits;
    };
    // The kept decimals one digit each, then the next digit rounds them:
    // half away from zero, a carry running into the whole part.
    std::uint64_t whole = integer;
    char fraction[8];
    const int kept = shape.decimals;
    for (int i = 0; i < kept; ++i) {
        fraction[i] = static_cast<char>(nextDigit());
    }
    if (nextDigit() >= 5) {
        int i = kept - 1;
        for (; i >= 0 && fraction[i] == 9; --i) {
            fraction[i] = 0;
        }
        if (i >= 0) {
            ++fraction[i];
        } else {
            ++whole;
        }
    }
    int width = kept;
    while (width > 0 && fraction[width - 1] == 0) {
        --width;  // trailing zeros are not written
    }

    char buffer[64];
    char* out = buffer;
    if (value < 0) {
        *out++ = '-';
    }
    out = std::copy(shape.prefix.begin(), shape.prefix.end(), out);
    if (whole >= 10) {
        char digits[20];
        int count = 0;
        for (; whole != 0; whole /= 10) {
            digits[count++] = static_cast<char>('0' + whole % 10);
        }
        while (count > 0) {
            *out++ = digits[--count];
        }
    } else if (whole != 0) {
        *out++ = static_cast<char>('0' + whole);  // no leading zero for 0
    }
    if (separator.size() == 1) {
        *out++ = separator[0];  // the usual case, without a library call
    } else {
        out = std::copy(separator.begin(), separator.end(), out);
    }
    for (int i = 0; i < width; ++i) {
        *out++ = static_cast<char>('0' + fraction[i]);
    }
    text.assign(buffer, out);
    return true;
}

// The general way, from the exact decimal expansion; kept out of line so
// that the common case does not carry its large buffer.
[[gnu::noinline]] std::string formatExact(double value, const PatternShape& shape,
                                          std::string_view separator) {
    const auto decimals = static_cast<std::size_t>(shape.decimals);
    // The exact decimal expansion, truncated after one digit beyond the
    // pattern's decimals, decides the rounding without a second rounding.
    // A double f * 2^e (f of 53 bits) has at most 53 - e fractional digits:
    // asking for those gives the exact digits.
    int exponent = 0;
    std::frexp(value, &exponent);
    const int fractionDigits =
        std::clamp(std::max(53 - exponent, shape.decimals + 1), 0, kExactFractionDigits);
    std::array<char, kExactBufferSize> buffer;
    const std::string_view exact(buffer.data(),
                                 writeFixed(buffer, std::fabs(value), fractionDigits));
    const std::size_t point = exact.find('.');
    const std::string_view fraction = exact.substr(point + 1, decimals + 1);

    // Integer and kept decimals as one digit string, rounded as a whole so
    // that a carry runs into the integer part.
    std::string digits(exact.substr(0, point));
    digits.append(fraction.substr(0, decimals));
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
    if (value < 0) {
        text += '-';
    }
    text += shape.prefix;
    text += integerDigits;
    text += separator;
    text += decimalDigits;
    return text;
}

}  // namespace

std::string formatPattern(std::optional<double> value, std::string_view pattern,
                          std::string_view separator) {
    return formatPattern(value, shapeOf(pattern), separator);
}

std::string formatPattern(std::optional<double> value, const PatternShape& shape,
                          std::string_view separator) {
    if (!value || !std::isfinite(*value)) {
        return {};
    }
    if (std::string text; formatFast(*value, shape, separator, text)) {
        return text;
    }
    return formatExact(*value, shape, separator);
}

}  // namespace roccalc
