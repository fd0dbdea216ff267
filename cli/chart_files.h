#pragma once

#include <optional>
#include <string>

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

// A subcommand's --plot and --plot-size as the writer takes them; none where
// the size does not read (said on stderr after "`command`: ").
std::optional<Options> plotFileOptions(const std::string& command, const std::string& plotPath,
                                       const std::optional<std::string>& plotSize);
// Writes a subcommand's chart: SVG here, PNG through the chart module,
// loaded (with its application) for that alone.
bool writeSubcommandChart(const Options& options, const chart::ChartData& data);

}  // namespace roccalc::cli

namespace roccalc::cli {

// Why the outputs cannot be written as asked: one names the input or the
// other output (the same regular file, or the same new name), which it
// would replace. Checked before anything is read or written.
std::optional<std::string> sameFileProblem(const Options& options);

}  // namespace roccalc::cli
