#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>

namespace roccalc {

// The running sums of erfTerm over the grid of one step. Because erfSum is a
// running sum over a grid that does not depend on u, its value for any u is
// the running sum up to the last grid point not above u: keeping the points
// (by the same repeated addition) and the sums answers every u at once with
// the same bits. The grid grows lazily, only as far as evaluations ask, into
// storage reserved once; points once published never change: any number of
// threads may ask at once (the growing is serialised, the reading takes no
// lock).
class RunningSumGrid {
  public:
    explicit RunningSumGrid(double step);
    ~RunningSumGrid();
    RunningSumGrid(const RunningSumGrid&) = delete;
    RunningSumGrid& operator=(const RunningSumGrid&) = delete;

    // The sum s that erfSum(u, step, ...) reaches before its final factor.
    double sumUpTo(double u) const;

    // The first point whose sum is at least `target`, among the points
    // grown to cover `limit`; +infinity when none is. The sums never fall
    // along the grid, so a bisection finds it: a search inverts the sum with
    // it to guess where to start, never to give a result.
    double firstPointReaching(double target, double limit) const;

  private:
    // A point and its sum side by side: one cache line serves a lookup.
    struct Entry {
        double point;  // x_k, by repeated addition from 0
        double sum;    // s after the term at x_k
    };

    // Grows until the last point is above u or the sums stop changing;
    // returns how many points are published.
    std::size_t growPast(double u) const;
    double point(std::size_t k) const { return entries_[k].point; }
    double sum(std::size_t k) const { return entries_[k].sum; }

    double step_;
    double inverseStep_;  // for a first estimate of a point's index only
    // Room for every point up to saturation, reserved once and never moved,
    // so readers need no lock. Entries are written only as the grid grows:
    // the pages behind the rest are never touched and take no memory.
    std::size_t capacity_;
    std::unique_ptr<Entry[]> entries_;
    mutable std::mutex growing_;
    mutable std::atomic<std::size_t> published_{0};  // points readable
    mutable std::atomic<bool> saturated_{false};     // terms are 0 from here on
};

// The process's grid of each of the calculator's two steps.
const RunningSumGrid& fineRunningSums();
const RunningSumGrid& coarseRunningSums();

// erfSum with the same result bits, answered from the grid of its step; a
// step other than the calculator's two falls back to the literal sum.
double erfSumFast(double u, double step, double piValue);

}  // namespace roccalc
