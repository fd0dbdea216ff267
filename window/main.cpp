#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "roccalc_version.h"
#include "text/quoted.h"
#include "window/form1_window.h"

namespace {

// What Qt is asked to open the window on, in words: the platform (the
// -platform argument, else QT_QPA_PLATFORM) and the display (the -display
// argument, else WAYLAND_DISPLAY or DISPLAY), escaped and cut like every
// text the program shows.
std::string displayWanted(int argc, char* argv[]) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            platform = argv[i + 1];
        } else if (std::strcmp(argv[i], "-display") == 0) {
            display = argv[i + 1];
        }
    }
    const bool wayland = platform != nullptr && std::strncmp(platform, "wayland", 7) == 0;
    if (display == nullptr) {
        display = std::getenv(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
    }
    if (display == nullptr && platform == nullptr) {
        display = std::getenv("WAYLAND_DISPLAY");
    }
    std::string wanted = "the display " + roccalc::quoted(display != nullptr ? display : "");
    if (platform != nullptr) {
        wanted += " with the platform " + roccalc::quoted(platform);
    }
    return wanted;
}

std::string unreachable;  // the line to print when the platform fails

// Until the window's platform is up, Qt's messages about it are replaced by
// one line of the program's own: a display that cannot be reached ends the
// program with status 1, not an abort.
void reportUnreachableDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "roccalc: cannot open the window on %s\n", unreachable.c_str());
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
    bool platformChosen = std::getenv("QT_QPA_PLATFORM") != nullptr;
    for (int i = 1; i < argc; ++i) {
        platformChosen = platformChosen || std::strcmp(argv[i], "-platform") == 0;
    }
    if (!platformChosen && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fputs(
            "roccalc: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n",
            stderr);
        return 1;
    }
    unreachable = displayWanted(argc, argv);
    const QtMessageHandler previous = qInstallMessageHandler(reportUnreachableDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setOrganizationName(QStringLiteral("roccalc"));
    QApplication::setApplicationName(QStringLiteral("roccalc"));
    QApplication::setDesktopFileName(QStringLiteral("org.roccalc.RocCalc"));
    roccalc::window::Form1Window window;
    // As the user left it; the first time, the whole screen.
    if (window.restorePlace()) {
        window.show();
    } else {
        window.showMaximized();
    }
    window.reopenLastSession();
    return QApplication::exec();
}
