/*
 * Compares the conversions in the portable namespace with the standard ones on the same doubles.
 * It covers shortest text, shortest scientific text, fixed digits, and reading a decimal back into
 * bits, including whether that reading is out of range. sampleValues builds the set again for each
 * test. Each string helper turns a writer's returned length into a string, so its 40-character
 * buffer must hold the longest shortest form.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/double_chars.h"

// The portable conversions serve the WebAssembly build; here, where the
// standard ones exist, both must give the same text and the same bits.
namespace roccalc {
namespace {

std::string shortest(double value) {
    std::array<char, 40> buffer;
    return {buffer.data(), writeShortest(buffer, value)};
}
std::string portableShortest(double value) {
    std::array<char, 40> buffer;
    return {buffer.data(), portable::writeShortest(buffer, value)};
}
std::string scientific(double value) {
    std::array<char, 40> buffer;
    return {buffer.data(), writeShortestScientific(buffer, value)};
}
std::string portableScientific(double value) {
    std::array<char, 40> buffer;
    return {buffer.data(), portable::writeShortestScientific(buffer, value)};
}

// Random bit patterns cover every exponent; powers of two and their
// neighbours are where the shortest digits are hardest to find.
std::vector<double> sampleValues() {
    // Fixed values include both zeros, 1e23 (which has no exact double), the smallest subnormal,
    // the largest finite and the smallest normal double, and both infinities.
    std::vector<double> values{0.0,
                               -0.0,
                               1.0,
                               0.1,
                               13.0312,
                               1e-5,
                               1e22,
                               1e23,
                               5e-324,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
    // Every power of two from 2^-1074 to 2^1023 is taken with its neighbours toward zero and away
    // from it: 2098 exponents, giving 6294 values.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        values.push_back(power);
        values.push_back(std::nextafter(power, 0.0));
        values.push_back(std::nextafter(power, 2 * power));
    }
    std::mt19937_64 random(20261212);
    // Random bit patterns fill the set up to 50000 values. Infinities and NaNs are skipped, so
    // only the fixed list contributes infinities.
    while (values.size() < 50000) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

TEST(DoubleCharsTest, PortableShortestTextsEqualTheStandardOnes) {
    for (const double value : sampleValues()) {
        ASSERT_EQ(portableShortest(value), shortest(value)) << std::hexfloat << value;
        ASSERT_EQ(portableScientific(value), scientific(value)) << std::hexfloat << value;
    }
}

TEST(DoubleCharsTest, PortableReadingGivesTheStandardBits) {
    for (const double value : sampleValues()) {
        // The reader is given no sign, so only positive finite values are read; both zeros are
        // skipped as well.
        if (!std::isfinite(value) || value <= 0) {
            continue;
        }
        // The reader's form: digits and an exponent, no point, no sign.
        const std::string sci = scientific(value);
        // Example: for 1.5 times 10^3, the mantissa 1.5 loses its point and becomes 15, and the
        // exponent drops by one per digit after the point, giving 15e2. A single-digit mantissa
        // keeps its exponent, giving for example 1e0.
        const std::size_t e = sci.find('e');
        std::string text = sci.substr(0, e);
        text.erase(1, text.size() > 1 ? 1 : 0);
        const int exponent = std::stoi(sci.substr(e + 1));
        text += 'e' + std::to_string(exponent - static_cast<int>(text.size() - 1));
        const DecimalReading standard = readDecimal(text);
        const DecimalReading mine = portable::readDecimal(text);
        // The comparison uses bits, so the two readings must be the very same double.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(mine.value),
                  std::bit_cast<std::uint64_t>(standard.value))
            << text;
        ASSERT_FALSE(standard.outOfRange) << text;
        ASSERT_FALSE(mine.outOfRange) << text;
    }
}

TEST(DoubleCharsTest, ReadingOutOfRangeAgrees) {
    struct Case {
        const char* text;
        bool outOfRange;
    };
    // 2e-324 is below half the smallest subnormal, so it rounds to zero and is out of range, while
    // 3e-324 rounds up to that subnormal. The two 17-digit texts fall on either side of the point
    // past which the largest double rounds to infinity.
    for (const Case& c :
         {Case{"1e400", true}, Case{"1e-400", true}, Case{"2e-324", true}, Case{"3e-324", false},
          Case{"17976931348623157e292", false}, Case{"17976931348623159e292", true}}) {
        EXPECT_EQ(readDecimal(c.text).outOfRange, c.outOfRange) << c.text;
        EXPECT_EQ(portable::readDecimal(c.text).outOfRange, c.outOfRange) << c.text;
        // The values must agree even when the reading is out of range.
        EXPECT_EQ(portable::readDecimal(c.text).value, readDecimal(c.text).value) << c.text;
    }
}

TEST(DoubleCharsTest, PortableFixedDigitsEqualTheStandardOnes) {
    // 1600 characters hold 1100 fractional digits plus the 309 integer digits of the largest
    // double.
    std::vector<char> standard(1600);
    std::vector<char> mine(1600);
    const std::vector<double> values = sampleValues();
    // Every 37th sample value is used, to keep the test short.
    for (std::size_t i = 0; i < values.size(); i += 37) {
        const double value = std::fabs(values[i]);
        if (!std::isfinite(value)) {
            continue;
        }
        int exponent = 0;
        // With the value equal to m times 2^exponent and m in [0.5, 1), it has at most 53 -
        // exponent fractional bits, so that many decimal digits write it exactly. For example, 1.0
        // gives exponent 1 and 52 digits. The clamp keeps between 3 and 1100 digits, and 1100
        // still covers the 1074 digits of 2^-1074.
        std::frexp(value, &exponent);
        // As many digits as the exact value has, up to the buffer's 1100.
        const int digits = std::clamp(53 - exponent, 3, 1100);
        // The lengths are compared first, so a length mismatch is reported before the texts are
        // compared.
        const std::size_t length = writeFixed(standard, value, digits);
        ASSERT_EQ(portable::writeFixed(mine, value, digits), length) << std::hexfloat << value;
        ASSERT_EQ(std::string(mine.data(), length), std::string(standard.data(), length));
    }
}

}  // namespace
}  // namespace roccalc
