/*
 * Writes the chart outputs a run asks for. An SVG plot is laid out and built in-process, any other
 * plot format is rendered by the loaded PlotModule, and curve data is written as CSV; every file
 * goes through writeOutputFile. sameFileProblem is meant to run before anything else and refuses
 * when an output names the input or another output. plotFileOptions parses a subcommand's
 * --plot-size into Options, and writeSubcommandChart loads the chart module and a Qt application
 * only for PNG before handing over to writeChartFiles.
 */
#include "cli/chart_files.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/svg_writer.h"
#include "files/output_file.h"
#include "runs/diagnostics.h"
#include "text/quoted.h"

namespace roccalc::cli {

using namespace runs;

chart::ChartOptions chartOptions(const Options& options) {
    chart::ChartOptions chart;
    chart.view = options.snrView ? chart::ChartView::SignalToNoise : chart::ChartView::Roc;
    chart.curves = options.curves;
    chart.language = options.language;
    return chart;
}

bool writeChartFiles(const Options& options, const chart::ChartData& data, const PlotModule& plot) {
    bool written = true;
    // A problem passed in (from rendering) means no write is tried; either way a failure prints
    // one line naming the option and the path and clears written, but the other file is still
    // attempted.
    auto write = [&](const char* option, const std::string& path, const std::string& bytes,
                     std::string problem) {
        if (problem.empty()) {
            problem = files::writeOutputFile(path, bytes);
        } else {
            problem = "not written, any old file is left as it was: " + problem;
        }
        if (!problem.empty()) {
            printDiagnostic(std::string(option) + ' ' + quoted(path) + ": " + problem);
            written = false;
        }
    };
    if (!options.plotPath.empty()) {
        // The format is judged from the path alone; anything other than SVG goes to plot.render,
        // which fills either bytes or problem.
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
        // Curve data has no render step, so its problem starts empty.
        write("--curve-data", options.curveDataPath, chart::curveDataCsv(data), {});
    }
    return written;
}

}  // namespace roccalc::cli

namespace roccalc::cli {

std::optional<std::string> sameFileProblem(const Options& options) {
    struct Named {
        const char* option;
        std::string path;
        std::string given;
    };
    std::vector<Named> named;
    // Flags mode has no input file; in the other modes named[0] is the input and the outputs
    // follow it.
    if (options.mode != Options::Mode::Flags) {
        const char* option = options.mode == Options::Mode::Batch     ? "--batch"
                             : options.mode == Options::Mode::Session ? "--session"
                                                                      : "--replay";
        // Standard input redirected from a file is that file.
        named.push_back({option, options.path == "-" ? "/dev/stdin" : options.path, options.path});
    }
    for (const auto& [option, path] :
         {std::pair{"--plot", &options.plotPath}, {"--curve-data", &options.curveDataPath}}) {
        if (!path->empty()) {
            named.push_back({option, *path, *path});
        }
    }
    // The input is never compared as an output, only as the "other" of each output.
    const std::size_t firstOutput = options.mode == Options::Mode::Flags ? 0 : 1;
    // Each output is compared with every entry before it, so each pair is checked once. For
    // example, --batch data.csv --plot data.csv reports --plot as naming the same file as --batch.
    for (std::size_t output = firstOutput; output < named.size(); ++output) {
        for (std::size_t other = 0; other < output; ++other) {
            if (files::nameSameFile(named[output].path, named[other].path)) {
                return std::string(named[output].option) + ' ' + quoted(named[output].given) +
                       " names the same file as " + named[other].option + ' ' +
                       quoted(named[other].given) + ": it would replace it, so nothing is run";
            }
        }
    }
    return std::nullopt;
}

}  // namespace roccalc::cli

namespace roccalc::cli {

std::optional<Options> plotFileOptions(const std::string& command, const std::string& plotPath,
                                       const std::optional<std::string>& plotSize) {
    Options options;
    options.plotPath = plotPath;
    if (plotSize) {
        int width = 0;
        int height = 0;
        char extra = 0;
        // The trailing %c catches any text after the height: "800x600px" converts three items and
        // "800x" one, and both are refused; the size limits are inclusive.
        if (std::sscanf(plotSize->c_str(), "%dx%d%c", &width, &height, &extra) != 2 ||
            width < 100 || height < 100 || width > 10000 || height > 10000) {
            runs::printDiagnostic(command + ": --plot-size: not WxH from 100x100 to 10000x10000: " +
                                  quoted(*plotSize));
            return std::nullopt;
        }
        options.plotWidth = width;
        options.plotHeight = height;
    }
    return options;
}

bool writeSubcommandChart(const Options& options, const chart::ChartData& data) {
    PlotModule plot;
    std::unique_ptr<QCoreApplication> app;
    // For SVG neither the module nor an application is needed: plot stays unloaded and
    // writeChartFiles does not call render for that format.
    if (plotFormatOf(options.plotPath) == ROCCALC_PLOT_PNG) {
        plot = PlotModule::load();
        if (!plot.loaded()) {
            runs::printDiagnostic("--plot: the chart module cannot be loaded: " + plot.error());
            return false;
        }
        // The statics outlive the application, which QCoreApplication requires of argc and argv.
        // app is declared after plot, so it is destroyed first, while the module is still loaded.
        static int qtArgc = 1;
        static char name[] = "roccalc-cli";
        static char* qtArgv[] = {name, nullptr};
        app.reset(plot.makeApplication(qtArgc, qtArgv));
    }
    return writeChartFiles(options, data, plot);
}

}  // namespace roccalc::cli
