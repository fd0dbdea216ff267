#pragma once

#include <cstddef>

#include "detection/erf_sum.h"

namespace roccalc {

inline constexpr double kIndexStep = 0.0001;
inline constexpr double kIndexLimit = 30.0;
// Every this many points of the d grid a checkpoint is kept (made at build
// time); the points between are added up again from the nearest one.
inline constexpr std::size_t kIndexCheckpointSpacing = 512;

// Where the section 2 search stops: d as the loop leaves it and the last
// evaluation it made (at d, or at the last d within the limit on a run-out).
struct IndexSearchResult {
    double d;
    DetectionValue last;
};

// The section 2 search: d from 0 in steps of kIndexStep (repeated addition)
// while d <= kIndexLimit, until the p(D) at q and d exceeds v. When nothing
// exceeds v, d is one step past the limit.
IndexSearchResult searchIndexLiteral(double q, double v, ErfSumFunction erf);

// The same search with the same resulting bits in a few evaluations.
// Along the grid the p(D) never decreases (each rounding step is monotone
// and the running sums never fall), so the first point above v can be found
// by bisection: over the grid's checkpoints (made at build time), then over
// the points of one stretch between two of them, added up again exactly as
// the loop adds them. A process that searches many times builds the whole
// grid once and starts where the inverted sums say the stop lies, galloping
// from there: usually three evaluations instead of nineteen.
IndexSearchResult searchIndexFast(double q, double v);

// The two ways searchIndexFast takes, with the same bits: by checkpoints
// (nothing kept), and from a guess on the whole grid, made once per process.
IndexSearchResult searchIndexByCheckpoints(double q, double v);
IndexSearchResult searchIndexOnWholeGrid(double q, double v);

}  // namespace roccalc
