/*
 * Runs one calculation from the flags. Each given box text is first warned about as the window
 * would treat it, then a session fills a memory form through the calculator. The results go out as
 * JSON or as caption lines, and the chart files follow when a path for them is given. Any
 * explanation printed for a calculation marks the run refused, yet the results are still written.
 */
#include "chart/chart_data.h"
#include "cli/chart_files.h"
#include "cli/modes.h"
#include "detection/memory_form1.h"
#include "runs/diagnostics.h"
#include "runs/exit_status.h"
#include "runs/refusals.h"
#include "runs/session_view.h"

namespace roccalc::cli {

using namespace runs;

int runFlags(const Options& options, Output& out, const PlotModule& plot) {
    // Names each box by its flag, --key, so that warnings and explanations point at what the user
    // typed.
    auto where = [](TextBox box) { return "--" + std::string(field(box).key); };
    for (const TextBox box : kTextBoxesInWindowOrder) {
        if (const auto& text = options.texts[box]) {
            warnAboutBoxText(where(box), *text, options.language);
        }
    }
    MemoryForm1 form;
    Calculator calculator(form, options.separator);
    bool refused = false;
    runSession(options.texts, form, calculator, [&](Calculation calculation) {
        for (const std::string& line :
             explainCalculation(calculation, options.texts, calculator, where, options.language)) {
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
    if (!options.plotPath.empty() || !options.curveDataPath.empty()) {
        const chart::ChartData data = chart::buildChart(calculator, form, chartOptions(options));
        // A failed chart write returns at once, ahead of any refusal status.
        if (!writeChartFiles(options, data, plot)) {
            return kExitWriteError;
        }
    }
    return refused ? kExitRefused : kExitOk;
}

}  // namespace roccalc::cli
