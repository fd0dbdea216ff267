#include "text/quoted.h"

#include "text/utf8.h"

#include <utility>

namespace roccalc {
namespace {

// Counted per decoded character or escaped byte, not per output byte.
constexpr std::size_t kShownCharacters = 80;

// Characters that show nothing or turn the text around (U+202E, U+FEFF,
// zero-width ones, line separators): written as \u{...} so a diagnostic
// reads as what was given.
bool invisible(char32_t code) {
    // Unicode's format characters (Cf), the line and paragraph separators
    // and the C1 controls.
    constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x80, 0x9F},       {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},
        {0x6DD, 0x6DD},     {0x70F, 0x70F},     {0x890, 0x891},     {0x8E2, 0x8E2},
        {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},
        {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0001, 0xE0001}, {0xE0020, 0xE007F}};
    // A linear scan over the ranges, both bounds included.
    for (const auto& [low, high] : kRanges) {
        if (code >= low && code <= high) {
            return true;
        }
    }
    return false;
}

void appendCodePoint(std::string& out, char32_t code) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    // Hex digits are built from the lowest nibble upward, at least four of them: U+AD gives
    // "00AD", and U+E0001 gives "E0001".
    for (char32_t rest = code; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), kHex[rest & 0xF]);
    }
    out += "\\u{" + digits + '}';
}

void appendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    switch (c) {
        case '\r':
            out += "\\r";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            // Every other byte becomes two upper-case hex digits, so 0x7F gives "\x7F" and a stray
            // 0xFF gives "\xFF".
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
    }
}

}  // namespace

std::string quoted(std::string_view text) {
    std::string out = "\"";
    std::size_t shown = 0;
    std::size_t i = 0;
    while (i < text.size() && shown < kShownCharacters) {
        const std::size_t length = utf8SequenceLength(text, i);
        const auto c = static_cast<unsigned char>(text[i]);
        // An invalid sequence (length 0) is escaped one byte at a time, and the walk moves on by
        // one byte, so each byte of a cut sequence shows separately.
        if (length == 0 || c < 0x20 || c == 0x7F || c == '\\' || c == '"') {
            if (c == '\\' || c == '"') {
                out += '\\';
                out += static_cast<char>(c);
            } else {
                appendEscaped(out, c);
            }
            i += 1;
        } else if (const char32_t code = utf8CodePoint(text.substr(i, length)); invisible(code)) {
            appendCodePoint(out, code);
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
        ++shown;
    }
    out += '"';
    // The test is on bytes left, not on the count, so a text of exactly 80 characters gets no
    // ellipsis.
    if (i < text.size()) {
        out += "…";
    }
    return out;
}

}  // namespace roccalc
