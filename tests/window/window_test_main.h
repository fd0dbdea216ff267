#pragma once

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

// Window tests run offscreen where no display is set, so a test binary can be
// started directly, not only through ctest; with a display they show up.
inline void useOffscreenWithoutDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// The window speaks the locale's language unless one was chosen: the tests
// start in Italian whatever the shell's locale, with no choice remembered
// (a test that wants another sets LANG or the setting itself).
inline void useItalianWithoutChoice() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        qunsetenv(name);
    }
    qputenv("LANG", "C.UTF-8");
    QSettings().remove(QStringLiteral("window/language"));
}

// QTEST_MAIN with the platform chosen before the application starts.
#define ROCCALC_WINDOW_TEST_MAIN(TestObject)               \
    int main(int argc, char* argv[]) {                     \
        useOffscreenWithoutDisplay();                      \
        QApplication app(argc, argv);                      \
        app.setAttribute(Qt::AA_Use96Dpi);                 \
        /* settings of the tests' own, never the user's */ \
        QStandardPaths::setTestModeEnabled(true);          \
        app.setOrganizationName("roccalc-tests");          \
        useItalianWithoutChoice();                         \
        TestObject test;                                   \
        QTEST_SET_MAIN_SOURCE_PATH                         \
        return QTest::qExec(&test, argc, argv);            \
    }
