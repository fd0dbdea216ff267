#include "layout/window_split.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace roccalc::layout {
namespace {

// The form's extent at 96 dpi: the sections, the picture and the corner
// caption, as the window measures it.
constexpr int kFormWidth = 1005;
constexpr int kFormHeight = 690;

// A maximized window's client area on common screens and scales, and where
// its chart stands: beside the whole form where that leaves a readable
// chart, below it in a tall window, else beside a part of the form (which
// scrolls) with a chart of a readable shape.
TEST(WindowSplitTest, TheChartIsNeverAStrip) {
    struct Case {
        const char* screen;
        int width, height;
        bool beside;
        int formPane;
    };
    const Case cases[] = {
        {"1920x1080", 1920, 1050, true, kFormWidth},
        {"2560x1440", 2560, 1410, true, kFormWidth},
        {"1366x768", 1366, 738, true, 923},
        {"1024x600", 1024, 570, true, 682},
        {"1920x1080 at scale 1.5", 1280, 690, true, 866},
        {"1920x1080 at scale 2", 960, 510, true, 640},
        {"2560x1440 at scale 2", 1280, 690, true, 866},
        {"a portrait screen", 800, 1250, false, kFormHeight},
    };
    for (const Case& c : cases) {
        const WindowSplit split = splitWindow(c.width, c.height, kFormWidth, kFormHeight);
        EXPECT_EQ(split.chartBeside, c.beside) << c.screen;
        EXPECT_EQ(split.formPane, c.formPane) << c.screen;
        const double chartWidth = split.chartBeside ? c.width - split.formPane : c.width;
        const double chartHeight = split.chartBeside ? c.height : c.height - split.formPane;
        EXPECT_GE(chartWidth / chartHeight, kNarrowestChart) << c.screen;
        EXPECT_LE(chartWidth / chartHeight, kWidestChart) << c.screen;
    }
}

// A window too small for a readable chart (the restored window, 312 ×
// 213) shows the form's top left, the chart panel a strip under it with
// its tabs and the button that gives it the whole window; never a
// negative share.
TEST(WindowSplitTest, ATinyWindowShowsTheFormAndAStripOfTheChart) {
    for (const auto& [width, height] :
         {std::pair{312, 213}, {1366, 300}, {470, 800}, {100, 100}, {0, 0}}) {
        const WindowSplit split = splitWindow(width, height, kFormWidth, kFormHeight);
        EXPECT_FALSE(split.chartBeside) << width << 'x' << height;
        EXPECT_EQ(split.formPane, std::max(0, height - kChartStrip)) << width << 'x' << height;
    }
}

}  // namespace
}  // namespace roccalc::layout
