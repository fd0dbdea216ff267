/*
 * Pins down readNumber, which reads the leading number of a text. Blanks, tabs and line feeds are
 * skipped anywhere, a sign counts only first, a point is the decimal point under any locale, and E
 * or D starts an exponent. Reading stops at the first character that does not fit, and a text with
 * no digit reads as zero. readsEntirely tells whether that reading used the whole text. Further
 * tests cover a comma locale, very long digit runs, and the fast paths, checked bit for bit
 * against std::from_chars.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "text/number_reader.h"

namespace roccalc {
namespace {

// name becomes the test's suffix and is also how a case prints.
struct ReadCase {
    const char* name;
    std::string text;
    double expected;
    friend std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.name; }
};

class ReadNumberTest : public testing::TestWithParam<ReadCase> {};

// EXPECT_EQ holds -0.0 equal to 0.0, so the sign bit is compared too; NegativeZero and
// UnderflowNegative need it.
TEST_P(ReadNumberTest, ReadsTheLeadingNumber) {
    const ReadCase& c = GetParam();
    const double got = readNumber(c.text);
    EXPECT_EQ(got, c.expected) << '"' << c.text << '"';
    EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << '"' << c.text << '"';
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// Of note: in "0x10" the reading stops at the x after the zero; a carriage return ends a number,
// unlike a line feed; "3e-" keeps 3 because the exponent has no digit; and "inf" and "nan" read as
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberTest,
    testing::Values(
        ReadCase{"Empty", "", 0.0}, ReadCase{"LoneMinus", "-", 0.0},
        ReadCase{"LonePoint", ".", 0.0}, ReadCase{"LoneSignAndPoint", "+.", 0.0},
        ReadCase{"Integer", "90", 90.0}, ReadCase{"Decimal", "13.0312", 13.0312},
        ReadCase{"MinusInsideEndsNumber", "1-2", 1.0},
        ReadCase{"SecondPointEndsNumber", "1.2.3", 1.2}, ReadCase{"DoubleMinus", "--5", 0.0},
        ReadCase{"CommaIsNoSeparator", "1,5", 1.0}, ReadCase{"BlankBetweenDigits", "2 5", 25.0},
        ReadCase{"NegativeFraction", "-.5", -0.5}, ReadCase{"PlusSign", "+7", 7.0},
        ReadCase{"BlanksTabsLineFeeds", " \t1\n 2 . 5", 12.5},
        ReadCase{"BlankAfterSign", "- 3", -3.0}, ReadCase{"ExponentE", "1.5e3", 1500.0},
        ReadCase{"ExponentUpperD", "2D-2", 0.02}, ReadCase{"ExponentLowerD", "1d2", 100.0},
        ReadCase{"ExponentWithBlanks", "1 e + 2", 100.0}, ReadCase{"BareExponentLetter", "3e", 3.0},
        ReadCase{"ExponentSignOnly", "3e-", 3.0}, ReadCase{"LetterEnds", "12abc", 12.0},
        ReadCase{"LetterFirst", "abc12", 0.0}, ReadCase{"CarriageReturnEnds", "4\r5", 4.0},
        ReadCase{"HexPrefixIsNotRead", "&H10", 0.0}, ReadCase{"OctalPrefixIsNotRead", "&O10", 0.0},
        ReadCase{"CPrefixReadsItsZero", "0x10", 0.0},
        ReadCase{"ArabicIndicDigitsAreNoDigits", "\u0661\u0662\u0663", 0.0},
        ReadCase{"NegativeZero", "-0", -0.0}, ReadCase{"LeadingZeros", "000.0100", 0.01},
        ReadCase{"OverflowPositive", "1e999999999", kInf},
        ReadCase{"OverflowNegative", "-1e400", -kInf},
        ReadCase{"HugeExponentDigits", "1e99999999999999999999999", kInf},
        ReadCase{"UnderflowNegative", "-1e-400", -0.0},
        ReadCase{"Subnormal", "4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        ReadCase{"LargestDouble", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        ReadCase{"ZeroMantissaHugeExponent", "0e999999", 0.0},
        ReadCase{"InfinityWordIsNoNumber", "inf", 0.0}, ReadCase{"NanWordIsNoNumber", "nan", 0.0}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The current locale name is copied into a string, since later setlocale calls may overwrite the
// text it points to. A failed setlocale leaves the locale as it was, so the skip needs no restore.
TEST(ReadNumberLocaleTest, PointIsTheDecimalPointUnderACommaLocale) {
    // ./test.sh generates the locale; elsewhere the test says it did not run.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr) {
        GTEST_SKIP() << "the locale it_IT.UTF-8 is not installed";
    }
    EXPECT_EQ(readNumber("2.5"), 2.5);
    // Even under a comma locale, the comma ends the number.
    EXPECT_EQ(readNumber("2,5"), 2.0);
    // This restore runs even when an EXPECT above fails, because EXPECT does not return from the
    // test.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(ReadNumberLongTextTest, ReadsAHundredThousandDigitsExactly) {
    // The 1 stands at fractional place 100001, so the text is 10^-100001 times 10^100005, which is
    // 10^4. The digits and the exponent must be combined exactly, because the mantissa alone would
    // underflow.
    std::string text = "0." + std::string(100'000, '0') + "1e100005";
    EXPECT_EQ(readNumber(text), 1e4);
    // A hundred thousand nines overflow to infinity.
    EXPECT_EQ(readNumber(std::string(100'000, '9')), kInf);
    // Leading zeros, however many, add nothing.
    EXPECT_EQ(readNumber(std::string(400, '0') + "12.5"), 12.5);
}

}  // namespace
}  // namespace roccalc

namespace roccalc {
namespace {

TEST(ReadsEntirelyTest, TellsWhetherTheWholeTextIsTheNumber) {
    // Blanks around and between the digits still count as whole, and so does a number ending in a
    // point, such as "1.".
    for (const char* whole : {"1", " 2 5 ", "-.5", "1e3", "0", "1.", "\t7\n"}) {
        EXPECT_TRUE(readsEntirely(whole)) << '"' << whole << '"';
    }
    // Each of these leaves something unread or reads no digit; "4\r" fails because the carriage
    // return ends the number.
    for (const char* partial : {"", "-", ".", "1,5", "1-2", "1.2.3", "3e", "abc", "12x", "4\r"}) {
        EXPECT_FALSE(readsEntirely(partial)) << '"' << partial << '"';
    }
}

}  // namespace
}  // namespace roccalc

namespace roccalc {
namespace {

// The exact fast paths (an integer of 53 bits and a power of ten up to
// 10^22; plain digits with a point read in one pass) give the bits of a
// correctly rounded reading: from_chars's.
TEST(ReadNumberFastPathTest, SameBitsAsFromChars) {
    // Each text has 1 to 20 digits with a point at any place, including the very start or end;
    // every other text also gets an exponent from -30 to 30.
    std::mt19937_64 random(3);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 20);
        std::string text;
        for (int k = 0; k < digits; ++k) {
            text += static_cast<char>('0' + random() % 10);
        }
        const auto point = static_cast<std::size_t>(random() % (text.size() + 1));
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(point), '.');
        if (i % 2 == 0) {
            const int exponent = static_cast<int>(random() % 61) - 30;
            text += 'e';
            text += std::to_string(exponent);
        }
        double expected = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(readNumber(text)),
                  std::bit_cast<std::uint64_t>(expected))
            << text;
    }
}

}  // namespace
}  // namespace roccalc
