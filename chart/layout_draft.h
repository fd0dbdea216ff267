#pragma once

#include <string>
#include <vector>

#include "chart/chart_layout.h"

// The pieces that the phases of layoutChart share; not for the painters.
namespace roccalc::chart {

// Sizes in parts of the tick text's pixel size t.
inline constexpr double kTickShare = 0.012;  // t is 1.2 % of the shorter side
inline constexpr double kTitleScale = 1.25;
inline constexpr double kAxisTitleScale = 1.1;
inline constexpr double kPad = 0.6;        // around the picture's edge
inline constexpr double kGap = 0.4;        // between a text and what it names
inline constexpr double kLine = 1.3;       // a line of text, in its own size
inline constexpr double kKeySymbol = 1.8;  // the width a key's symbol takes

// A text at its anchor, with the box it may fill.
PlacedText makeText(TextRole role, std::string text, Pixel at, Anchor anchor, double pixels,
                    bool bold = false, bool vertical = false);

// A curve as the chart names it: its index in ChartData::curves, and its
// legend (naming too the curves drawn with it).
struct CurveName {
    int curve;
    std::string legend;
};

// A layout being made: every text placed joins what a later one must not
// overlap.
struct LayoutDraft {
    ChartLayout layout;
    std::vector<Box> taken;

    void place(PlacedText text);
};

}  // namespace roccalc::chart
