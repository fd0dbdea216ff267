#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "roccalc_version.h"
#include "window/form1_window.h"

namespace {

// The display that was asked for, in words.
const char* displayName() {
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY")) {
        return wayland;
    }
    const char* x11 = std::getenv("DISPLAY");
    return x11 != nullptr ? x11 : "";
}

// Until the window's platform is up, Qt's messages about it are replaced by
// one line of the program's own: a display that cannot be reached ends the
// program with status 1, not an abort.
void reportUnreachableDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "roccalc: cannot open the window on the display \"%s\"\n",
                     displayName());
        std::fflush(stderr);
        std::_Exit(1);
    }
}

const char kHelp[] =
    "Usage: roccalc [Qt options]\n"
    "The ROC curve calculator's window: the threshold q from p(FA), the detection\n"
    "index d from p(D) (and p(D) from a set d), and the S/N in dB from d, a\n"
    "bandwidth and an RC time. roccalc-cli gives the same results without a display.\n"
    "\n"
    "  -h, --help     Displays this help.\n"
    "  -v, --version  Displays version information.\n"
    "\n"
    "Exit status: 0 when the window was closed, 1 when no display could be opened.\n";

// --help and --version answer without a display; any other argument is
// Qt's (-platform, -display, ...).
bool answeredAlone(int argc, char* argv[], int& status) {
    for (int i = 1; i < argc; ++i) {
        const bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        const bool version =
            std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0;
        if (help || version) {
            const bool written =
                std::fputs(help ? kHelp : "roccalc " ROCCALC_VERSION "\n", stdout) >= 0 &&
                std::fflush(stdout) == 0;
            status = written ? 0 : 1;
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (int status = 0; answeredAlone(argc, argv, status)) {
        return status;
    }
    const bool platformChosen = std::getenv("QT_QPA_PLATFORM") != nullptr;
    if (!platformChosen && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fputs(
            "roccalc: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n",
            stderr);
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(reportUnreachableDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setApplicationName(QStringLiteral("roccalc"));
    QApplication::setDesktopFileName(QStringLiteral("org.roccalc.RocCalc"));
    roccalc::window::Form1Window window;
    window.showMaximized();
    return QApplication::exec();
}
