#pragma once

namespace roccalc::layout {

// How the window shares its room between the calculator's form and the
// chart panel, which stand on either side of a splitter.
struct WindowSplit {
    bool chartBeside = true;  // right of the form; else below it
    int formPane = 0;         // the form's share along the split, in pixels
};

// The chart's least readable size and its shapes: never a strip.
inline constexpr int kLeastChartSide = 320;
inline constexpr double kNarrowestChart = 0.6;  // width / height
inline constexpr double kWidestChart = 1.7;
// The shape aimed at where the whole form cannot stand beside the chart:
// the narrowest readable one, so that most of the form stays in view.
inline constexpr double kAimedChart = 0.6;

// Where no readable chart fits beside the form's least share, the chart
// panel keeps a strip this high under the form: its tabs and its button
// that gives it the whole window.
inline constexpr int kChartStrip = 72;

// The split for a window of `width` × `height` whose form needs
// `formWidth` × `formHeight`: the whole form beside the chart, or above it,
// where the chart left over is readable; else the chart beside a part of
// the form (which scrolls), as wide as a readable shape asks and never
// wider than the window less a strip of the form. The user moves the
// splitter from there.
WindowSplit splitWindow(int width, int height, int formWidth, int formHeight);

}  // namespace roccalc::layout
