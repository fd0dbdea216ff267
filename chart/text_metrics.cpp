#include "chart/text_metrics.h"

#include <algorithm>
#include <array>

namespace roccalc::chart {
namespace {

// Advance widths of ASCII 32 to 126 in thousandths of an em, regular and
// bold (the Arial metrics that Liberation Sans keeps).
// clang-format off
constexpr std::array<short, 95> kRegular{
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space-/
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556,                                // 0-9
    278, 278, 584, 584, 584, 556, 1015,                                              // :-@
    667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833,                 // A-M
    722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611,                 // N-Z
    278, 278, 278, 469, 556, 333,                                                    // [-`
    556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833,                 // a-m
    556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500,                 // n-z
    334, 260, 334, 584};                                                             // {-~
constexpr std::array<short, 95> kBold{
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556,
    333, 333, 584, 584, 584, 611, 975,
    722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833,
    722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611,
    333, 278, 333, 584, 556, 333,
    556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889,
    611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500,
    389, 280, 389, 584};
// clang-format on

// Hinting rounds each advance to whole pixels.
constexpr double kHintingPerCharacter = 0.6;

}  // namespace

double textWidth(std::string_view utf8, double pixels) {
    double width = 0.0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // a continuation byte: its character is counted once
        }
        double em = 1.0;
        if (byte >= 32 && byte <= 126) {
            em = std::max(kRegular[byte - 32], kBold[byte - 32]) / 1000.0;
        }
        width += em * pixels + kHintingPerCharacter;
    }
    return width;
}

}  // namespace roccalc::chart
