#include <gtest/gtest.h>

#include <string>

#include "text/box_text.h"
#include "text/quoted.h"

namespace roccalc {
namespace {

// A box holds 32767 UTF-16 units, cut where the window's line edit cuts.
TEST(BoxTextTest, CutsWhereTheWindowsBoxCuts) {
    const std::string full(kBoxCapacity, '1');
    EXPECT_EQ(fitInBox(full), full);
    EXPECT_EQ(fitInBox(full + "5"), full);
    // A character beyond the BMP takes two units and is never split.
    const std::string emoji = "\xF0\x9F\x98\x80";
    EXPECT_EQ(fitInBox(std::string(kBoxCapacity - 1, '1') + emoji),
              std::string(kBoxCapacity - 1, '1'));
    EXPECT_EQ(fitInBox(std::string(kBoxCapacity - 2, '1') + emoji).size(), kBoxCapacity - 2 + 4);
    // A byte that is no UTF-8 is one unit, as the window shows U+FFFD.
    EXPECT_EQ(fitInBox(std::string(kBoxCapacity, '\xFF') + "1").size(), kBoxCapacity);
}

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
        if (c.shown == nullptr) {
            EXPECT_EQ(roccalc::quoted(c.text), "\"" + std::string(80, 'x') + "\"…");
        } else {
            EXPECT_EQ(roccalc::quoted(c.text), c.shown);
        }
    }
}

}  // namespace
}  // namespace roccalc
