#pragma once

#include <string>

#include "chart/plot_abi.h"

namespace roccalc::chart {

// Opens the chart module (roccalc_plot.so) at `path`, for every program
// that paints with it: the module's table, or null with why in `problem`
// (the path quoted first). The file is looked at before it is mapped, so a
// cut or foreign file is refused in words, never a crash; a module of
// another version is refused too. A module once opened stays loaded.
const RoccalcPlotModule* openPlotModule(const std::string& path, std::string& problem);

}  // namespace roccalc::chart
