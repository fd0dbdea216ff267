#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "chart/chart_data.h"

namespace roccalc::chart {

// The chart's colours and pens, shared by its painters.
struct Rgb {
    int red;
    int green;
    int blue;
};

inline constexpr std::array kFamilyColours{Rgb{0x1f, 0x77, 0xb4}, Rgb{0x2c, 0xa0, 0x2c},
                                           Rgb{0x94, 0x67, 0xbd}, Rgb{0xff, 0x7f, 0x0e},
                                           Rgb{0x8c, 0x56, 0x4b}, Rgb{0x17, 0xbe, 0xcf}};
inline constexpr Rgb kFoundColour{0x20, 0x20, 0x20};
inline constexpr Rgb kSetColour{0x60, 0x60, 0x60};
inline constexpr Rgb kPointColour{0xE0, 0x00, 0x00};
inline constexpr Rgb kKeptColour{0x10, 0x50, 0xB0};  // earlier searches' points
inline constexpr Rgb kGridColour{0xDD, 0xDD, 0xDD};

struct CurveStyle {
    Rgb colour;
    double width;  // in layout units
    bool dashed;
};

// The set curve is dashed and thinner than the family, so a family line of
// the same d shows through its gaps.
constexpr CurveStyle curveStyle(CurveKind kind, std::size_t familyIndex) {
    switch (kind) {
        case CurveKind::Family:
            return {kFamilyColours[familyIndex % kFamilyColours.size()], 1.0, false};
        case CurveKind::Found:
            return {kFoundColour, 2.5, false};
        case CurveKind::Set:
            return {kSetColour, 1.4, true};
    }
    return {kFoundColour, 1.0, false};
}

// Each curve's style by its index in the chart: its key entry takes it too.
inline std::vector<CurveStyle> curveStyles(const std::vector<Curve>& curves) {
    std::vector<CurveStyle> styles;
    std::size_t familyIndex = 0;
    for (const Curve& curve : curves) {
        styles.push_back(curveStyle(curve.kind, familyIndex));
        familyIndex += curve.kind == CurveKind::Family ? 1 : 0;
    }
    return styles;
}

// Each curve's colour by its index in the chart: its labels take it too.
inline std::vector<Rgb> curveColours(const std::vector<Curve>& curves) {
    std::vector<Rgb> colours;
    for (const CurveStyle& style : curveStyles(curves)) {
        colours.push_back(style.colour);
    }
    return colours;
}

// The half length of a curve's line in the key, in parts of the text's
// size: within the symbol's width.
inline constexpr double kKeyLineHalf = 0.8;

}  // namespace roccalc::chart
