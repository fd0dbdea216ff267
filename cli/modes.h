#pragma once

#include <string>

#include "cli/options.h"
#include "cli/plot_module.h"
#include "runs/output.h"

namespace roccalc::cli {

// The three modes; each returns its exit status and writes through `out`,
// whose failure the caller reports. A replay is the session library's own
// (runs/replay.h).
using runs::Output;

// One session from the flags: caption lines, or the window as JSON; with
// --plot the chart, painted by `plot` (loaded by then).
int runFlags(const Options& options, Output& out, const PlotModule& plot);

// Runs each CSV row (columns among pfa,pd,d,band,rc; an empty cell is a box
// not given) as a fresh session and writes the input columns followed by the
// results, row by row. A bad header or row stops the batch. With --plot or
// --curve-data, the chart of one point per row with a search.
int runBatch(const Options& options, Output& out, const PlotModule& plot);

// A kept session (--session): the calculator's captions after its actions,
// then the design's and the range's answers, or all as one JSON object;
// with --plot the calculator's chart as the window draws it. 2 for a file
// refused whole, 1 for a refused answer.
int runSession(const Options& options, Output& out, const PlotModule& plot);

}  // namespace roccalc::cli
