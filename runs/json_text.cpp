/*
 * Builds compact JSON by appending to a caller's string. appendJsonKey writes the separating comma
 * and a quoted name, and the caller then appends the value with appendJsonString or
 * appendJsonNumber. The comma rule looks only at the last character written, so each object or
 * array must be opened by appending '{' or '[' before its first key.
 */
#include "runs/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "text/number_text.h"
#include "text/utf8.h"

namespace roccalc::runs {

void appendJsonString(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < utf8.size();) {
        // Plain characters go in as one stretch: one append, not one a byte.
        std::size_t plain = i;
        while (plain < utf8.size()) {
            const auto c = static_cast<unsigned char>(utf8[plain]);
            // Control bytes, bytes of 0x80 and above, the quote and the backslash end the stretch;
            // every other ASCII byte passes through unescaped.
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') {
                break;
            }
            ++plain;
        }
        if (plain > i) {
            out.append(utf8.substr(i, plain - i));
            i = plain;
            continue;
        }
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80) {
            // A length of 0 means the bytes at i are no valid sequence: only that one byte becomes
            // U+FFFD, and the next byte is examined afresh.
            const std::size_t length = utf8SequenceLength(utf8, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(utf8.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void appendJsonKey(std::string& out, std::string_view name) {
    // No comma on an empty string or right after '{' or '['. For example "{\"a\":1" gains
    // ",\"b\":", but "{" gains only "\"b\":".
    if (!out.empty() && out.back() != '{' && out.back() != '[') {
        out += ',';
    }
    appendJsonString(out, name);
    out += ':';
}

void appendJsonNumber(std::string& out, double value) {
    // NaN and the infinities have no JSON form. sessionJson relies on this by passing NaN for an
    // absent exact value, which comes out as null.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    constexpr double kLargestExactInteger = 9007199254740992.0;  // 2^53
    // Whole values within ±2^53 print as integers: 3.0 gives "3" and -0.0 gives "0". The int64
    // cast cannot overflow at that size.
    if (value == std::trunc(value) && std::fabs(value) <= kLargestExactInteger) {
        const auto whole = static_cast<std::int64_t>(value);
        char buffer[24];
        const char* end = std::to_chars(buffer, buffer + sizeof buffer, whole).ptr;
        out.append(buffer, static_cast<std::size_t>(end - buffer));
        return;
    }
    appendShortestGeneral(out, value);
}

}  // namespace roccalc::runs
