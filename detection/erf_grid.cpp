#include "detection/erf_grid.h"

#include <cmath>
#include <limits>

#include "detection/erf_sum.h"

namespace roccalc {
namespace {

// Beyond x = 30 the term, e to about -900, underflows to 0 with room to
// spare, so the sums can no longer change.
constexpr double kSaturationPoint = 30.0;

// Points a growing grid adds before readers may see them.
constexpr std::size_t kPublishEvery = 4096;

}  // namespace

RunningSumGrid::RunningSumGrid(double step)
    : step_(step),
      inverseStep_(1.0 / step),
      capacity_(static_cast<std::size_t>(kSaturationPoint / step) + 16),
      entries_(new Entry[capacity_]) {}  // left unwritten: untouched pages cost nothing

RunningSumGrid::~RunningSumGrid() = default;

std::size_t RunningSumGrid::growPast(double u) const {
    std::size_t count = published_.load(std::memory_order_acquire);
    if (saturated_.load(std::memory_order_acquire) || (count > 0 && point(count - 1) > u)) {
        return count;
    }
    const std::lock_guard<std::mutex> lock(growing_);
    count = published_.load(std::memory_order_relaxed);
    double x = count == 0 ? 0.0 : point(count - 1) + step_;
    double s = count == 0 ? 0.0 : sum(count - 1);
    bool saturated = saturated_.load(std::memory_order_relaxed);
    while (!saturated && (count == 0 || point(count - 1) <= u) && count < capacity_) {
        const double term = erfTerm(x);
        s = term * step_ + s;
        entries_[count] = {x, s};
        ++count;
        saturated = term == 0.0 && x > kSaturationPoint;
        x = x + step_;
        if (count % kPublishEvery == 0 || saturated) {
            published_.store(count, std::memory_order_release);  // readers see the finished part
        }
    }
    saturated_.store(saturated, std::memory_order_release);
    published_.store(count, std::memory_order_release);
    return count;
}

double RunningSumGrid::sumUpTo(double u) const {
    if (!(u >= 0.0)) {
        return 0.0;  // erfSum sums nothing when 0 <= u fails
    }
    const std::size_t last = growPast(u) - 1;
    if (point(last) <= u) {
        return sum(last);  // saturated: every later term is 0
    }
    // x_k drifts from k * step by far less than a step, so the estimate is
    // off by at most one point either way.
    const double estimate = std::floor(u * inverseStep_);
    std::size_t k =
        estimate < static_cast<double>(last) ? static_cast<std::size_t>(estimate) : last;
    while (k < last && point(k + 1) <= u) {
        ++k;
    }
    while (point(k) > u) {
        --k;
    }
    return sum(k);
}

double RunningSumGrid::firstPointReaching(double target, double limit) const {
    const std::size_t count = growPast(limit);
    // A bisection without branches on the data (see searchThresholdFast).
    const Entry* base = entries_.get();
    for (std::size_t n = count; n > 1; n -= n / 2) {
        const Entry* middle = base + n / 2;
        base = middle->sum < target ? middle : base;
    }
    const std::size_t first =
        static_cast<std::size_t>(base - entries_.get()) + (base->sum < target ? 1 : 0);
    return first < count ? point(first) : std::numeric_limits<double>::infinity();
}

const RunningSumGrid& fineRunningSums() {
    static const RunningSumGrid grid(kFineStep);
    return grid;
}

const RunningSumGrid& coarseRunningSums() {
    static const RunningSumGrid grid(kCoarseStep);
    return grid;
}

double erfSumFast(double u, double step, double piValue) {
    static const RunningSumGrid& fineGrid = fineRunningSums();
    static const RunningSumGrid& coarseGrid = coarseRunningSums();
    double s = 0.0;
    if (step == kFineStep) {
        s = fineGrid.sumUpTo(u);
    } else if (step == kCoarseStep) {
        s = coarseGrid.sumUpTo(u);
    } else {
        return erfSum(u, step, piValue);
    }
    return (2.0 / std::sqrt(piValue)) * s;
}

}  // namespace roccalc
