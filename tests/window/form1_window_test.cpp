/*
 * Drives the Form1Window calculator through Qt Test as a user would: keys typed into its line
 * edits, mouse clicks on its coloured buttons, Return, Tab, clipboard shortcuts, input-method
 * commits and timer ticks. Each private slot is one test case, and each slot ending in _data fills
 * a table of rows that Qt Test feeds to the slot of the same name without the suffix. Assertions
 * read back label captions, tooltips, the colour each button actually paints, the focus chain,
 * pixel geometry at 96 dpi and the chart panel's views, menus, kept points and design tab. A
 * search started by Command2 finishes only on a tick, so tests either wait for Timer1 or call
 * timerTick themselves before reading its result.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "chart/chart_painter.h"
#include "tests/window/window_test_main.h"
#include "window/chart_panel.h"
#include "window/colour_button.h"
#include "window/design_panel.h"
#include "window/form1_window.h"
#include "window/roc_chart_view.h"

using roccalc::kGreen;
using roccalc::kRed;
using roccalc::window::ChartPanel;
using roccalc::window::ColourButton;
using roccalc::window::Form1Window;
using roccalc::window::RocChartView;

class Form1WindowTest : public QObject {
    Q_OBJECT

  private:
    // Looks a control up by objectName among the window's descendants and stops the whole run with
    // qFatal when it is missing, so a renamed control fails loudly instead of handing a null
    // pointer to the test.
    template <typename T>
    static T* child(QWidget& window, const char* name) {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            qFatal("no control %s", name);
        }
        return widget;
    }
    static QString caption(QWidget& window, const char* name) {
        return child<QLabel>(window, name)->text();
    }
    static QColor shownColour(ColourButton* button) {
        // The colour really painted, away from the edge and the caption.
        return button->grab().toImage().pixelColor(4, button->height() / 2);
    }
    // Unlike a replace, this focuses the box and appends the keys at the cursor without clearing
    // it, so a second call on the same box extends its text (enterClicksTheFocusedButton relies on
    // this to turn "10" into "101").
    static void type(QWidget& window, const char* box, const QString& keys) {
        QLineEdit* edit = child<QLineEdit>(window, box);
        edit->setFocus();
        QTest::keyClicks(edit, keys);
    }
    // A box of a shown window, focused, ready for keys or input-method text.
    static QLineEdit* focusedBox(QWidget& window, const QString& name) {
        // qFatal rather than QVERIFY, because QVERIFY can only return from a function returning
        // void and this helper returns a pointer.
        window.show();
        if (!QTest::qWaitForWindowActive(&window)) {
            qFatal("the window did not show");
        }
        QLineEdit* edit = child<QLineEdit>(window, name.toLatin1().constData());
        edit->setFocus();
        return edit;
    }
    // A real mouse click on the ColourButton, so the button's own click handling runs, not a
    // direct call into the window.
    static void click(QWidget& window, const char* button) {
        QTest::mouseClick(child<ColourButton>(window, button), Qt::LeftButton);
    }

  private slots:
    void startState();
    void typicalUseThroughKeysClicksAndTicks();
    void requestButtonIsRedUntilTheTick();
    void enterClicksTheFocusedButton();
    void enterInABoxPressesItsSection();
    void noticeLine_data();
    void noticeLine();
    void keystrokeFilter_data();
    void keystrokeFilter();
    void pasteShortcuts();
    void inputMethodCommits_data();
    void inputMethodCommits();
    void focusOutShowsTheStart();
    void tabOrder();
    void commaLocaleWritesCommaAndReadsPoint();
    void geometryAtNinetySixDpi();
    void noLabelClipsItsText();
    void accessibleNames();
    void scrollBarsOnlyBelowTheLayoutsSize();
    void splitterIsRemembered();
    void chartBesideTheControls();
    void chartViewsAndChosenCurves();
    void designTab();
    void keptPointsAndChartMenu();
    void resultLabelsCopy();
    void exactValueTooltips_data();
    void exactValueTooltips();
};

// The expected state before any input: all six result captions empty, the four buttons painted
// pure green, focus on Command1, Timer1 already running and Timer2 set to 1000 ms.
void Form1WindowTest::startState() {
    Form1Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Form1"));
    for (const char* name : {"Label19", "Label11", "Label14", "Label16", "Label27", "Label20"}) {
        QCOMPARE(caption(window, name), QString());
    }
    for (const char* name : {"Command1", "Command2", "Command3", "Command4"}) {
        QCOMPARE(shownColour(child<ColourButton>(window, name)), QColor(0x00, 0xFF, 0x00));
    }
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(window, "Command1"));
    QVERIFY(child<QTimer>(window, "Timer1")->isActive());
    QCOMPARE(child<QTimer>(window, "Timer2")->interval(), 1000);
}

// One pass through every section with known figures: p(FA) 1 % gives q 2.33, shown back as p(FA)
// .9875; p(D) 90 gives d 13.0312 with p(D) shown as "   90.01"; that d typed into Text5 gives p(D)
// "   89.97"; Text3 and Text4 at 1 give 4.1.
void Form1WindowTest::typicalUseThroughKeysClicksAndTicks() {
    Form1Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    type(window, "Text1", QStringLiteral("1"));
    click(window, "Command1");
    QCOMPARE(caption(window, "Label19"), QStringLiteral(".9875"));
    QCOMPARE(caption(window, "Label11"), QStringLiteral("2.33"));

    type(window, "Text2", QStringLiteral("90"));
    click(window, "Command2");
    // QTRY with a 3 s timeout because Label16 is only filled when a Timer1 tick serves the search
    // request, not during the click.
    QTRY_COMPARE_WITH_TIMEOUT(caption(window, "Label16"), QStringLiteral("13.0312"), 3000);
    QCOMPARE(caption(window, "Label14"), QStringLiteral("   90.01"));

    type(window, "Text5", QStringLiteral("13.0312"));
    click(window, "Command4");
    QTRY_COMPARE_WITH_TIMEOUT(caption(window, "Label27"), QStringLiteral("   89.97"), 3000);

    type(window, "Text3", QStringLiteral("1"));
    type(window, "Text4", QStringLiteral("1"));
    click(window, "Command3");
    QCOMPARE(caption(window, "Label20"), QStringLiteral("4.1"));
}

void Form1WindowTest::requestButtonIsRedUntilTheTick() {
    Form1Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* command2 = child<ColourButton>(window, "Command2");
    // The spy is attached before the click so the tick that serves the request is counted;
    // wait(2000) returns false if none arrives in two seconds.
    QSignalSpy ticks(child<QTimer>(window, "Timer1"), &QTimer::timeout);

    type(window, "Text2", QStringLiteral("50"));
    click(window, "Command2");
    // Right after the click the request is pending: the stored back colour and the painted pixel
    // must both be red, and both must be green again once the tick has run.
    QCOMPARE(window.backColor(roccalc::FlagButton::SearchIndex), kRed);
    QCOMPARE(shownColour(command2), QColor(0xFF, 0x00, 0x00));
    QVERIFY(ticks.wait(2000));
    QCOMPARE(window.backColor(roccalc::FlagButton::SearchIndex), kGreen);
    QCOMPARE(shownColour(command2), QColor(0x00, 0xFF, 0x00));
    QVERIFY(!caption(window, "Label16").isEmpty());

    // Command3 answers during the click itself, so its button is expected green at once, with no
    // red phase and no tick.
    click(window, "Command3");
    QCOMPARE(shownColour(child<ColourButton>(window, "Command3")), QColor(0x00, 0xFF, 0x00));
}

// Return and Space on a focused button both act as a click: Return with "10" gives q 1.29, and
// Space then submits "101", which the window refuses by emptying Text1.
void Form1WindowTest::enterClicksTheFocusedButton() {
    Form1Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    type(window, "Text1", QStringLiteral("10"));
    auto* command1 = child<ColourButton>(window, "Command1");
    command1->setFocus();
    QTest::keyClick(command1, Qt::Key_Return);
    QCOMPARE(caption(window, "Label11"), QStringLiteral("1.29"));
    type(window, "Text1", QStringLiteral("1"));  // now "101": above 49.5, emptied
    command1->setFocus();
    QTest::keyClick(command1, Qt::Key_Space);
    QCOMPARE(child<QLineEdit>(window, "Text1")->text(), QString());
}

// Enter in a box presses its section's button; it types nothing.
void Form1WindowTest::enterInABoxPressesItsSection() {
    Form1Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    type(window, "Text1", QStringLiteral("1"));
    // Return inside Text1 must run Command1's calculation (q 2.33) and leave the box text as
    // typed, with no line break added.
    QTest::keyClick(child<QLineEdit>(window, "Text1"), Qt::Key_Return);
    QCOMPARE(caption(window, "Label11"), QStringLiteral("2.33"));
    QCOMPARE(child<QLineEdit>(window, "Text1")->text(), QStringLiteral("1"));
    type(window, "Text2", QStringLiteral("90"));
    // Keypad Enter in Text2 queues a search like Command2 does; the explicit timerTick below
    // serves it without waiting for Timer1.
    QTest::keyClick(child<QLineEdit>(window, "Text2"), Qt::Key_Enter);
    // A request: red until the tick serves it, as a click.
    QVERIFY(shownColour(child<ColourButton>(window, "Command2")) != QColor(Qt::green));
    window.timerTick(roccalc::Command::SearchIndex);
    QCOMPARE(caption(window, "Label16"), QStringLiteral("13.0312"));
}

// The notice line says in words what the captions cannot: a refusal and
// its bound, a comma the filter dropped, a run-out, an S/N of an earlier d.
void Form1WindowTest::noticeLine_data() {
    // Each step is a small command: "TextN=keys" clears that box and types the keys, "tick2" calls
    // timerTick for the search, and any other word clicks the button of that name.
    QTest::addColumn<QStringList>("steps");  // "TextN=keys", "CommandN", "tick2"
    QTest::addColumn<QString>("notice");
    QTest::newRow("a plain run says nothing") << QStringList{"Text1=1", "Command1"} << QString();
    // 60 is above the 49.5 % bound, so the notice names the bound and states the values still in
    // force, q 0 and p(FA) 0 %.
    QTest::newRow("p(FA) 60")
        << QStringList{"Text1=60", "Command1"}
        << QStringLiteral(
               "p(FA) impostato oltre 49.5 %: rifiutato, la casella è svuotata; "
               "restano q 0 e p(FA) 0 %");
    QTest::newRow("a comma typed") << QStringList{"Text1=1,5"}
                                   << QStringLiteral(
                                          "la virgola non si scrive in queste caselle: usa il "
                                          "punto");
    // p(D) 99.99 at p(FA) 1 % is never reached on the search's range, which stops at d 30.0001 and
    // reports the p(D) it got there.
    QTest::newRow("a search that runs out")
        << QStringList{"Text1=1", "Command1", "Text2=99.99", "Command2", "tick2"}
        << QStringLiteral(
               "p(D) impostato non superato fino a d = 30: la ricerca si ferma a d "
               "30.0001, p(D) 99.9458 %");
    // After a full search and a Command3 run, a new search for p(D) 5 changes d, so the S/N figure
    // on screen belongs to the d before it and the notice asks for Command3 again.
    QTest::newRow("the S/N of an earlier d")
        << QStringList{"Text1=1", "Command1", "Text2=90", "Command2", "tick2", "Text3=1",
                       "Text4=1", "Command3", "Text2=5",  "Command2", "tick2"}
        << QStringLiteral("S/N dB è del d precedente: premere di nuovo calcolo var. s / n");
}

void Form1WindowTest::noticeLine() {
    QFETCH(QStringList, steps);
    QFETCH(QString, notice);
    // The C locale fixes the decimal point, so the expected notices match whatever the machine's
    // locale is.
    Form1Window window(QLocale::c());
    window.resize(1366, 738);  // a laptop's maximized window: the chart panel in full
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const QString& step : steps) {
        if (step.contains(u'=')) {
            // section(u'=', 0, 0) is the box name before the first '=', and section(u'=', 1) is
            // everything after it, which becomes the typed keys.
            QLineEdit* box = child<QLineEdit>(window, step.section(u'=', 0, 0).toLatin1());
            box->clear();
            box->setFocus();
            QTest::keyClicks(box, step.section(u'=', 1));
        } else if (step == QStringLiteral("tick2")) {
            window.timerTick(roccalc::Command::SearchIndex);
        } else {
            click(window, step.toLatin1().constData());
        }
    }
    auto* panel = child<ChartPanel>(window, "ChartPanel");
    QCOMPARE(panel->notice(), notice);
    // The calculator's notice label must be visible exactly when the chart panel holds a non-empty
    // notice, and hidden on a plain run.
    QCOMPARE(child<QLabel>(window, "CalculatorNotice")->isVisible(), !notice.isEmpty());
}

void Form1WindowTest::keystrokeFilter_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("expected");

    // Builds one key click per character of the text, the same events a user typing it would send.
    auto typed = [](const QString& text) {
        QTestEventList events;
        events.addKeyClicks(text);
        return events;
    };
    // The filter acts per keystroke and does not check the number's shape: digits, points and
    // minus signs all pass in any order, even "1-2.3.".
    QTest::newRow("digits point minus") << "Text1" << typed("1-2.3.") << "1-2.3.";
    // Letters (including e and E, so no exponent form), blank, comma and plus are all dropped,
    // leaving only "90" of "9a b,+eE0".
    QTest::newRow("letters blank comma plus dropped") << "Text2" << typed("9a b,+eE0") << "90";
    // Keys carrying KeypadModifier must pass the filter like the main-row digits and point.
    QTest::newRow("keypad digits") << "Text3" << [] {
        QTestEventList e;
        e.addKeyClick(Qt::Key_7, Qt::KeypadModifier);
        e.addKeyClick(Qt::Key_Period, Qt::KeypadModifier);
        e.addKeyClick(Qt::Key_5, Qt::KeypadModifier);
        return e;
    }() << "7.5";
    QTest::newRow("backspace edits") << "Text4" << [&] {
        QTestEventList e = typed("123");
        e.addKeyClick(Qt::Key_Backspace);
        return e;
    }() << "12";
    // Editing keys bypass the filter: "123", Home, Delete leaves "23", then End, Left puts the
    // cursor before 3 and "9" gives "293".
    QTest::newRow("arrows home delete work") << "Text1" << [&] {
        QTestEventList e = typed("123");
        e.addKeyClick(Qt::Key_Home);
        e.addKeyClick(Qt::Key_Delete);
        e.addKeyClick(Qt::Key_End);
        e.addKeyClick(Qt::Key_Left);
        e.addKeyClicks("9");
        return e;
    }() << "293";
    // Return and keypad Enter insert nothing, and for every filtered box the check below also
    // expects no returnPressed signal.
    QTest::newRow("enter dropped") << "Text3" << [&] {
        QTestEventList e = typed("4");
        e.addKeyClick(Qt::Key_Return);
        e.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
        return e;
    }() << "4";
    // Text5 is not filtered at all, so blanks, comma, letters and symbols all stay; it is also
    // exempt from the returnPressed check.
    QTest::newRow("text5 takes everything") << "Text5" << typed("2 5,x&H") << "2 5,x&H";
}

void Form1WindowTest::keystrokeFilter() {
    QFETCH(QString, box);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, expected);
    Form1Window window;
    QLineEdit* edit = focusedBox(window, box);
    // The spy is created before the events are simulated so any returnPressed emitted while typing
    // is counted.
    QSignalSpy returns(edit, &QLineEdit::returnPressed);
    keys.simulate(edit);
    QCOMPARE(edit->text(), expected);
    if (box != QLatin1String("Text5")) {
        QCOMPARE(returns.count(), 0);
    }
}

// Ctrl+V arrives on X11 as the control character 0x16 and is dropped as a
// character; Shift+Insert types nothing, so it pastes as usual, unfiltered.
void Form1WindowTest::pasteShortcuts() {
    Form1Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QApplication::clipboard()->setText(QStringLiteral("1a"));
    for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) {
        QLineEdit* edit = child<QLineEdit>(window, box);
        edit->setFocus();
        // The explicit text 0x16 reproduces the X11 key event; the filter drops it as a character,
        // so the box stays empty and nothing is pasted.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_V, QChar(0x16), Qt::ControlModifier);
        QCOMPARE(edit->text(), QString());
        // Ctrl+A arrives the same way as the character 0x01 and is dropped too, so nothing gets
        // selected.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_A, QChar(0x01), Qt::ControlModifier);
        QCOMPARE(edit->selectedText(), QString());
        // Shift+Insert carries no text, so the edit's own paste runs and the letter "a" gets
        // through with the digit; each loop pass uses a fresh empty box.
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit->text(), QStringLiteral("1a"));
    }
    QLineEdit* text5 = child<QLineEdit>(window, "Text5");
    text5->setFocus();
    // keyClick without explicit text: in the unfiltered Text5, Ctrl+V pastes "1a" as in any line
    // edit.
    QTest::keyClick(text5, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text5->text(), QStringLiteral("1a"));
}

// Dead keys and Compose commit their characters through the input method:
// the filter keeps the allowed ones and drops the others.
void Form1WindowTest::inputMethodCommits_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected");
    // Plain ASCII digits and a point committed together pass as typed keys would.
    QTest::newRow("allowed") << "Text1"
                             << "1.5"
                             << "1.5";
    QTest::newRow("composed letters dropped")
        << "Text2" << QStringLiteral("\u00e9\u00e0\u00a9") << "";
    // Of the three committed characters only the final 3 is kept, so the filter checks characters
    // one by one rather than all or nothing.
    QTest::newRow("mixed keeps the digits") << "Text3" << QStringLiteral("\u00b2\u00e93") << "3";
    QTest::newRow("text5 takes everything") << "Text5" << QStringLiteral("\u00e9") << "\u00e9";
}

void Form1WindowTest::inputMethodCommits() {
    QFETCH(QString, box);
    QFETCH(QString, commit);
    QFETCH(QString, expected);
    Form1Window window;
    QLineEdit* edit = focusedBox(window, box);
    // A commit-only input-method event sent straight to the box stands in for a dead key or
    // Compose sequence without a real input method.
    QInputMethodEvent event;
    event.setCommitString(commit);
    QCoreApplication::sendEvent(edit, &event);
    QCOMPARE(edit->text(), QString(expected));
}

// Leaving a box that holds more than it shows shows the start of its text,
// so no digit is cut in half at the left edge.
void Form1WindowTest::focusOutShowsTheStart() {
    Form1Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit* text5 = child<QLineEdit>(window, "Text5");
    text5->setFocus();
    QTest::keyClicks(text5, QStringLiteral("13.0312345"));
    // After typing ten characters the cursor is at the end, position 10; moving focus to Command4
    // must bring it back to 0.
    QCOMPARE(text5->cursorPosition(), 10);
    child<QWidget>(window, "Command4")->setFocus();
    QCOMPARE(text5->cursorPosition(), 0);
}

void Form1WindowTest::tabOrder() {
    Form1Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The full focus cycle from Command1 through every box and Picture1 back to Command1; the list
    // has eleven entries, so ten Tab presses walk it once.
    const QStringList expected{"Command1", "Command2", "Command3", "Text4",    "Text3",   "Text2",
                               "Text1",    "Picture1", "Text5",    "Command4", "Command1"};
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    // Backtab from Command1 must go the other way round the cycle, to Command4.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command4"));
}

void Form1WindowTest::commaLocaleWritesCommaAndReadsPoint() {
    // With an Italian locale the box still reads the point in "0.9", but the caption is written
    // with a comma: "2,37".
    Form1Window window(QLocale(QLocale::Italian, QLocale::Italy));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    type(window, "Text1", QStringLiteral("0.9"));
    click(window, "Command1");
    QCOMPARE(caption(window, "Label11"), QStringLiteral("2,37"));
}

void Form1WindowTest::geometryAtNinetySixDpi() {
    Form1Window window;
    // Pixel positions scale with the logical dpi, so the test is skipped rather than failed on
    // other screens.
    if (window.logicalDpiX() != 96) {
        QSKIP("the pixel figures below hold at 96 dpi");
    }
    QCOMPARE(child<QWidget>(window, "Label21")->pos(), QPoint(40, 24));
    // The object name "Shape4(1)" is used exactly as the window sets it.
    QCOMPARE(child<QWidget>(window, "Shape4(1)")->geometry(), QRect(272, 136, 465, 297));
    QCOMPARE(child<QWidget>(window, "Label27")->geometry(), QRect(616, 360, 57, 17));
    QCOMPARE(child<QWidget>(window, "Picture1")->size(), QSize(145, 81));
    // Before showing, the window has its form size, and showing it restored must not grow it for
    // the chart panel.
    QCOMPARE(window.size(), QSize(312, 213));
    // Shown restored, it stays so: the chart panel does not widen it.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(312, 213));
    QCOMPARE(child<QScrollArea>(window, "scroll")->pos(), QPoint(0, 0));
}

void Form1WindowTest::noLabelClipsItsText() {
    Form1Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    type(window, "Text1", QStringLiteral("0.1"));
    click(window, "Command1");
    type(window, "Text2", QStringLiteral("99.9"));
    click(window, "Command2");
    // p(FA) 0.1 % and p(D) 99.9 % drive both searches to their range ends, giving the longest
    // captions and a chart note to measure.
    QTRY_COMPARE_WITH_TIMEOUT(caption(window, "Label16"), QStringLiteral("30.0001"), 3000);
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible()) {
            continue;
        }
        // A wrapping label passes when its height holds heightForWidth at its current width; any
        // other label must hold its single-line text size.
        if (label->wordWrap()) {  // wraps instead: all its lines must fit
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(label->objectName()));
            continue;
        }
        const QSize text = label->fontMetrics().size(0, label->text());
        QVERIFY2(label->width() >= text.width() && label->height() >= text.height(),
                 qPrintable(label->objectName()));
    }
    // Both searches ran out: the chart's panel says so in words.
    QCOMPARE(child<QLabel>(window, "ChartNote")->text(),
             QStringLiteral("q si ferma a 3.01: p(FA) sotto .1322 % fuori griglia; d si ferma a "
                            "30.0001: p(D) oltre 99.35 % fuori griglia"));
    for (ColourButton* button : window.findChildren<ColourButton*>()) {
        const QSize caption = button->sizeHint();  // the caption laid out in the button's width
        QVERIFY2(caption.width() <= button->width() && caption.height() <= button->height(),
                 qPrintable(button->objectName()));
    }
}

void Form1WindowTest::accessibleNames() {
    // Checked without showing the window: names and captions are set at construction.
    Form1Window window;
    QCOMPARE(child<QWidget>(window, "Text1")->accessibleName(),
             QStringLiteral("p(FA) impostato %"));
    QCOMPARE(child<QWidget>(window, "Text5")->accessibleName(), QStringLiteral("(d) impostato"));
    QCOMPARE(child<QWidget>(window, "Text4")->accessibleName(), QStringLiteral("RC Sec."));
    QCOMPARE(child<ColourButton>(window, "Command1")->text(), QStringLiteral("calcolo var. ( q )"));
}

// A window smaller than the layout scrolls to every control; a larger one
// shows no scroll bar and moves nothing.
void Form1WindowTest::scrollBarsOnlyBelowTheLayoutsSize() {
    Form1Window window;
    if (window.logicalDpiX() != 96) {
        QSKIP("the pixel figures below hold at 96 dpi");
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* scroll = child<QScrollArea>(window, "scroll");
    // 600x400 is smaller than the form, so both scroll bars must appear and ensureWidgetVisible
    // must be able to bring Picture1 into view.
    window.resize(600, 400);
    QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible());
    QVERIFY(scroll->verticalScrollBar()->isVisible());
    scroll->ensureWidgetVisible(child<QWidget>(window, "Picture1"));
    QVERIFY(!child<QWidget>(window, "Picture1")->visibleRegion().isEmpty());

    window.resize(1920, 1000);  // the whole form beside the chart
    QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
    // Label21 keeps its unscrolled place (40, 24), the same as its pos at 96 dpi, so a large
    // window adds no offset.
    QCOMPARE(child<QWidget>(window, "Label21")->mapTo(&window, QPoint(0, 0)), QPoint(40, 24));
    QCOMPARE(child<QWidget>(window, "Picture1")->mapTo(&window, QPoint(0, 0)), QPoint(864, 592));
}

// The chart stands beside the whole form where that leaves it a readable
// shape, below it in a tall window, else beside the part of the form that
// fits; never a strip, never hidden, its tabs always on screen.
void Form1WindowTest::chartBesideTheControls() {
    Form1Window window;
    if (window.logicalDpiX() != 96) {
        QSKIP("the pixel figures below hold at 96 dpi");
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* panel = child<QWidget>(window, "ChartPanel");
    QWidget* chart = child<QWidget>(window, "CurveROC");
    QWidget* tabs = child<QWidget>(window, "ChartViews");
    auto* scroll = child<QScrollArea>(window, "scroll");
    struct Screen {
        const char* name;
        QSize client;
        bool wholeForm;
        bool below;
    };
    // wholeForm means the form fits without scroll bars; below is true only for the portrait size,
    // where the chart goes under the form.
    const Screen screens[] = {
        {"1920x1080", {1920, 1050}, true, false},        {"2560x1440", {2560, 1410}, true, false},
        {"1366x768", {1366, 738}, false, false},         {"1024x600", {1024, 570}, false, false},
        {"1920x1080 at 1.5", {1280, 690}, false, false}, {"portrait", {800, 1250}, false, true},
    };
    for (const Screen& screen : screens) {
        window.resize(screen.client);
        QTRY_COMPARE(window.size(), screen.client);
        QTRY_VERIFY2(chart->isVisible(), screen.name);
        QVERIFY2(!tabs->visibleRegion().isEmpty(), screen.name);
        // The chart must keep a readable shape on every screen: width over height between 0.6 and
        // 1.7 and at least 280 pixels wide.
        const double aspect = double(chart->width()) / chart->height();
        QVERIFY2(aspect >= 0.6 && aspect <= 1.7 && chart->width() >= 280,
                 qPrintable(QStringLiteral("%1: %2x%3")
                                .arg(screen.name)
                                .arg(chart->width())
                                .arg(chart->height())));
        // The panel counts as below when its top lies under the scroll area's bottom edge.
        QCOMPARE(panel->y() > scroll->geometry().bottom(), screen.below);
        auto scrolls = [&] {
            return scroll->horizontalScrollBar()->isVisible() ||
                   scroll->verticalScrollBar()->isVisible();
        };
        // Whole form shown means no scroll bar; otherwise at least one must be visible.
        QTRY_VERIFY2(scrolls() != screen.wholeForm, screen.name);
    }
    window.resize(1920, 1000);
    QTRY_VERIFY(chart->width() > 850);
    QCOMPARE(chart->accessibleName(), QStringLiteral("Curve ROC"));
    // The tooltip at the pixel of p(FA) 1 %, p(D) 50 %: the d of the line
    // through it is Phi^-1(0.99)^2.
    auto* view = qobject_cast<RocChartView*>(chart);
    QVERIFY(view != nullptr);
    const roccalc::chart::ChartLayout layout = view->layout();
    // Converts percentages to chart pixels through the layout's probit axes, so the tooltip is
    // probed at an exact data point.
    auto pixelOf = [&](double pfa, double pd) {
        const roccalc::chart::Pixel at =
            layout.toPixel({roccalc::chart::probitOf(pfa), roccalc::chart::probitOf(pd)});
        return QPointF(at.x, at.y);
    };
    QCOMPARE(view->pointText(pixelOf(1.0, 50.0)),
             QStringLiteral("p(FA) = 1 %   p(D) = 50 %   d: 5.41"));
    // Below the diagonal no d >= 0 gives the pair.
    QCOMPARE(view->pointText(pixelOf(29.7, 6.13)),
             QStringLiteral("p(FA) = 29.7 %   p(D) = 6.13 %   d: nessuno"));
    // A pixel at the widget's corner yields no tooltip text at all.
    QCOMPARE(view->pointText(QPointF(1, 1)), QString());
    // On the operating point, the calculator's own values.
    type(window, "Text1", QStringLiteral("1"));
    click(window, "Command1");
    type(window, "Text2", QStringLiteral("90"));
    click(window, "Command2");
    // Serving the search at once puts exactly one operating-point marker on the chart.
    window.timerTick(roccalc::Command::SearchIndex);
    const roccalc::chart::ChartLayout after = view->layout();
    QCOMPARE(after.markers.size(), std::size_t(1));
    // Three pixels to the right of the marker still counts as on it, and the text gives the shown
    // values and the exact ones side by side.
    QCOMPARE(view->pointText(QPointF(after.markers.front().x + 3, after.markers.front().y)),
             QStringLiteral("punto di lavoro: p(FA) = .9875 %   p(D) = 90.01 %   d = 13.0312 "
                            "(esatti: p(FA) 0.990308 %, p(D) 89.9706 %, d 13.0169)"));
    // The chart's menu from its visible button, not only a right click.
    auto* menuButton = child<QToolButton>(window, "ChartMenuButton");
    QVERIFY(menuButton->isVisible());
    // The entry count comes from a separate contextMenu call, owned and deleted by the unique_ptr,
    // so the popup opened by the button can be compared with it.
    const qsizetype entries =
        std::unique_ptr<QMenu>(child<ChartPanel>(window, "ChartPanel")->contextMenu())
            ->actions()
            .size();
    menuButton->click();
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
    auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(opened->actions().size(), entries);
    // Inside the screen, whatever the button's place.
    QVERIFY(window.screen()->availableGeometry().contains(opened->geometry()));
    opened->close();
    // The chart alone in the window (its button, or Ctrl+G), and back.
    window.resize(1024, 570);
    QTRY_COMPARE(window.width(), 1024);
    const int besideWidth = panel->width();
    // Ctrl+G gives the panel nearly the whole 1024-pixel width, and the scroll area must be hidden
    // or zero wide.
    QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
    QTRY_VERIFY(panel->width() >= 1000);
    QVERIFY(!scroll->isVisible() || scroll->width() == 0);
    // ChartFront is the button that undoes Ctrl+G: the panel gets back its earlier width and the
    // form is visible again.
    child<QToolButton>(window, "ChartFront")->click();
    QTRY_COMPARE(panel->width(), besideWidth);
    QVERIFY(child<QWidget>(window, "Label21")->isVisible());
}

// A splitter the user moved stays where it was put, also in the next
// window (the next run).
void Form1WindowTest::splitterIsRemembered() {
    // The stored split is removed before and after, so neither an earlier run nor this one changes
    // other tests' layouts.
    QSettings().remove(QStringLiteral("window/split"));
    int moved = 0;
    {
        Form1Window window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(1366, 738);
        auto* split = child<QSplitter>(window, "FormAndChart");
        QTRY_COMPARE(window.width(), 1366);
        // The first pane is made 200 pixels narrower than its current width.
        moved = split->sizes().front() - 200;
        split->setSizes({moved, 1366 - moved});
        // setSizes alone moves the panes, so splitterMoved is emitted by hand as a drag would do,
        // letting the window record the user's split.
        emit split->splitterMoved(moved, 1);
        window.resize(1300, 700);  // the user's split is kept
        QTRY_COMPARE(window.width(), 1300);
        QCOMPARE(split->sizes().front(), moved);
    }
    Form1Window next;
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    next.resize(1366, 738);
    QTRY_COMPARE(next.width(), 1366);
    QCOMPARE(child<QSplitter>(next, "FormAndChart")->sizes().front(), moved);
    QSettings().remove(QStringLiteral("window/split"));
}

// The tabs switch the view and its list of chosen curves; bad entries are
// named beside the box.
void Form1WindowTest::chartViewsAndChosenCurves() {
    Form1Window window;
    auto* panel = child<ChartPanel>(window, "ChartPanel");
    auto* tabs = child<QTabBar>(window, "ChartViews");
    auto* curves = child<QLineEdit>(window, "ChartCurves");
    QCOMPARE(tabs->tabText(1), QStringLiteral("p(D) \u2013 S/N"));
    type(window, "Text1", QStringLiteral("1"));
    click(window, "Command1");
    QCOMPARE(panel->view()->chart().view, roccalc::chart::ChartView::Roc);
    curves->setFocus();
    // "2 abc 13.03" draws the two numbers as curves with d 2 and 13.03, and names "abc" as not
    // valid beside the box.
    QTest::keyClicks(curves, QStringLiteral("2 abc 13.03"));
    std::vector<double> drawn;
    for (const roccalc::chart::Curve& curve : panel->view()->chart().curves) {
        drawn.push_back(curve.d);
    }
    QCOMPARE(drawn, (std::vector<double>{2, 13.03}));
    QCOMPARE(child<QLabel>(window, "ChartCurvesRejected")->text(),
             QStringLiteral("non validi: abc"));
    // Repeats are dropped; a long list of bad entries is named in part.
    curves->clear();
    // Six bad entries: the first five are named and the rest counted as "e altri 1"; the repeated
    // 2 is named once and drawn once, leaving one curve.
    QTest::keyClicks(curves, QStringLiteral("2 2 a b c d e f"));
    QCOMPARE(child<QLabel>(window, "ChartCurvesRejected")->text(),
             QStringLiteral("non validi: a, b, c, d, e e altri 1; ripetuti: 2"));
    QCOMPARE(panel->view()->chart().curves.size(), std::size_t{1});
    curves->clear();
    QTest::keyClicks(curves, QStringLiteral("2 abc 13.03"));
    // The SignalToNoise view starts with an empty box and draws the whole false-alarm family plus
    // one more curve.
    tabs->setCurrentIndex(1);
    QCOMPARE(panel->view()->chart().view, roccalc::chart::ChartView::SignalToNoise);
    QCOMPARE(panel->view()->accessibleName(), QStringLiteral("p(D) \u2013 S/N"));
    QCOMPARE(curves->text(), QString());  // each view keeps its own list
    QCOMPARE(panel->view()->chart().curves.size(),
             std::size(roccalc::chart::kFalseAlarmFamily) + 1);
    tabs->setCurrentIndex(0);
    QCOMPARE(curves->text(), QStringLiteral("2 abc 13.03"));
}

// "Progetto" (Alt+P) answers a design from the keyboard, as the command
// line does, draws its chart, refuses outside the domain in words, and
// copies an answer's every digit.
void Form1WindowTest::designTab() {
    Form1Window window;
    // A large window so the chart panel, the design controls and the table all have room to be
    // visible.
    window.resize(1920, 1000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* panel = child<ChartPanel>(window, "ChartPanel");
    auto* tabs = child<QTabBar>(window, "ChartViews");
    QCOMPARE(tabs->tabText(2), QStringLiteral("Progetto"));
    // Alt+P must switch to tab 2 and show the design instead of the curve box.
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    QVERIFY(panel->designShown());
    QCOMPARE(tabs->currentIndex(), 2);
    QVERIFY(!child<QLineEdit>(window, "ChartCurves")->isVisible());
    // Defaults: p(FA) 1e-4 %, p(D) 90 %, N 10, Swerling I.
    const QStringList answers = panel->design()->answerTexts();
    QVERIFY2(answers.contains(QStringLiteral("S/N per impulso = 13.4996 dB (esatto)")),
             qPrintable(answers.join(u'|')));
    QVERIFY(answers.contains(QStringLiteral("Shnidman = 13.5805 dB")));
    QVERIFY(panel->view()->chart().title.starts_with("Progetto"));
    QCOMPARE(panel->view()->chart().markers.size(), std::size_t{1});
    // Every model ("tutti"): a table, a row a model, copied whole; six
    // curves on the chart.
    auto* models = child<QComboBox>(window, "DesignModel");
    // The last entry is "tutti", every model at once; the single-model answer list is then empty
    // and the table takes its place.
    models->setCurrentIndex(models->count() - 1);
    auto* table = child<QTableWidget>(window, "DesignTable");
    QVERIFY(table->isVisible());
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("Swerling I"));
    QCOMPARE(table->item(2, 1)->text(), QStringLiteral("13.4996"));
    QVERIFY(panel->design()->answerTexts().isEmpty());
    child<QPushButton>(window, "DesignCopyTable")->click();
    // The six-row table copies as text containing exactly seven line breaks, with cells separated
    // by tabs.
    QCOMPARE(QGuiApplication::clipboard()->text().count(u'\n'), 7);
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Swerling I\t13.4996\t")));
    QCOMPARE(panel->view()->chart().curves.size(), std::size_t{6});
    models->setCurrentIndex(2);  // Swerling I again
    QVERIFY(!table->isVisible());
    // Typed: p(FA) beyond 50 % is refused, naming the bound; nothing drawn
    // as an answer.
    auto* falseAlarm = child<QLineEdit>(window, "DesignFalseAlarm");
    falseAlarm->setFocus();
    // selectAll first, so the typed keys replace the old text instead of appending to it.
    falseAlarm->selectAll();
    QTest::keyClicks(falseAlarm, QStringLiteral("60"));
    QCOMPARE(child<QLabel>(window, "DesignMessage")->text(),
             QStringLiteral("p(FA) impostato deve essere da 1e-12 % a 50 %"));
    QVERIFY(panel->design()->answerTexts().isEmpty());
    // From the S/N instead: p(D) back. A comma is said, not guessed at.
    falseAlarm->selectAll();
    QTest::keyClicks(falseAlarm, QStringLiteral("1e-4"));
    // Clearing p(D) leaves the S/N as the given quantity, so the design answers with p(D) instead.
    child<QLineEdit>(window, "DesignDetection")->clear();
    auto* snr = child<QLineEdit>(window, "DesignSignalToNoise");
    snr->setFocus();
    // The comma case must produce the message and no answer at all, not a value read as 13 or
    // 134996.
    QTest::keyClicks(snr, QStringLiteral("13,4996"));
    QCOMPARE(child<QLabel>(window, "DesignMessage")->text(),
             QStringLiteral("S/N per impulso: la virgola non è letta in un numero: scrivere i "
                            "decimali con il punto, senza separatori delle migliaia"));
    QVERIFY(panel->design()->answerTexts().isEmpty());
    snr->selectAll();
    QTest::keyClicks(snr, QStringLiteral("13.4996"));
    // The S/N found for 90 % gives back p(D) 90.00008059 %, close to the default 90 % it was
    // derived from.
    QVERIFY2(
        panel->design()->answerTexts().contains(QStringLiteral("p(D) = 90.00008059 % (esatto)")),
        qPrintable(panel->design()->answerTexts().join(u'|')));
    // Back to a calculator view: its curve box again.
    tabs->setCurrentIndex(0);
    QVERIFY(!panel->designShown());
    QVERIFY(child<QLineEdit>(window, "ChartCurves")->isVisible());
}

// Each search's operating point stays on the chart until "Cancella punti";
// the chart's menu copies and saves the image and exports the data.
void Form1WindowTest::keptPointsAndChartMenu() {
    Form1Window window;
    auto* panel = child<ChartPanel>(window, "ChartPanel");
    type(window, "Text1", QStringLiteral("1"));
    click(window, "Command1");
    // Three searches at p(D) 50, 80 and 90, each served by a tick, must leave three kept points.
    for (const char* pd : {"50", "80", "90"}) {
        child<QLineEdit>(window, "Text2")->clear();
        type(window, "Text2", QString::fromLatin1(pd));
        click(window, "Command2");
        window.timerTick(roccalc::Command::SearchIndex);
    }
    QCOMPARE(panel->keptPoints(), std::size_t(3));
    window.timerTick(roccalc::Command::SearchIndex);  // a tick with nothing new adds none
    QCOMPARE(panel->keptPoints(), std::size_t(3));

    std::unique_ptr<QMenu> menu(panel->contextMenu());
    // Finds a menu entry by its exact text; qFatal does not return, so a missing entry ends the
    // run.
    auto action = [&](const QString& text) {
        for (QAction* item : menu->actions()) {
            if (item->text() == text) {
                return item;
            }
        }
        qFatal("no menu entry %s", qPrintable(text));
    };
    // The clipboard is cleared first so a non-null image proves that Copia immagine put it there.
    QGuiApplication::clipboard()->clear();
    action(QStringLiteral("Copia immagine"))->trigger();
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
    QVERIFY(action(QStringLiteral("Cancella punti"))->isEnabled());
    action(QStringLiteral("Cancella punti"))->trigger();
    QCOMPARE(panel->keptPoints(), std::size_t(0));

    QTemporaryDir folder;
    // saveImage returns an empty string on success and a message otherwise: svg and png are
    // written, gif and a folder that does not exist give a message.
    QCOMPARE(panel->saveImage(folder.filePath(QStringLiteral("roc.svg"))), QString());
    QCOMPARE(panel->saveImage(folder.filePath(QStringLiteral("roc.png"))), QString());
    QVERIFY(QImage(folder.filePath(QStringLiteral("roc.png"))).width() > 0);
    QVERIFY(!panel->saveImage(folder.filePath(QStringLiteral("roc.gif"))).isEmpty());
    QVERIFY(!panel->saveImage(QStringLiteral("/nonexistent/roc.svg")).isEmpty());
    // exportData follows the same empty-on-success rule; the file's first line is the column
    // header.
    QCOMPARE(panel->exportData(folder.filePath(QStringLiteral("roc.csv"))), QString());
    QFile csv(folder.filePath(QStringLiteral("roc.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readLine(), QByteArray("view,curve,kind,d,pfa,pd,snr_db\n"));
}

// A result's menu copies its caption and its exact value.
void Form1WindowTest::resultLabelsCopy() {
    Form1Window window;
    type(window, "Text1", QStringLiteral("1"));
    click(window, "Command1");
    // The returned menu is owned by the caller, here the unique_ptr; its two entries copy the
    // caption "2.33" and the full value 2.3263478740408408.
    std::unique_ptr<QMenu> menu(window.resultMenu(roccalc::ResultLabel::Threshold));
    QCOMPARE(menu->actions().size(), 2);
    menu->actions()[0]->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2.33"));
    menu->actions()[1]->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2.3263478740408408"));
    // Before any search the detection-index label has nothing to copy, so both entries are
    // disabled.
    std::unique_ptr<QMenu> empty(window.resultMenu(roccalc::ResultLabel::DetectionIndex));
    QVERIFY(!empty->actions()[0]->isEnabled());
    QVERIFY(!empty->actions()[1]->isEnabled());
}

// Each caption's tooltip (and accessible description) gives the exact
// theory and the difference; none where there is no caption or no value.
void Form1WindowTest::exactValueTooltips_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("pfa");
    QTest::addColumn<QString>("label11");
    QTest::addColumn<QString>("label19");
    QTest::addColumn<QString>("label16");  // after p(D) 90
    // Each difference is shown minus exact: 2.33 - 2.32635 = +0.00365, .9875 - 0.990308 =
    // -0.00281, 13.0312 - 13.0169 = +0.0143.
    QTest::newRow("point locale")
        << QLocale::c() << "1"
        << "valore esatto per p(FA) 1 %: 2.32635 (differenza +0.00365)"
        << "valore esatto per q 2.33: 0.990308 (differenza -0.00281)"
        << "valore esatto per p(FA) 1 % e p(D) 90 %: 13.0169 (differenza +0.0143)";
    QTest::newRow("comma locale")
        << QLocale(QLocale::Italian, QLocale::Italy) << "1"
        << "valore esatto per p(FA) 1 %: 2,32635 (differenza +0,00365)"
        << "valore esatto per q 2,33: 0,990308 (differenza -0,00281)"
        << "valore esatto per p(FA) 1 % e p(D) 90 %: 13,0169 (differenza +0,0143)";
    // The search then runs at the stored q 0, p(FA) 50 %.
    QTest::newRow("refused p(FA) has none")
        << QLocale::c() << "50" << QString() << QString()
        << "valore esatto per p(FA) 50 % e p(D) 90 %: 1.64237 (differenza -0.00427)";
}

void Form1WindowTest::exactValueTooltips() {
    QFETCH(QLocale, locale);
    QFETCH(QString, pfa);
    QFETCH(QString, label11);
    QFETCH(QString, label19);
    QFETCH(QString, label16);
    Form1Window window(locale);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    type(window, "Text1", pfa);
    click(window, "Command1");
    QCOMPARE(child<QLabel>(window, "Label11")->toolTip(), label11);
    QCOMPARE(child<QLabel>(window, "Label11")->accessibleDescription(), label11);
    QCOMPARE(child<QLabel>(window, "Label19")->toolTip(), label19);
    // Before any search or Command3 run these captions are empty and so have no tooltip either.
    for (const char* empty : {"Label14", "Label16", "Label27", "Label20"}) {
        QCOMPARE(child<QLabel>(window, empty)->toolTip(), QString());
    }
    type(window, "Text2", QStringLiteral("90"));
    click(window, "Command2");
    window.timerTick(roccalc::Command::SearchIndex);
    QCOMPARE(child<QLabel>(window, "Label16")->toolTip(), label16);
}

ROCCALC_WINDOW_TEST_MAIN(Form1WindowTest)
#include "form1_window_test.moc"
