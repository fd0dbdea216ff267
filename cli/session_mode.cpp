/*
 * Answers a kept session on the command line. It loads the session, answers it in the requested
 * language or the session's own, and prints the answers either as JSON or as lines. Chart files
 * are written only when a plot or curve-data path was given.
 */
#include "cli/chart_files.h"
#include "cli/modes.h"
#include "cli/session_file.h"
#include "report/answer_text.h"
#include "report/session_answers.h"
#include "runs/exit_status.h"

namespace roccalc::cli {

int runSession(const Options& options, Output& out, const PlotModule& plot) {
    const std::optional<saved::SavedSession> session =
        loadSession("--session", options.path, options.language, options.languageGiven);
    if (!session) {
        return runs::kExitUsage;
    }
    const text::Language language = options.languageGiven ? options.language : session->language;
    const report::SessionAnswers answers =
        report::answerSession(*session, language, options.separator);
    if (options.json) {
        out.writeLine(report::sessionJson(answers));
    } else {
        for (const std::string& line : report::sessionLines(answers, options.exact)) {
            out.writeLine(line);
        }
    }
    if ((!options.plotPath.empty() || !options.curveDataPath.empty()) &&
        !writeChartFiles(options, answers.calculatorChart, plot)) {
        return runs::kExitWriteError;
    }
    // A design or range refusal still prints its answers, but it changes the exit status to
    // kExitRefused.
    const bool refused = !answers.design.refusal.empty() || !answers.range.refusal.empty();
    return refused ? runs::kExitRefused : runs::kExitOk;
}

}  // namespace roccalc::cli
