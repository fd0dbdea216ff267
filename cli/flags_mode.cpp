#include "chart/chart_data.h"
#include "chart/chart_layout.h"
#include "chart/svg_writer.h"
#include "cli/diagnostics.h"
#include "cli/exit_status.h"
#include "cli/file_replace.h"
#include "cli/modes.h"
#include "cli/refusals.h"
#include "cli/session_view.h"
#include "detection/memory_form1.h"

namespace roccalc::cli {

int runFlags(const Options& options, Output& out, const PlotModule& plot) {
    auto where = [](TextBox box) { return "--" + std::string(field(box).key); };
    for (const TextBox box : kTextBoxesInWindowOrder) {
        if (const auto& text = options.texts[box]) {
            warnAboutBoxText(where(box), *text);
        }
    }
    MemoryForm1 form;
    Calculator calculator(form, options.separator);
    bool refused = false;
    runSession(options.texts, form, calculator, [&](Calculation calculation) {
        for (const std::string& line :
             explainCalculation(calculation, options.texts, calculator, where)) {
            printDiagnostic(line);
            refused = true;
        }
    });
    if (options.json) {
        out.writeLine(sessionJson(form, calculator));
    } else {
        const ExactValues exact = exactValues(form, calculator);
        for (const std::string& line : captionLines(
                 options.texts, form, options.exact ? &exact : nullptr, options.separator)) {
            out.writeLine(line);
        }
    }
    if (!options.plotPath.empty()) {
        // SVG needs no Qt; PNG is painted by the chart module.
        const chart::ChartData data = chart::buildChart(calculator, form);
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
        if (problem.empty()) {
            problem = replaceFile(options.plotPath, bytes);
        }
        if (!problem.empty()) {
            printDiagnostic("--plot " + quoted(options.plotPath) +
                            ": not written, any old file is left as it was: " + problem);
            return kExitWriteError;
        }
    }
    return refused ? kExitRefused : kExitOk;
}

}  // namespace roccalc::cli
