#include "cli/chart_files.h"

#include "chart/chart_layout.h"
#include "chart/svg_writer.h"
#include "cli/diagnostics.h"
#include "cli/file_replace.h"

namespace roccalc::cli {

chart::ChartOptions chartOptions(const Options& options) {
    chart::ChartOptions chart;
    chart.view = options.snrView ? chart::ChartView::SignalToNoise : chart::ChartView::Roc;
    chart.curves = options.curves;
    return chart;
}

bool writeChartFiles(const Options& options, const chart::ChartData& data, const PlotModule& plot) {
    bool written = true;
    auto write = [&](const char* option, const std::string& path, const std::string& bytes,
                     std::string problem) {
        if (problem.empty()) {
            problem = replaceFile(path, bytes);
        }
        if (!problem.empty()) {
            printDiagnostic(std::string(option) + ' ' + quoted(path) +
                            ": not written, any old file is left as it was: " + problem);
            written = false;
        }
    };
    if (!options.plotPath.empty()) {
        const int format = plotFormatOf(options.plotPath);
        std::string bytes;
        std::string problem;
        if (format == ROCCALC_PLOT_SVG) {
            bytes = chart::chartSvg(
                data, chart::layoutChart(data, options.plotWidth, options.plotHeight));
        } else {
            plot.render(data, static_cast<RoccalcPlotFormat>(format), options.plotWidth,
                        options.plotHeight, bytes, problem);
        }
        write("--plot", options.plotPath, bytes, problem);
    }
    if (!options.curveDataPath.empty()) {
        write("--curve-data", options.curveDataPath, chart::curveDataCsv(data), {});
    }
    return written;
}

}  // namespace roccalc::cli
