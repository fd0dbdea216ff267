#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "chart/chart_layout.h"

namespace roccalc::chart {

// Where a curve's label may stand, the best first: at the curve's end,
// where the line leaves the frame; else along the line inside the frame;
// else further from its end, tied to it by a leader.
struct LabelPlaces {
    static constexpr std::size_t kAtEnd = 9;  // the first places, at the end
    std::vector<PlacedText> labels;
    std::size_t alongEnd = kAtEnd;  // the places along the line come before this

    bool along(std::size_t k) const { return k >= kAtEnd && k < alongEnd; }
};

// The places for the label `legend` of a curve of these pieces in pixels;
// `area` is the picture's.
LabelPlaces labelPlaces(const std::vector<std::vector<Pixel>>& pieces, const std::string& legend,
                        bool bold, const Box& frame, const Box& area, double t);

}  // namespace roccalc::chart
