#include "detection/index_search.h"

#include <array>
#include <atomic>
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

IndexSearchResult searchIndexByCheckpoints(double q, double v) {
    auto exceeds = [&](double d) {
        return detectionPercent(q, d, kCoarseStep, erfSumFast).percent > v;
    };
    // The first checkpoint within the limit that exceeds v, if any: the
    // answer lies in the stretch that ends there (or after the last one).
    constexpr std::size_t kWithin = (kIndexPointsWithinLimit - 1) / kIndexCheckpointSpacing + 1;
    std::size_t low = 0;
    std::size_t high = kWithin;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (exceeds(kIndexCheckpoints[mid])) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    // Grid indices: points from `first` (a checkpoint known not to exceed,
    // or point 0) up to `last`, the first one known to exceed or past the
    // limit.
    std::size_t first = 0;
    std::size_t last = 0;
    if (high == 0) {
        first = 0;
        last = 0;  // point 0 exceeds
    } else {
        first = (high - 1) * kIndexCheckpointSpacing;
        last = high < kWithin ? high * kIndexCheckpointSpacing : kIndexPointsWithinLimit;
    }
    std::array<double, kIndexCheckpointSpacing + 1> stretch;
    double d = kIndexCheckpoints[first / kIndexCheckpointSpacing];
    for (std::size_t k = first; k <= last; ++k) {
        stretch[k - first] = d;
        d = kIndexStep + d;
    }
    // Within the stretch: the first point that exceeds, or `last`.
    std::size_t lo = first;
    std::size_t hi = last;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (exceeds(stretch[mid - first])) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    // The loop's last evaluation: at the stop point, or at the last point
    // within the limit when the search runs out.
    const bool ranOut = hi == kIndexPointsWithinLimit;
    const double lastEvaluated = ranOut ? stretch[hi - 1 - first] : stretch[hi - first];
    return {stretch[hi - first], detectionPercent(q, lastEvaluated, kCoarseStep, erfSumFast)};
}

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

IndexSearchResult searchIndexOnWholeGrid(double q, double v) {
    const std::vector<double>& grid = wholeIndexGrid();
    const std::size_t pastLimit = grid.size() - 1;
    auto exceeds = [&](std::size_t k) {
        return detectionPercent(q, grid[k], kCoarseStep, erfSumFast).percent > v;
    };
    std::size_t low = 0;
    std::size_t high = pastLimit;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (exceeds(mid)) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    const std::size_t lastEvaluated = high < pastLimit ? high : pastLimit - 1;
    return {grid[high], detectionPercent(q, grid[lastEvaluated], kCoarseStep, erfSumFast)};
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
