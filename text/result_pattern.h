#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace roccalc {

// The digit patterns of the result labels.
inline constexpr std::string_view kPatternFourDecimals = "##.####";     // p(FA) reached, q
inline constexpr std::string_view kPatternPercent = "   ##.##";         // p(D)
inline constexpr std::string_view kPatternDetectionIndex = "##.#####";  // d
inline constexpr std::string_view kPatternDecibels = "####.#";          // S/N in dB

// Writes `value` by a digit pattern: rounded to the pattern's decimals (the
// double's exact value, halves away from zero), no leading zero, every
// integer digit, the separator always, no trailing zeros, characters other
// than '#' and '.' written where they stand, a minus sign in front of a
// negative value. No value, or one that is not finite, gives the empty text.
std::string formatPattern(std::optional<double> value, std::string_view pattern,
                          std::string_view separator = ".");

// A pattern read once: the characters before its digits and the number of
// '#'s after its '.' (patterns are "##.####"-like, with blanks in front).
struct PatternShape {
    std::string_view prefix;
    int decimals = 0;
};
constexpr PatternShape shapeOf(std::string_view pattern) {
    PatternShape shape;
    std::size_t i = 0;
    while (i < pattern.size() && pattern[i] != '#' && pattern[i] != '.') {
        ++i;
    }
    shape.prefix = pattern.substr(0, i);
    while (i < pattern.size() && pattern[i] != '.') {
        ++i;
    }
    for (++i; i < pattern.size(); ++i) {
        shape.decimals += pattern[i] == '#' ? 1 : 0;
    }
    return shape;
}

// formatPattern with the pattern read beforehand, for a caller that writes
// by the same few patterns many times.
std::string formatPattern(std::optional<double> value, const PatternShape& shape,
                          std::string_view separator = ".");

}  // namespace roccalc
