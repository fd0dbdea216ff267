/*
 * Turns doubles into text in three styles. The first is the shortest round-trip digits with a
 * chosen decimal separator. The second is a set count of significant digits, rounded from the
 * exact value in the manner of %g. The third is the shortest digits laid out without an exponent
 * when that is not longer. Each string-returning function wraps an append form or a fixed-size
 * buffer; non-finite values and zero get fixed words before any digits are made, except in
 * shortestNumber, which hands every value to writeShortest.
 */
#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "text/double_chars.h"

namespace roccalc {

namespace {

// A number written with a point appended with `separator` in its place.
void appendWithSeparator(std::string& out, std::string_view number, std::string_view separator) {
    // With "." as the separator the search is skipped and the text is copied whole; otherwise only
    // the first point found is replaced.
    const std::size_t point = separator == "." ? std::string_view::npos : number.find('.');
    if (point == std::string_view::npos) {
        out += number;
        return;
    }
    out += number.substr(0, point);
    out += separator;
    out += number.substr(point + 1);
}

}  // namespace

std::string withSeparator(std::string number, std::string_view separator) {
    std::string out;
    appendWithSeparator(out, number, separator);
    return out;
}

std::string shortestNumber(double value, std::string_view separator) {
    std::string out;
    appendShortestNumber(out, value, separator);
    return out;
}

void appendShortestNumber(std::string& out, double value, std::string_view separator) {
    std::array<char, 40> buffer;
    // writeShortest fills the buffer and returns the count written, so the view covers just that
    // prefix.
    appendWithSeparator(out, std::string_view(buffer.data(), writeShortest(buffer, value)),
                        separator);
}

std::string significantNumber(double value, int digits) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    }
    // Every digit of the exact value (a double has at most 767 significant
    // ones), so that a tie is seen as one.
    std::vector<char> exact(1200);
    // Formatting |value| with 800 digits after the first gives the exact digits, so a true tie
    // shows as a 5 followed by zeros. The sign is added later from value < 0.
    const int length = std::snprintf(exact.data(), exact.size(), "%.800e", std::fabs(value));
    const std::string_view text(exact.data(), static_cast<std::size_t>(length));
    const std::size_t e = text.find('e');
    int exponent = std::atoi(text.data() + e + 1);
    std::string kept;
    kept += text[0];
    // kept holds the first digit plus digits - 1 more. For example, 1234.5 at 3 digits is
    // "1.2345...e+03", so kept is "123" and the exponent is 3.
    kept.append(text.substr(2, static_cast<std::size_t>(digits - 1)));
    // text[0] is a digit and text[1] the point, so text[digits + 1] is the first dropped digit. A
    // 5 or more rounds the magnitude up, which is half away from zero.
    if (text[static_cast<std::size_t>(digits) + 1] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') {
            kept[--i] = '0';
        }
        // All nines carried out: 9.996 at 3 digits gives "000", then "1000" trimmed to "100" with
        // the exponent raised to 1.
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        } else {
            ++kept[i - 1];
        }
    }
    while (kept.size() > 1 && kept.back() == '0') {
        kept.pop_back();
    }
    if (value == 0.0) {
        return "0";  // without the sign of a negative zero
    }
    const DecimalDigits number{value < 0, kept, exponent};
    // %g's rule. For example, 1e6 at 6 digits has exponent 6 >= 6 and is written as scientific;
    // 0.0001 has exponent -4 and stays fixed.
    if (exponent < -4 || exponent >= digits) {
        return joinScientific(number);
    }
    return joinFixed(number);
}

namespace {

// Finite and not zero. The scientific form is at most 24 characters
// ("-1.2345678901234567e-308"), and the fixed form is written only when it
// is not longer.
std::size_t writeShortestGeneral(std::span<char, 40> buffer, double value) {
    std::array<char, 40> sciBuffer;
    const std::string_view sci(sciBuffer.data(), writeShortestScientific(sciBuffer, value));
    // Qt's way: the shorter of the scientific text and the same digits
    // without an exponent (a whole number padded with zeros), fixed on a tie.
    const bool negative = sci.front() == '-';
    const std::size_t e = sci.find('e');
    std::array<char, 20> digits{};
    std::size_t count = 0;
    // Digits are gathered without the sign or point: "-1.25e+03" gives "125" and a count of 3.
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (sci[i] != '.') {
            digits[count++] = sci[i];
        }
    }
    int exponent = 0;
    // The '+' is skipped because std::from_chars does not accept a leading plus.
    const std::size_t start = e + (sci[e + 1] == '+' ? 2 : 1);
    std::from_chars(sci.data() + start, sci.data() + sci.size(), exponent);
    const std::size_t whole = exponent < 0 ? 0 : static_cast<std::size_t>(exponent) + 1;
    // A negative exponent needs "0.", -exponent - 1 zeros and the digits: 1.5e-05 gives
    // "0.000015", 8 characters against 7, so scientific wins. Otherwise the length is the padded
    // whole number, or the digits plus a point: 1.25e+03 gives "1250", 4 characters.
    const std::size_t fixedLength =
        (negative ? 1 : 0) + (exponent < 0 ? 2 + static_cast<std::size_t>(-exponent - 1) + count
                                           : (count <= whole ? whole : count + 1));
    // Only a strictly longer fixed form keeps the scientific text, so a tie is written fixed.
    if (fixedLength > sci.size()) {
        return static_cast<std::size_t>(std::copy(sci.begin(), sci.end(), buffer.data()) -
                                        buffer.data());
    }
    char* out = buffer.data();
    if (negative) {
        *out++ = '-';
    }
    const char* const first = digits.data();
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        out = std::copy(first, first + count, out);
    } else if (count <= whole) {
        out = std::copy(first, first + count, out);
        out = std::fill_n(out, whole - count, '0');
    } else {
        out = std::copy(first, first + whole, out);
        *out++ = '.';
        out = std::copy(first + whole, first + count, out);
    }
    return static_cast<std::size_t>(out - buffer.data());
}

const char* specialText(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // Only non-finite values and zero reach this function, so "0" answers both signs of zero.
    return "0";
}

}  // namespace

std::string shortestGeneral(double value) {
    // writeShortestGeneral handles finite non-zero values only, so these cases are answered first.
    if (!std::isfinite(value) || value == 0.0) {
        return specialText(value);
    }
    std::array<char, 40> buffer;
    return std::string(buffer.data(), writeShortestGeneral(buffer, value));
}

void appendShortestGeneral(std::string& out, double value) {
    if (!std::isfinite(value) || value == 0.0) {
        out += specialText(value);
        return;
    }
    std::array<char, 40> buffer;
    out.append(buffer.data(), writeShortestGeneral(buffer, value));
}

}  // namespace roccalc
