/*
 * Turns a checked ReportRequest into a written report file. It loads the session, answers it in
 * the chosen language, and builds a ReportDocument dated as asked. The document is rendered to
 * HTML directly, or to PDF through the chart module. The bytes are then written with
 * files::writeOutputFile. Each failure prints a "report: " diagnostic and returns its own exit
 * status.
 */
#include <QCoreApplication>
#include <ctime>
#include <memory>

#include "cli/plot_module.h"
#include "cli/report_request.h"
#include "cli/session_file.h"
#include "files/output_file.h"
#include "report/html_page.h"
#include "report/report_parts.h"
#include "report/session_answers.h"
#include "runs/diagnostics.h"
#include "runs/exit_status.h"
#include "text/quoted.h"

namespace roccalc::cli {
namespace {

using runs::printDiagnostic;

// The date comes from local time. It is "?" when the conversion or the formatting fails, and
// strftime returns 0 when the buffer is too small.
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Sixteen bytes hold "YYYY-MM-DD" and its terminating NUL, which is eleven bytes for a
    // four-digit year.
    char date[16] = "";
    if (::localtime_r(&now, &local) == nullptr ||
        std::strftime(date, sizeof date, "%Y-%m-%d", &local) == 0) {
        return "?";
    }
    return date;
}

// The PDF's bytes from the chart module, loaded with its application for
// this alone; the exit status when it cannot be made.
int pdfBytes(const report::ReportDocument& document, RoccalcPageSize size, std::string& bytes) {
    const PlotModule plot = PlotModule::load();
    if (!plot.loaded()) {
        printDiagnostic("report: the chart module, which writes PDF, cannot be loaded: " +
                        plot.error());
        return runs::kExitInstallation;
    }
    // These are static so that argc and argv outlive the application object made from them, since
    // Qt keeps references to both.
    static int qtArgc = 1;
    static char name[] = "roccalc-cli";
    static char* qtArgv[] = {name, nullptr};
    // The application lives only until pdfBytes returns, after the rendering is done.
    const std::unique_ptr<QCoreApplication> app(plot.makeApplication(qtArgc, qtArgv));
    std::string problem;
    if (!plot.renderReport(document, std::string(report::reportStyle()), size, bytes, problem)) {
        printDiagnostic("report: the PDF could not be made: " + problem);
        return runs::kExitWriteError;
    }
    return runs::kExitOk;
}

}  // namespace

int writeReport(const ReportRequest& request) {
    // The session's own language is not known until it is read, so refusals are worded in the
    // requested language or else the environment's.
    const text::Language refusals = request.language.value_or(text::languageOfEnvironment());
    const std::optional<saved::SavedSession> session = loadSession(
        "report: --session", request.sessionPath, refusals, request.language.has_value());
    if (!session) {
        return runs::kExitUsage;
    }
    // The report's own words use the requested language, or else the language the session was
    // saved in.
    const text::Language language = request.language.value_or(session->language);
    const report::ReportDocument document =
        report::reportDocument(*session, report::answerSession(*session, language),
                               request.date.empty() ? today() : request.date);
    std::string bytes;
    if (request.format == ReportRequest::Format::Html) {
        bytes = report::htmlPage(document);
    } else if (const int status = pdfBytes(document, request.pageSize, bytes);
               status != runs::kExitOk) {
        return status;
    }
    if (const std::string problem = files::writeOutputFile(request.outputPath, bytes);
        !problem.empty()) {
        printDiagnostic("report: -o " + quoted(request.outputPath) + ": " + problem);
        return runs::kExitWriteError;
    }
    return runs::kExitOk;
}

}  // namespace roccalc::cli
