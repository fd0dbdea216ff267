#include <gtest/gtest.h>

#include <string>

#include "text/quoted.h"

namespace roccalc {
namespace {

struct QuotedCase {
    std::string text;
    const char* shown;
};

TEST(QuotedTest, ShowsWhatWasGivenAndNothingThatActs) {
    for (const QuotedCase& c : {
             QuotedCase{"1,5", "\"1,5\""},
             QuotedCase{"a\"b\\", "\"a\\\"b\\\\\""},
             QuotedCase{"\r\n\t", "\"\\r\\n\\t\""},
             QuotedCase{std::string("1\0"
                                    "1",
                                    3),
                        "\"1\\x001\""},  // never \0 before a digit
             QuotedCase{"1\xE2\x80\xAE"
                        "5",
                        "\"1\\u{202E}5\""},  // right-to-left override
             QuotedCase{"\xEF\xBB\xBF"
                        "1",
                        "\"\\u{FEFF}1\""},
             QuotedCase{"\xE2\x80\x8B", "\"\\u{200B}\""},
             QuotedCase{"caf\xE9", "\"caf\\xE9\""},
             QuotedCase{"\xD9\xAB", "\"\xD9\xAB\""},
             QuotedCase{std::string(81, 'x'), nullptr},
         }) {
        // A null shown value marks the long case, whose expected text is built instead of written
        // out.
        if (c.shown == nullptr) {
            EXPECT_EQ(roccalc::quoted(c.text), "\"" + std::string(80, 'x') + "\"…");
        } else {
            EXPECT_EQ(roccalc::quoted(c.text), c.shown);
        }
    }
}

}  // namespace
}  // namespace roccalc
