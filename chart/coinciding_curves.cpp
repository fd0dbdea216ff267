/*
 * Finds curves whose pixel lines lie on top of each other and keeps the earlier one in the given
 * order, clearing the later one's pieces and naming both in the earlier one's legend. Two curves
 * count as one only when every point of each lies within a pixel of the other's line, so a short
 * curve on part of a long one is not joined.
 */
#include "chart/coinciding_curves.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "chart/layout_geometry.h"

namespace roccalc::chart {
namespace {

// Whether every point of `these` lies within `reach` of the line `those`.
bool liesWithin(const std::vector<std::vector<Pixel>>& these,
                const std::vector<std::vector<Pixel>>& those, double reach) {
    for (const std::vector<Pixel>& piece : these) {
        for (const Pixel p : piece) {
            double nearest = INFINITY;
            for (const std::vector<Pixel>& other : those) {
                // k + 1 is clamped to the last index, so the last point pairs with itself and a
                // one-point piece still gives a distance. Only the points of `these` are checked,
                // not the line between them.
                for (std::size_t k = 0; k < other.size(); ++k) {
                    nearest = std::min(
                        nearest,
                        pointToSegment(p, other[k], other[std::min(k + 1, other.size() - 1)]));
                }
            }
            if (nearest > reach) {
                return false;
            }
        }
    }
    return true;
}

// "d = 13.0312 / 13": a name both share is said once.
std::string joinedLegend(const std::string& first, const std::string& second) {
    // For "S/N = 3" and "p(D) = 50" the prefixes differ, so the whole second name is kept: "S/N =
    // 3 / p(D) = 50".
    const std::size_t equals = second.find("= ");
    const bool shared =
        equals != std::string::npos && first.compare(0, equals + 2, second, 0, equals + 2) == 0;
    return first + " / " + (shared ? second.substr(equals + 2) : second);
}

}  // namespace

std::vector<std::string> joinCoincidingCurves(
    const ChartData& chart, const std::vector<int>& order,
    std::vector<std::vector<std::vector<Pixel>>>& curves) {
    // Legends are indexed by chart curve, including curves not in `order`.
    std::vector<std::string> legends;
    for (const Curve& curve : chart.curves) {
        legends.push_back(curve.legend);
    }
    for (std::size_t a = 0; a < order.size(); ++a) {
        const auto first = static_cast<std::size_t>(order[a]);
        // A curve already joined into an earlier one is skipped, so later curves join only a curve
        // still drawn; one curve may take several, its legend growing "a / b / c".
        if (curves[first].empty()) {
            continue;
        }
        for (std::size_t b = a + 1; b < order.size(); ++b) {
            const auto second = static_cast<std::size_t>(order[b]);
            if (!curves[second].empty() && liesWithin(curves[second], curves[first], 1.0) &&
                liesWithin(curves[first], curves[second], 1.0)) {
                legends[first] = joinedLegend(legends[first], legends[second]);
                curves[second].clear();
            }
        }
    }
    return legends;
}

}  // namespace roccalc::chart
