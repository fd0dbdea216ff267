#include "text/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "text/double_chars.h"

namespace roccalc {

std::string withSeparator(std::string number, std::string_view separator) {
    const std::size_t point = number.find('.');
    if (point != std::string::npos) {
        number.replace(point, 1, separator);
    }
    return number;
}

std::string shortestNumber(double value, std::string_view separator) {
    std::array<char, 40> buffer;
    return withSeparator(std::string(buffer.data(), writeShortest(buffer, value)), separator);
}

std::string significantNumber(double value, int digits) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    }
    // Every digit of the exact value (a double has at most 767 significant
    // ones), so that a tie is seen as one.
    std::vector<char> exact(1200);
    const int length = std::snprintf(exact.data(), exact.size(), "%.800e", std::fabs(value));
    const std::string_view text(exact.data(), static_cast<std::size_t>(length));
    const std::size_t e = text.find('e');
    int exponent = std::atoi(text.data() + e + 1);
    std::string kept;
    kept += text[0];
    kept.append(text.substr(2, static_cast<std::size_t>(digits - 1)));
    if (text[static_cast<std::size_t>(digits) + 1] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') {
            kept[--i] = '0';
        }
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
    std::string out = value < 0 ? "-" : "";
    if (exponent < -4 || exponent >= digits) {
        out += kept.front();
        if (kept.size() > 1) {
            out += '.';
            out.append(kept, 1);
        }
        char tail[16];
        std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += tail;
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + kept;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        kept.resize(std::max(kept.size(), whole), '0');
        out.append(kept, 0, whole);
        if (kept.size() > whole) {
            out += '.';
            out.append(kept, whole);
        }
    }
    return out;
}

std::string shortestGeneral(double value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    }
    if (value == 0.0) {
        return "0";
    }
    std::array<char, 40> buffer;
    const std::string_view sci(buffer.data(), writeShortestScientific(buffer, value));
    const std::size_t e = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string digits;
    for (const char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    exponent);
    std::string fixed = negative ? "-" : "";
    if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            fixed += digits + std::string(whole - digits.size(), '0');
        } else {
            fixed += digits.substr(0, whole) + '.' + digits.substr(whole);
        }
    } else {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return fixed.size() <= sci.size() ? fixed : std::string(sci);
}

}  // namespace roccalc
