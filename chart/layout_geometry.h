#pragma once

#include <vector>

#include "chart/chart_layout.h"

// Boxes, points and segments in pixels, for placing the chart's texts.
namespace roccalc::chart {

Box moved(Box box, double dx, double dy);
Box grown(Box box, double by);
// Whether the box overlaps none of those taken.
bool overlapsNone(const Box& box, const std::vector<Box>& taken);

double pointToSegment(Pixel p, Pixel a, Pixel b);
// Whether the segment crosses the box.
bool segmentMeetsBox(Pixel a, Pixel b, const Box& box);
// Whether two segments cross or touch.
bool segmentsMeet(Pixel a, Pixel b, Pixel c, Pixel d);

}  // namespace roccalc::chart
