#include "text/number_reader.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "text/double_chars.h"

namespace roccalc {
namespace {

bool isSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Walks the text once, skipping blanks, and hands out the next character
// that counts, so that every stage below sees the text without blanks.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : text_(text) { skipBlanks(); }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    void advance() {
        ++pos_;
        skipBlanks();
    }
    std::size_t position() const { return pos_; }
    void rewind(std::size_t pos) { pos_ = pos; }

  private:
    void skipBlanks() {
        while (!atEnd() && isSkipped(text_[pos_])) {
            ++pos_;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Exponents far beyond a double's range all give the same infinity or zero,
// so the digits of a huge exponent need not be kept.
constexpr std::int64_t kExponentClamp = 1'000'000'000;

struct Reading {
    double value = 0.0;
    bool sawDigit = false;
    bool atEnd = false;  // nothing but blanks follows the number
};

// An integer of at most 53 bits times or over an exact power of ten is one
// correctly rounded operation: the same bits as the standard reading gives.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactIntegers = std::uint64_t(1) << 53;

// The common text, digits with at most one point and nothing else, read in
// one tight pass with the exact reading; nothing where the general walk
// below is needed (blanks, a sign, an exponent, many digits, no digit).
std::optional<Reading> readPlainDecimal(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint64_t mantissa = 0;  // wraps past 19 digits, but then 15 are exceeded
    auto digits = [&] {
        const char* const first = p;
        for (; p < end && isDigit(*p); ++p) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        }
        return p - first;
    };
    // Leading zeros are no significant digits, in the integer part or,
    // after a point, in the fraction before its first other digit.
    const char* const start = p;
    while (p < end && *p == '0') {
        ++p;
    }
    bool sawDigit = p > start;
    auto significant = digits();
    std::ptrdiff_t scale = 0;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        if (significant == 0) {
            while (p < end && *p == '0') {
                ++p;
            }
        }
        significant += digits();
        scale = p - fraction;
        sawDigit = sawDigit || scale > 0;
    }
    sawDigit = sawDigit || significant > 0;
    if (p != end || !sawDigit || significant > 15 || scale > 22) {
        return std::nullopt;
    }
    // 15 digits stay below 2^53: the quotient is exact before its rounding.
    const auto m = static_cast<double>(mantissa);
    return Reading{scale == 0 ? m : m / kExactPowers[scale], true, true};
}

Reading readLeadingNumber(std::string_view text) {
    if (const std::optional<Reading> plain = readPlainDecimal(text)) {
        return *plain;
    }
    Cursor cursor(text);
    bool negative = false;
    if (cursor.peek() == '+' || cursor.peek() == '-') {
        negative = cursor.peek() == '-';
        cursor.advance();
    }

    // The mantissa is gathered without blanks and without leading zeros;
    // `scale` counts the decimal places to shift it by. Up to 19 digits it
    // is kept as an integer too, for the exact fast path below.
    const std::size_t mantissaStart = cursor.position();
    std::size_t significant = 0;
    std::uint64_t mantissa = 0;
    std::int64_t scale = 0;
    bool sawDigit = false;
    bool sawPoint = false;
    for (;;) {
        const char c = cursor.peek();
        if (isDigit(c)) {
            sawDigit = true;
            if (significant > 0 || c != '0') {
                if (significant < 19) {
                    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
                }
                ++significant;
            }
            if (sawPoint) {
                ++scale;
            }
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
        cursor.advance();
    }
    if (!sawDigit) {
        return {0.0, false, false};
    }

    std::int64_t exponent = 0;
    const char marker = cursor.peek();
    if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') {
        const std::size_t beforeExponent = cursor.position();
        cursor.advance();
        bool exponentNegative = false;
        if (cursor.peek() == '+' || cursor.peek() == '-') {
            exponentNegative = cursor.peek() == '-';
            cursor.advance();
        }
        bool sawExponentDigit = false;
        while (isDigit(cursor.peek())) {
            sawExponentDigit = true;
            if (exponent < kExponentClamp) {
                exponent = exponent * 10 + (cursor.peek() - '0');
            }
            cursor.advance();
        }
        if (!sawExponentDigit) {
            // A bare letter is not an exponent; the number ended before it.
            cursor.rewind(beforeExponent);
            exponent = 0;
        } else if (exponentNegative) {
            exponent = -exponent;
        }
    }

    if (significant == 0) {
        return {negative ? -0.0 : 0.0, true, cursor.atEnd()};
    }
    const std::int64_t decimalExponent = exponent - scale;
    double value = 0.0;
    if (significant <= 19 && mantissa <= kExactIntegers && decimalExponent >= -22 &&
        decimalExponent <= 22) {
        const auto m = static_cast<double>(mantissa);
        value = decimalExponent >= 0 ? m * kExactPowers[decimalExponent]
                                     : m / kExactPowers[-decimalExponent];
        return {negative ? -value : value, true, cursor.atEnd()};
    }

    // Otherwise the digits again, as one string for the standard reading.
    std::string normalized;
    normalized.reserve(significant + 24);
    Cursor digits(text.substr(mantissaStart));
    for (bool point = false; isDigit(digits.peek()) || (digits.peek() == '.' && !point);
         digits.advance()) {
        if (digits.peek() == '.') {
            point = true;
        } else if (!normalized.empty() || digits.peek() != '0') {
            normalized.push_back(digits.peek());
        }
    }
    normalized += 'e';
    normalized += std::to_string(decimalExponent);
    const DecimalReading reading = readDecimal(normalized);
    value = reading.value;
    if (reading.outOfRange) {
        // The magnitude is 10^(digits - 1 + decimalExponent) within a factor
        // of ten: positive powers overflow, negative ones underflow.
        const std::int64_t magnitude = static_cast<std::int64_t>(significant) - 1 + decimalExponent;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return {negative ? -value : value, true, cursor.atEnd()};
}

}  // namespace

double readNumber(std::string_view text) {
    return readLeadingNumber(text).value;
}

bool readsEntirely(std::string_view text) {
    const Reading reading = readLeadingNumber(text);
    return reading.sawDigit && reading.atEnd;
}

}  // namespace roccalc
