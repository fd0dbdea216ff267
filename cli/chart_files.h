#pragma once

#include "chart/chart_data.h"
#include "cli/options.h"
#include "cli/plot_module.h"

namespace roccalc::cli {

// The chart's view and curves as the options ask.
chart::ChartOptions chartOptions(const Options& options);

// Writes --plot (SVG here, PNG by the chart module) and --curve-data, each
// file replaced only by a complete new one. False after saying on stderr
// what was not written.
bool writeChartFiles(const Options& options, const chart::ChartData& data, const PlotModule& plot);

}  // namespace roccalc::cli
