/*
 * Distance and crossing tests between pixel points, segments, boxes and curves made of polyline
 * pieces. They are used to place texts clear of each other and of the curves. Both distanceToCurve
 * overloads return 0 at the first segment that touches the box or the given segment. Otherwise
 * they return the smallest gap found, or infinity for a curve with no points.
 */
#include "chart/layout_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace roccalc::chart {
namespace {

// The distance is 0 inside or on the box. Outside, the overshoot on each axis is combined: a point
// 3 left of and 4 above the box is 5 away.
double pointToBox(Pixel p, const Box& box) {
    const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
    const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom});
    return std::hypot(dx, dy);
}

}  // namespace

Box moved(Box box, double dx, double dy) {
    return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

Box grown(Box box, double by) {
    return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

bool overlapsNone(const Box& box, const std::vector<Box>& taken) {
    return std::none_of(taken.begin(), taken.end(),
                        [&](const Box& other) { return box.overlaps(other); });
}

double pointToSegment(Pixel p, Pixel a, Pixel b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    // Projects p onto the line through a and b and clamps the projection to the segment. A
    // zero-length segment measures to a.
    const double f =
        length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + f * dx), p.y - (a.y + f * dy));
}

// Whether the segment crosses the box: clipped to it (Liang and Barsky).
bool segmentMeetsBox(Pixel a, Pixel b, const Box& box) {
    // low and high bound the part of the segment, as a fraction from a to b, that lies inside the
    // box; each edge's test narrows them. A segment parallel to an edge and outside it fails at
    // once.
    double low = 0;
    double high = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    for (const auto& [p, q] : {std::pair{-dx, a.x - box.left},
                               {dx, box.right - a.x},
                               {-dy, a.y - box.top},
                               {dy, box.bottom - a.y}}) {
        if (p == 0) {
            if (q < 0) {
                return false;
            }
        } else if (p < 0) {
            low = std::max(low, q / p);
        } else {
            high = std::min(high, q / p);
        }
    }
    return low <= high;
}

bool segmentsMeet(Pixel a, Pixel b, Pixel c, Pixel d) {
    auto side = [](Pixel p, Pixel q, Pixel r) {
        const double cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        return (cross > 0) - (cross < 0);
    };
    // The segments cross properly when each one's ends lie on strictly opposite sides of the
    // other's line.
    const int abc = side(a, b, c);
    const int abd = side(a, b, d);
    const int cda = side(c, d, a);
    const int cdb = side(c, d, b);
    if (abc != abd && cda != cdb) {
        return true;
    }
    // Otherwise they meet only where an end lies on the other segment, which covers shared ends
    // and collinear overlaps.
    auto onSegment = [](Pixel p, Pixel q, Pixel r) {  // r on pq, given collinear
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return (abc == 0 && onSegment(a, b, c)) || (abd == 0 && onSegment(a, b, d)) ||
           (cda == 0 && onSegment(c, d, a)) || (cdb == 0 && onSegment(c, d, b));
}

double distanceToCurve(const Box& box, const std::vector<std::vector<Pixel>>& pieces) {
    double nearest = INFINITY;
    for (const std::vector<Pixel>& piece : pieces) {
        for (std::size_t k = 0; k < piece.size(); ++k) {
            const Pixel a = piece[k];
            // A one-point piece is tested as a zero-length segment, so its point still counts.
            const Pixel b = k + 1 < piece.size() ? piece[k + 1] : a;
            if (segmentMeetsBox(a, b, box)) {
                return 0;
            }
            // When a segment does not cross the box, the nearest gap lies at a segment end or a
            // box corner, so only those are measured.
            nearest = std::min({nearest, pointToBox(a, box), pointToBox(b, box)});
            for (const Pixel corner : {Pixel{box.left, box.top}, Pixel{box.right, box.top},
                                       Pixel{box.left, box.bottom}, Pixel{box.right, box.bottom}}) {
                nearest = std::min(nearest, pointToSegment(corner, a, b));
            }
        }
    }
    return nearest;
}

double distanceToCurve(Pixel from, Pixel to, const std::vector<std::vector<Pixel>>& pieces) {
    double nearest = INFINITY;
    for (const std::vector<Pixel>& piece : pieces) {
        for (std::size_t k = 0; k < piece.size(); ++k) {
            const Pixel a = piece[k];
            const Pixel b = k + 1 < piece.size() ? piece[k + 1] : a;
            if (segmentsMeet(from, to, a, b)) {
                return 0;
            }
            // For two segments that do not meet, the nearest gap lies at one of the four ends,
            // measured to the other segment.
            nearest = std::min({nearest, pointToSegment(a, from, to), pointToSegment(b, from, to),
                                pointToSegment(from, a, b), pointToSegment(to, a, b)});
        }
    }
    return nearest;
}

}  // namespace roccalc::chart
