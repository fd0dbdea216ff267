#include "detection/index_search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <vector>

#include "detection/erf_grid.h"

namespace roccalc {
namespace {

// kIndexCheckpoints: d_0, d_512, d_1024, ... by the loop's repeated
// addition, up to the first point past the limit; kIndexPointsWithinLimit.
#include "index_checkpoints.inc"

}  // namespace

IndexSearchResult searchIndexLiteral(double q, double v, ErfSumFunction erf) {
    double d = 0.0;
    DetectionValue last{};
    while (d <= kIndexLimit) {
        last = detectionPercent(q, d, kCoarseStep, erf);
        if (last.percent > v) {
            break;
        }
        d = kIndexStep + d;
    }
    return {d, last};
}

namespace {

// Whether the p(D) at a grid point is still not above v: true on a first
// stretch of the grid, false after it (p(D) never falls along it).
struct NotAbove {
    double q;
    double v;
    bool operator()(double d) const {
        return !(detectionPercent(q, d, kCoarseStep, erfSumFast).percent > v);
    }
};

// The search's result when it stops at points[stop] (points[stop] being
// the first one past the limit when it ran out): that d, and the loop's
// last evaluation, at the stop point or at the last point within the limit.
IndexSearchResult stopAt(double q, const double* points, std::size_t stop, bool ranOut) {
    const double lastEvaluated = ranOut ? points[stop - 1] : points[stop];
    return {points[stop], detectionPercent(q, lastEvaluated, kCoarseStep, erfSumFast)};
}

}  // namespace

IndexSearchResult searchIndexByCheckpoints(double q, double v) {
    const NotAbove notAbove{q, v};
    // The first checkpoint within the limit whose p(D) is above v, if any:
    // the answer lies in the stretch that ends there (or after the last one).
    constexpr std::size_t kWithin = (kIndexPointsWithinLimit - 1) / kIndexCheckpointSpacing + 1;
    const auto high = static_cast<std::size_t>(
        std::partition_point(kIndexCheckpoints, kIndexCheckpoints + kWithin, notAbove) -
        kIndexCheckpoints);
    // Grid indices: points from `first` (a checkpoint known not to be
    // above, or point 0) up to `last`, the first one known to be above or
    // past the limit.
    const std::size_t first = high == 0 ? 0 : (high - 1) * kIndexCheckpointSpacing;
    const std::size_t last = high == 0        ? 0
                             : high < kWithin ? high * kIndexCheckpointSpacing
                                              : kIndexPointsWithinLimit;
    std::array<double, kIndexCheckpointSpacing + 1> stretch;
    double d = kIndexCheckpoints[first / kIndexCheckpointSpacing];
    for (std::size_t k = first; k <= last; ++k) {
        stretch[k - first] = d;
        d = kIndexStep + d;
    }
    const auto stop = static_cast<std::size_t>(
        std::partition_point(stretch.begin(), stretch.begin() + (last - first), notAbove) -
        stretch.begin());
    return stopAt(q, stretch.data(), stop, first + stop == kIndexPointsWithinLimit);
}

namespace {

const std::vector<double>& wholeIndexGrid() {
    // Built once, on first use; immutable afterwards (a function-local
    // static is initialised once even with several threads).
    static const std::vector<double> grid = [] {
        std::vector<double> points;
        points.reserve(kIndexPointsWithinLimit + 1);
        double d = 0.0;
        while (d <= kIndexLimit) {
            points.push_back(d);
            d = kIndexStep + d;
        }
        points.push_back(d);
        return points;
    }();
    return grid;
}

// Where the first point above v should lie, from the coarse sums inverted:
// p(D) = 50 (1 -+ c S(u)) with u = |q - sqrt(d)| / sqrt(2) and S the
// running sum up to u. Only a starting point: rounding may put it a point
// or two off, which the search then walks.
double guessIndex(double q, double v) {
    const double c = 2.0 / std::sqrt(kPiDetection);
    const double sqrtTwo = std::sqrt(2.0);
    const double reach = (std::sqrt(kIndexLimit) + q) / sqrtTwo;  // the largest u asked
    const RunningSumGrid& sums = coarseRunningSums();
    double root = 0.0;  // sqrt(d) where the p(D) first exceeds v
    if (v >= 50.0) {
        // Past the threshold (sqrt(d) > q): u must reach the point where
        // 1 + c S(u) first exceeds v / 50.
        root = q + sqrtTwo * sums.firstPointReaching((v / 50.0 - 1.0) / c, reach);
    } else {
        // Before it: u must fall below the point where 1 - c S(u) stops
        // exceeding v / 50.
        root = std::max(q - sqrtTwo * sums.firstPointReaching((1.0 - v / 50.0) / c, reach), 0.0);
    }
    return root * root / kIndexStep;
}

}  // namespace

IndexSearchResult searchIndexOnWholeGrid(double q, double v) {
    const std::vector<double>& grid = wholeIndexGrid();
    const std::size_t pastLimit = grid.size() - 1;
    const NotAbove notAbove{q, v};
    const double guess = guessIndex(q, v);
    const std::size_t start =
        guess < static_cast<double>(pastLimit) ? static_cast<std::size_t>(guess) : pastLimit;
    // Gallop from the guess to a stretch [low, high] that holds the stop:
    // every point before low is not above v, and high is above v or the
    // first point past the limit. Then bisect that stretch.
    std::size_t low = 0;
    std::size_t high = pastLimit;
    if (start < pastLimit && notAbove(grid[start])) {
        low = start + 1;
        for (std::size_t step = 1;; step *= 2) {
            high = std::min(start + step, pastLimit);
            if (high == pastLimit || !notAbove(grid[high])) {
                break;
            }
            low = high + 1;
        }
    } else {
        high = start;
        for (std::size_t step = 1;; step *= 2) {
            if (step > start) {
                low = 0;
                break;
            }
            if (notAbove(grid[start - step])) {
                low = start - step + 1;
                break;
            }
            high = start - step;
        }
    }
    const auto stop = static_cast<std::size_t>(
        std::partition_point(grid.begin() + static_cast<std::ptrdiff_t>(low),
                             grid.begin() + static_cast<std::ptrdiff_t>(high), notAbove) -
        grid.begin());
    return stopAt(q, grid.data(), stop, stop == pastLimit);
}

IndexSearchResult searchIndexFast(double q, double v) {
    // A few searches (a window, a flags run) add up one stretch each; a
    // process that searches many times (a batch) builds the whole grid once
    // and looks its points up.
    constexpr int kSearchesBeforeWholeGrid = 16;
    static std::atomic<int> searches{0};
    if (searches.load(std::memory_order_relaxed) < kSearchesBeforeWholeGrid) {
        searches.fetch_add(1, std::memory_order_relaxed);
        return searchIndexByCheckpoints(q, v);
    }
    return searchIndexOnWholeGrid(q, v);
}

}  // namespace roccalc
