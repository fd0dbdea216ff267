#include "detection/index_search.h"

#include <array>

#include "detection/erf_grid.h"

namespace roccalc {
namespace {

// d_0, d_512, d_1024, ... by the loop's repeated addition, up to the first
// point past the limit; then kIndexPointsWithinLimit.
constexpr double kIndexCheckpoints[] =
    {
#include "index_checkpoints.inc"

}  // namespace

IndexSearchResult
searchIndexLiteral(double q, double v, ErfSumFunction erf) {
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

IndexSearchResult searchIndexFast(double q, double v) {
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

}  // namespace roccalc
