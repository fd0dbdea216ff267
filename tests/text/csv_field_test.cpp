/*
 * Checks appendCsvField, which appends one field to a CSV line and quotes it only where its text
 * needs quotes. It also checks numbersNeedNoQuotes, which says whether numbers written with a
 * given decimal separator never need them. The second test backs that answer by writing random
 * numbers through formatPattern and shortestNumber, and it requires each number to be appended
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "text/csv_field.h"
#include "text/number_text.h"
#include "text/result_pattern.h"

namespace roccalc {
namespace {

TEST(CsvFieldTest, QuotesOnlyWhereItMust) {
    struct Case {
        std::string_view field;
        std::string_view written;
    };
    // A field is quoted when it holds a comma, a double quote (which is then doubled), a line feed
    // or a carriage return, or when it starts with a byte-order mark. A mark after the first byte
    // leaves the field bare.
    for (const Case& c : {Case{"12.5", "12.5"}, Case{"", ""}, Case{"1,5", "\"1,5\""},
                          Case{"say \"hi\"", "\"say \"\"hi\"\"\""}, Case{"a\nb", "\"a\nb\""},
                          Case{"a\rb", "\"a\rb\""},
                          Case{"\xEF\xBB\xBF"
                               "1",
                               "\"\xEF\xBB\xBF"
                               "1\""},
                          Case{"1\xEF\xBB\xBF", "1\xEF\xBB\xBF"}}) {
        // The "x," prefix shows that the field is appended, not written over what is there.
        std::string out = "x,";
        appendCsvField(out, c.field);
        EXPECT_EQ(out, "x," + std::string(c.written)) << c.field;
    }
}

// Where a separator lets numbers go unquoted, every number written with it,
// by a pattern or in shortest form, is a field as it stands.
TEST(CsvFieldTest, NumbersWithAPlainSeparatorNeedNoQuotes) {
    struct Case {
        std::string_view separator;
        bool plain;
    };
    // The fixed seed gives the same values on each run. Dividing by 10^0 through 10^7 spreads
    // their magnitudes.
    std::mt19937_64 random(9);
    for (const Case& c : {Case{".", true}, Case{";", true}, Case{"dec", true}, Case{",", false},
                          Case{"\"", false}, Case{"\xC2\xB7", false}, Case{"\n", false}}) {
        EXPECT_EQ(numbersNeedNoQuotes(c.separator), c.plain) << c.separator;
        if (!c.plain) {
            continue;
        }
        for (int i = 0; i < 2000; ++i) {
            const double value = std::uniform_real_distribution<double>(-1e3, 1e3)(random) /
                                 std::pow(10.0, static_cast<double>(random() % 8));
            for (const std::string& text : {formatPattern(value, kPatternPercent, c.separator),
                                            formatPattern(value, kPatternFourDecimals, c.separator),
                                            shortestNumber(value, c.separator)}) {
                std::string out;
                appendCsvField(out, text);
                ASSERT_EQ(out, text);
            }
        }
    }
}

}  // namespace
}  // namespace roccalc
