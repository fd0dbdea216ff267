/*
 * Tests formatPattern, which writes a value by one of the result patterns with a chosen decimal
 * separator, and shortestNumber, which writes the shortest text that reads back to the same
 * double. The pattern cases show the rules: no leading zero, trailing fractional zeros dropped,
 * the separator always written, leading blanks kept, halves of the exact binary value rounded away
 * from zero, every integer digit written, and no text for a missing, NaN or infinite value. An
 * oracle test checks the fast digit path against a full exact expansion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "text/number_text.h"
#include "text/result_pattern.h"

namespace roccalc {
namespace {

// name becomes the test's suffix and is also how a case prints.
struct PatternCase {
    const char* name;
    double value;
    std::string_view pattern;
    const char* expected;
    friend std::ostream& operator<<(std::ostream& os, const PatternCase& c) { return os << c.name; }
};

class FormatPatternTest : public testing::TestWithParam<PatternCase> {};

// No separator is given here, so the point is written, as the cases show.
TEST_P(FormatPatternTest, WritesThePattern) {
    const PatternCase& c = GetParam();
    EXPECT_EQ(formatPattern(c.value, c.pattern), c.expected);
}

// Worked cases: 2.675 is stored a little below 2.675, so two decimals give 2.67, while 0.125 is
// exact and its half rounds away from zero to .13. 9.99999 carries into the integer part and gives
// 10. -0.04 rounds to no digit at all yet keeps its minus.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatPatternTest,
    testing::Values(
        PatternCase{"Threshold", 2.33, kPatternFourDecimals, "2.33"},
        PatternCase{"NoLeadingZero", 0.02, kPatternFourDecimals, ".02"},
        PatternCase{"ZeroIsSeparatorAlone", 0.0, kPatternFourDecimals, "."},
        PatternCase{"MoreIntegerDigitsThanPattern", 100.0, kPatternFourDecimals, "100."},
        PatternCase{"HugeValueEveryDigit", 1e20, kPatternFourDecimals, "100000000000000000000."},
        PatternCase{"RunOutThreshold", 3.0099999999999945, kPatternFourDecimals, "3.01"},
        PatternCase{"LiteralBlanksKept", 50.0, kPatternPercent, "   50."},
        PatternCase{"PercentTwoDecimals", 90.0123, kPatternPercent, "   90.01"},
        PatternCase{"ExactHalfAwayFromZero", 0.125, kPatternPercent, "   .13"},
        PatternCase{"BelowHalfByBinaryValue", 2.675, kPatternPercent, "   2.67"},
        PatternCase{"CarryIntoInteger", 9.99999, kPatternPercent, "   10."},
        PatternCase{"TrailingZerosDropped", 13.0312, kPatternDetectionIndex, "13.0312"},
        PatternCase{"FiveDecimals", 30.000099999999, kPatternDetectionIndex, "30.0001"},
        PatternCase{"NegativeDecibels", -50.0, kPatternDecibels, "-50."},
        PatternCase{"NegativeHalfAwayFromZero", -0.25, kPatternDecibels, "-.3"},
        PatternCase{"RoundsToWholeDecibels", 3.0000217, kPatternDecibels, "3."},
        PatternCase{"NegativeRoundingToNoDigitKeepsMinus", -0.04, kPatternDecibels, "-."},
        PatternCase{"SmallestSubnormal", std::numeric_limits<double>::denorm_min(),
                    kPatternFourDecimals, "."},
        PatternCase{"LargestDouble", std::numeric_limits<double>::max(), kPatternDecibels,
                    "17976931348623157081452742373170435679807056752584499659891747680315726078002"
                    "85387605895586327668781715404589535143824642343213268894641827684675467035375"
                    "16986049910576551282076245490090389328944075868508455133942304583236903222948"
                    "16580855933212334827479782620414472316873817718091929988125040402618412485836"
                    "8."}),
    [](const testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

// A missing value, NaN and infinity all give the empty text, not digits.
TEST(FormatPatternTest, NoValueIsTheEmptyText) {
    EXPECT_EQ(formatPattern(std::nullopt, kPatternDecibels), "");
    EXPECT_EQ(formatPattern(std::numeric_limits<double>::quiet_NaN(), kPatternDecibels), "");
    EXPECT_EQ(formatPattern(std::numeric_limits<double>::infinity(), kPatternDecibels), "");
}

// The separator replaces the point wherever it would stand, even when nothing else is written, and
// a multi-byte separator is written whole.
TEST(FormatPatternTest, WritesTheGivenSeparator) {
    EXPECT_EQ(formatPattern(2.33, kPatternFourDecimals, ","), "2,33");
    EXPECT_EQ(formatPattern(0.0, kPatternFourDecimals, ","), ",");
    EXPECT_EQ(formatPattern(50.0, kPatternPercent, "\u066B"), "   50\u066B");
}

}  // namespace
}  // namespace roccalc

namespace roccalc {
namespace {

// 40 gets no separator. 2.3299999999999943 keeps all 17 digits, since a shorter text would read
// back as a different double.
TEST(ShortestNumberTest, ReadsBackWithTheGivenSeparator) {
    EXPECT_EQ(shortestNumber(13.0312), "13.0312");
    EXPECT_EQ(shortestNumber(13.0312, ","), "13,0312");
    EXPECT_EQ(shortestNumber(40), "40");
    EXPECT_EQ(shortestNumber(0.1, "\u066B"), "0\u066B1");
    EXPECT_EQ(shortestNumber(2.3299999999999943), "2.3299999999999943");
}

}  // namespace
}  // namespace roccalc

namespace roccalc {
namespace {

// The old way, as the oracle of the fast one: the whole exact expansion
// (1100 fractional digits), cut after one digit past the pattern's, halves
// rounded away from zero.
std::string byFullExpansion(double value, int decimals, std::string_view prefix) {
    // |value| is written with 1100 fractional digits, which is at least the 1074 that any double
    // needs, so the expansion is exact; the sign is added back at the end.
    std::vector<char> buffer(1600);
    const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                    std::chars_format::fixed, 1100)
                          .ptr;
    const std::string exact(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t point = exact.find('.');
    // The integer digits are followed by the pattern's number of fractional digits. Because the
    // expansion is exact, a next digit of 5 or more means the rest is at least half a unit, so
    // rounding up gives halves away from zero.
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
    if (exact[point + 1 + decimals] >= '5') {
        // The carry turns trailing 9s into 0s and raises the first other digit. When every digit
        // is a 9, a 1 goes in front: for 9.99999 at two decimals, 999 becomes 1000, which is whole
        // 10 and fractional part 00.
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string part = digits.substr(digits.size() - decimals);
    // Clamping npos to the size erases an all-zero part entirely. So 0.02 has whole 0, which
    // becomes empty, giving ".02", and zero gives "." alone.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    part.erase(std::min(part.find_last_not_of('0') + 1, part.size()));
    // The sign comes from the value itself, so -0.04 keeps "-" with no digits after it; the
    // pattern's blanks follow the sign.
    std::string text(value < 0 ? "-" : "");
    text += prefix;
    text += whole;
    text += '.';
    text += part;
    return text;
}

// i % 4 chooses both the kind of value and the pattern shape, so each kind always meets the same
// pattern: any bits with four decimals, calculator values with percent, values near 0.00005 steps
// with the detection index, and wide magnitudes with decibels.
TEST(FormatPatternOracleTest, FastDigitsEqualTheFullExpansion) {
    std::mt19937_64 random(9);
    struct Shape {
        std::string_view pattern;
        int decimals;
        std::string_view prefix;
    };
    const Shape shapes[] = {{kPatternFourDecimals, 4, ""},
                            {kPatternPercent, 2, "   "},
                            {kPatternDetectionIndex, 5, ""},
                            {kPatternDecibels, 1, ""}};
    for (int i = 0; i < 100000; ++i) {
        double value = 0;
        switch (i % 4) {
            case 0:  // any bits
                value = std::bit_cast<double>(random());
                break;
            case 1:  // what the calculator shows
                value = std::uniform_real_distribution<double>(-60, 110)(random);
                break;
            case 2:  // exact halves and near them
                // These are multiples of 0.00005 from 0.00005 to 10, moved one representable step
                // up or down.
                value = std::nextafter(static_cast<double>(random() % 200000) / 20000.0 + 0.00005,
                                       random() % 2 ? 1e9 : -1e9);
                break;
            default:  // small and large magnitudes
                // Magnitudes run from 2^-71 up to just under 2^69.
                value = std::ldexp(std::uniform_real_distribution<double>(0.5, 1)(random),
                                   static_cast<int>(random() % 140) - 70);
        }
        // Random bits can give NaN or infinity, which formatPattern writes as empty text and the
        // oracle cannot expand.
        if (!std::isfinite(value)) {
            continue;
        }
        const Shape& shape = shapes[i % 4];
        // A failure prints the value in hex so that its exact bits can be replayed.
        ASSERT_EQ(formatPattern(value, shape.pattern),
                  byFullExpansion(value, shape.decimals, shape.prefix))
            << std::hexfloat << value;
    }
}

}  // namespace
}  // namespace roccalc
