#include "text/number_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "text/double_chars.h"

namespace roccalc {

namespace {

// A number written with a point appended with `separator` in its place.
void appendWithSeparator(std::string& out, std::string_view number, std::string_view separator) {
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
    const DecimalDigits number{value < 0, kept, exponent};
    if (exponent < -4 || exponent >= digits) {
        return joinScientific(number);
    }
    return joinFixed(number);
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
    // Qt's way: a whole number beyond the shortest digits padded with zeros.
    const std::string fixed = joinFixed(splitScientific(sci));
    return fixed.size() <= sci.size() ? fixed : std::string(sci);
}

}  // namespace roccalc
