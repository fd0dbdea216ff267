// The JSON writer against Qt's own, which wrote the replay lines before:
// the same bytes for numbers of every size and for any string of bytes.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QString>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>

#include "runs/json_text.h"
#include "text/number_text.h"

namespace roccalc::runs {
namespace {

// QJsonDocument holds an object or an array, so the value is wrapped as {"x":value}; mid(5, size −
// 6) drops the five leading bytes {"x": and the closing brace.
std::string byQt(const QJsonValue& value) {
    const QByteArray json = QJsonDocument(QJsonObject{{"x", value}}).toJson(QJsonDocument::Compact);
    return json.mid(5, json.size() - 6).toStdString();  // {"x":...}
}

// Appends to an empty string, so the result is exactly what appendJsonNumber writes.
std::string number(double value) {
    std::string out;
    appendJsonNumber(out, value);
    return out;
}

std::string string(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

// The fixed values include zero of both signs, powers of ten from 1e-5 to 1e21, large integers,
// the smallest subnormal, the largest double, and both non-finite kinds.
TEST(JsonTextTest, NumbersAsQtWritesThem) {
    std::vector<double> values{0.0,
                               -0.0,
                               4.0,
                               1e-5,
                               1e-4,
                               0.001,
                               0.00012,
                               1e15,
                               1e16,
                               1.5e16,
                               9007199254740992.0,
                               9007199254740994.0,
                               1e21,
                               1e-300,
                               5e-324,
                               2.3299999999999943,
                               37.20805854354945,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    // A fixed seed makes every run try the same values.
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        // Raw random bits read as a double reach every exponent, including subnormals, infinities
        // and NaNs.
        const double value = std::bit_cast<double>(random());
        values.push_back(value);
        // And values the calculator holds: percent, q, d with many digits.
        values.push_back(std::uniform_real_distribution<double>(-5, 105)(random));
        // Rounds to four decimals unless the value is already whole, giving numbers shaped like
        // those the calculator holds.
        values.push_back(std::round(value) == value ? value : std::round(value * 1e4) / 1e4);
    }
    for (const double value : values) {
        // A non-finite value is compared with a null QJsonValue, so the writer must produce what
        // Qt writes for null.
        const QJsonValue qt = std::isfinite(value) ? QJsonValue(value) : QJsonValue();
        // hexfloat prints the exact bits of a failing value.
        ASSERT_EQ(number(value), byQt(qt)) << std::hexfloat << value;
    }
}

// Messages write numbers as QString::number did, without Qt, so that the
// replay door built for the browser says the same.
TEST(JsonTextTest, MessageNumbersAsQStringWritesThem) {
    // Includes halfway values at the sixth significant digit, such as 99.99995, where the
    // direction of rounding decides the text.
    std::vector<double> values{0.0,
                               -0.0,
                               1e6,
                               123456.5,
                               13114.25,
                               0.5,
                               1e-5,
                               0.0001,
                               99.99995,
                               9.999995,
                               1e21,
                               12345678901234567890.0,
                               5e-324,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(12);
    for (int i = 0; i < 30000; ++i) {
        const double value = std::bit_cast<double>(random());
        // Random non-finite values are skipped here; only the two infinities in the list above are
        // tried.
        if (std::isfinite(value)) {
            values.push_back(value);
        }
        // Exact ties at the sixth digit, and numbers as typed into boxes.
        values.push_back(std::ldexp(static_cast<double>(random() % 10000000), -3));
        // Values with up to five decimals, like numbers typed into boxes.
        values.push_back(
            std::round(std::uniform_real_distribution<double>(-1e4, 1e4)(random) * 1e5) / 1e5);
    }
    for (const double value : values) {
        // Both forms are checked for each value: six significant digits, and the shortest text
        // that reads back as the same double.
        ASSERT_EQ(significantNumber(value, 6), QString::number(value, 'g', 6).toStdString())
            << std::hexfloat << value;
        ASSERT_EQ(shortestGeneral(value),
                  QString::number(value, 'g', QLocale::FloatingPointShortest).toStdString())
            << std::hexfloat << value;
    }
}

TEST(JsonTextTest, StringsAsQtWritesThem) {
    std::vector<std::string> texts{"",
                                   "2.33",
                                   "a\"b\\c",
                                   std::string("\0\x01\x1f\x7f", 4),
                                   "\b\f\n\r\t/",
                                   "\xE2\x80\xA8",
                                   "\xFF\xC3",
                                   "\xE2\x80",
                                   "\xED\xA0\x80",
                                   "\xF4\x90\x80\x80",
                                   "\xC0\xAF",
                                   "\xD9\xAB"};
    std::mt19937_64 random(12);
    for (int i = 0; i < 20000; ++i) {
        // Strings of 0 to 11 bytes.
        std::string text(random() % 12, '\0');
        for (char& c : text) {
            // About one byte in four is forced into 0x80–0xFF and the rest may be any byte, so
            // multi-byte sequences, whole and broken, occur often.
            c = static_cast<char>(random() % 4 == 0 ? 0x80 + random() % 0x80 : random() % 0x100);
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        // The explicit size keeps NUL bytes. The writer must match what Qt makes of each string
        // after fromUtf8, whatever bytes it holds.
        const QString qt = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        ASSERT_EQ(string(text), byQt(qt)) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace roccalc::runs
