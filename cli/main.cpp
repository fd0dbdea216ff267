// roccalc-cli: the calculator's sections from the command line, with the
// window's captions, for scripts, tables and replays.
#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QLocale>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "cli/chart_files.h"
#include "cli/design_command.h"
#include "cli/modes.h"
#include "cli/options.h"
#include "cli/plot_module.h"
#include "cli/range_command.h"
#include "cli/report_command.h"
#include "roccalc_version.h"
#include "runs/diagnostics.h"
#include "runs/exit_status.h"
#include "runs/input.h"
#include "runs/output.h"
#include "runs/replay.h"

namespace {

using namespace roccalc::cli;
using namespace roccalc::runs;

int run(const Options& options, Output& out, const PlotModule& plot) {
    switch (options.mode) {
        case Options::Mode::Flags:
            return runFlags(options, out, plot);
        case Options::Mode::Replay:
            return runReplay({options.path, options.separator, options.language}, out);
        case Options::Mode::Batch:
            return runBatch(options, out, plot);
        case Options::Mode::Session:
            return runSession(options, out, plot);
    }
    return kExitUsage;
}

// A standard stream closed at start would let the next file opened (by Qt,
// say) take its number, and results would be written into that file. Each
// closed one gets /dev/null; whether standard output was closed is returned.
bool standardOutputWasClosed() {
    bool outputClosed = false;
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
            if (null != fd && null >= 0) {
                ::dup2(null, fd);
                ::close(null);
            }
            outputClosed = outputClosed || fd == STDOUT_FILENO;
            if (fd == STDIN_FILENO) {
                markStandardInputClosed();
            }
        }
    }
    return outputClosed;
}

// Qt's own warnings (about a runtime folder, fonts, ...) are no business of
// a scripting tool's stderr, which carries only the program's messages.
void keepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(qPrintable(QStringLiteral("roccalc-cli: ") + message + u'\n'), stderr);
    }
}

int runCommandLine(int argc, char* argv[], Output& out) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : argc), argv + argc);
    // The engines and the report are commands of their own: no Qt but a
    // chart module's, no calculator session.
    if (!arguments.empty() && (arguments.front() == "design" || arguments.front() == "range" ||
                               arguments.front() == "report")) {
        const auto rest = std::span(arguments).subspan(1);
        const int status = arguments.front() == "design"  ? runDesignCommand(rest, out)
                           : arguments.front() == "range" ? runRangeCommand(rest, out)
                                                          : runReportCommand(rest, out);
        if (!out.flush()) {
            out.report();
            return kExitWriteError;
        }
        return status;
    }
    const CommandLine command =
        parseCommandLine(arguments, QLocale::system().decimalPoint().toStdString());
    switch (command.kind) {
        case CommandLine::Kind::UsageError:
            printDiagnostic(command.error);
            std::fprintf(stderr, "%.*s\n", static_cast<int>(kTryHelp.size()), kTryHelp.data());
            return kExitUsage;
        case CommandLine::Kind::Help: {
            std::string help = helpText();
            help.pop_back();  // writeLine ends the line
            out.writeLine(help);
            break;
        }
        case CommandLine::Kind::Version:
            out.writeLine("roccalc-cli " ROCCALC_VERSION);
            break;
        case CommandLine::Kind::Run:
            if (const auto problem = sameFileProblem(command.options)) {
                printDiagnostic(*problem);
                return kExitUsage;
            }
            break;
    }
    int status = kExitOk;
    if (command.kind == CommandLine::Kind::Run) {
        for (const std::string& note : command.notes) {
            printDiagnostic(note);
        }
        // Qt gets the program's name alone: its own options (-platform,
        // -reverse, ...) are usage errors above, never Qt's business.
        static int qtArgc = 1;
        static char* qtArgv[] = {argc > 0 ? argv[0] : const_cast<char*>("roccalc-cli"), nullptr};
        // Only a PNG chart needs Qt Gui: its module is loaded for it alone.
        PlotModule plot;
        std::unique_ptr<QCoreApplication> app;
        if (plotFormatOf(command.options.plotPath) == ROCCALC_PLOT_PNG) {
            plot = PlotModule::load();
            if (!plot.loaded()) {
                printDiagnostic("--plot: the chart module cannot be loaded: " + plot.error());
                return kExitInstallation;
            }
            app.reset(plot.makeApplication(qtArgc, qtArgv));
        } else {
            app = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
        }
        if (!out.failed()) {
            status = run(command.options, out, plot);
        }
        // A curve left out is a refused input too.
        if (status == kExitOk && command.options.curvesLeftOut) {
            status = kExitRefused;
        }
    }
    // Nothing written may be lost unnoticed: the last buffer too.
    if (!out.flush()) {
        out.report();
        return kExitWriteError;
    }
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    Output out;
    if (standardOutputWasClosed()) {
        out.fail(EBADF);
    }
    // A batch or a replay writes megabytes: 64 KiB a write, not the 4 KiB a
    // file or pipe gets by default. A terminal keeps its line buffering.
    static char outputBuffer[64 * 1024];
    if (::isatty(STDOUT_FILENO) == 0) {
        std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    }
    qInstallMessageHandler(keepQtQuiet);
    // A file size limit is a write error to report, not a silent kill.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return runCommandLine(argc, argv, out);
    } catch (const std::bad_alloc&) {
        // Lines are handed to stdio whole, so what reaches the output is
        // whole lines; the run says it stopped short.
        out.flush();
        printDiagnostic("not enough memory for this run: it stopped, and its output is cut short");
        return kExitNoMemory;
    }
}
