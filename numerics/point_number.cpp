/*
 * Checks the text against a strict point-number grammar while copying it, without its sign, into a
 * plain string for readDecimal to convert. When that conversion is out of range, the code here
 * decides between an infinity and zero by working out the decimal magnitude from the digits
 * themselves. hasComma is a plain search, kept apart from the parse.
 */
#include "numerics/point_number.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "text/double_chars.h"
#include "text/trim.h"

namespace roccalc::numerics {

std::optional<double> readPointNumber(std::string_view text) {
    text = trimSpaces(text);
    bool negative = false;
    // The sign is set aside and applied only at the end, so plain never carries one.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // digits [point digits] [e [sign] digits], a digit in the mantissa.
    std::string plain;
    std::size_t i = 0;
    // A lone point such as "." or ".e5" has no mantissa digit and is refused. A second point ends
    // the scan and then fails the full-length check below.
    bool mantissaDigit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            mantissaDigit = true;
            plain += c;
        } else if (c == '.' && !point) {
            point = true;
            plain += '.';
        } else {
            break;
        }
    }
    if (!mantissaDigit) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            // A plus sign is consumed but not copied.
            plain += text[i] == '-' ? "-" : "";
            ++i;
        }
        const std::size_t digits = i;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
            plain += text[i];
        }
        // "1e" or "1e+" with no exponent digits is refused.
        if (i == digits) {
            return std::nullopt;
        }
    }
    // Any leftover character, such as a comma or a trailing letter, makes the whole text
    // unreadable.
    if (i != text.size()) {
        return std::nullopt;
    }
    DecimalReading reading = readDecimal(plain);
    if (reading.outOfRange) {
        // Beyond the doubles one way or the other: infinity or zero, both
        // far outside every domain and refused there. Which way: the
        // exponent of the first significant digit.
        const std::size_t e = plain.find('e');
        const std::string mantissa = plain.substr(0, e);
        long long exponent = 0;  // saturated: its digits may be many
        // Capped at one million, so an exponent with thousands of digits cannot overflow a long
        // long. The '-' is skipped here and applied afterwards.
        for (std::size_t k = e == std::string::npos ? plain.size() : e + 1; k < plain.size(); ++k) {
            if (plain[k] != '-') {
                exponent = std::min(exponent * 10 + (plain[k] - '0'), 1000000LL);
            }
        }
        if (e != std::string::npos && e + 1 < plain.size() && plain[e + 1] == '-') {
            exponent = -exponent;
        }
        const std::size_t first = mantissa.find_first_of("123456789");
        const std::size_t dot = std::min(mantissa.find('.'), mantissa.size());
        // lead is the power of ten of the first significant digit, plus one. "123.4" gives first
        // 0, dot 3, lead 3. "0.005" gives first 4, dot 1, lead -2, so "0.005e-400" sums to -402
        // and reads as 0.
        const long long lead = first == std::string::npos ? 0
                               : first < dot              ? static_cast<long long>(dot - first)
                                             : -static_cast<long long>(first - dot - 1);
        // A positive sum means a value of at least 1, which must have overflowed; otherwise it
        // underflowed.
        reading.value = lead + exponent > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -reading.value : reading.value;
}

bool hasComma(std::string_view text) {
    return text.find(',') != std::string_view::npos;
}

}  // namespace roccalc::numerics
