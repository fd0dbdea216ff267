#include <gtest/gtest.h>

#include <string>

#include "text/box_text.h"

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

}  // namespace
}  // namespace roccalc
