// Sessions in the window: saved and opened again (by the call, a drop or
// the reopen at start), a damaged file refused in words with nothing on
// screen changed, and the window's place and tab remembered.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "saved/saved_session.h"
#include "tests/window/window_test_main.h"
#include "window/chart_panel.h"
#include "window/colour_button.h"
#include "window/design_panel.h"
#include "window/form1_window.h"
#include "window/range_panel.h"
#include "window/window_settings.h"

using roccalc::window::ChartPanel;
using roccalc::window::Form1Window;
namespace settings = roccalc::window::settings;

namespace {

// Looks a child up by object name anywhere under the window; a missing name ends the whole test
// run through qFatal, so every caller gets a non-null pointer and can dereference it at once.
template <typename T>
T* child(QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("no control %s", name);
    }
    return widget;
}

ChartPanel& panelOf(QWidget& window) {
    return *child<ChartPanel>(window, "ChartPanel");
}

// Empties the box by selecting all and deleting, then sends key clicks, so the text arrives as
// typed keys and passes through whatever the box does on typing, not through setText.
void type(QWidget& window, const QByteArray& box, const QString& keys) {
    auto* edit = child<QLineEdit>(window, box.constData());
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, keys);
}

// "TextN=keys" typed, "CommandN" clicked (a search served by its tick),
// "clear" the chart's points cleared from its menu.
void play(Form1Window& window, const QStringList& steps) {
    // For "Text1=5abc", section 0 gives the box name "Text1" and section 1 onward gives "5abc"; a
    // step with no '=' is either "clear" or a button's object name.
    for (const QString& step : steps) {
        if (step.contains(u'=')) {
            type(window, step.section(u'=', 0, 0).toLatin1(), step.section(u'=', 1));
        } else if (step == QStringLiteral("clear")) {
            panelOf(window).clearPoints();
        } else {
            // After each click, even one that starts no search, both timers are ticked once, so a
            // search the click started has finished before the next step runs.
            child<QAbstractButton>(window, step.toLatin1().constData())->click();
            for (const auto command :
                 {roccalc::Command::SearchIndex, roccalc::Command::ComputeSetIndex}) {
                window.timerTick(command);
            }
        }
    }
}

// The radar's loss budget: `count` lines, "loss N" of N dB.
void addLosses(Form1Window& window, int count) {
    // Lines count from 1, and each click adds the line whose boxes, "RangeLossName1" and
    // "RangeLossDb1" for the first, are typed into next; the click must come first or the boxes
    // are not there.
    for (int line = 1; line <= count; ++line) {
        child<QAbstractButton>(window, "RangeAddLoss")->click();
        const QByteArray number = QByteArray::number(line);
        type(window, "RangeLossName" + number, QStringLiteral("loss %1").arg(line));
        type(window, "RangeLossDb" + number, QString::number(line));
    }
}

// A session touching every part: searches, cleared and kept points, both
// views' curves, the design with a chain, the sonar, the design tab shown.
void playEverything(Form1Window& window) {
    // The "clear" between two Command2 presses gives a chart with both cleared points and points
    // kept after the clear.
    play(window, {"Text1=1", "Command1", "Text2=90", "Command2", "clear", "Text2=80", "Command2",
                  "Text3=1", "Text4=2", "Command3", "Text5=3", "Command4"});
    ChartPanel& panel = panelOf(window);
    // The one "ChartCurves" box edits the view of the tab shown, so tab 0 takes "2 3" and tab 1
    // takes "0.01", as openedEqualsTheSaved reads them back per view.
    panel.showTab(0);
    type(window, "ChartCurves", QStringLiteral("2 3"));
    panel.showTab(1);
    type(window, "ChartCurves", QStringLiteral("0.01"));
    type(window, "DesignFalseAlarm", QStringLiteral("1e-6"));
    child<QSpinBox>(window, "DesignPulses")->setValue(4);
    child<QComboBox>(window, "DesignCfar")->setCurrentIndex(1);
    type(window, "DesignCfarCells", QStringLiteral("24"));
    addLosses(window, 1);
    child<QAbstractButton>(window, "RangeSonar")->click();
    type(window, "RangeSonarSourceLevel", QStringLiteral("150"));
    // The design tab is shown last, so the saved session records tab 2.
    panel.showTab(2);
}

// Everything a user reads or set in the window, in a fixed order.
QStringList onScreen(Form1Window& window) {
    // Loss lines removed by deleteLater stay children until deferred deletions run; without this,
    // their boxes would still appear in the listing below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // removed loss lines
    QStringList all;
    // A message box over it is not the window's own.
    const auto own = [&window](const QWidget* widget) { return widget->window() == &window; };
    // Each kind of control gets its own separator after the name, so a label and a box of the same
    // name cannot produce the same line.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (own(label)) {
            all << label->objectName() + QStringLiteral(": ") + label->text();
        }
    }
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (own(box)) {
            all << box->objectName() + QStringLiteral("= ") + box->text();
        }
    }
    for (const QComboBox* list : window.findChildren<QComboBox*>()) {
        if (own(list)) {
            all << list->objectName() + QStringLiteral("# ") +
                       QString::number(list->currentIndex());
        }
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (own(button)) {
            // The checked state is appended as a number, "1" when checked and "0" otherwise, right
            // after the button's text.
            all << button->objectName() + QStringLiteral("? ") + button->text() +
                       QString::number(button->isChecked());
        }
    }
    // Colour buttons are listed once more by their colour as a number, which the text alone would
    // not show; this loop does not filter by window.
    for (const auto* button : window.findChildren<roccalc::window::ColourButton*>()) {
        all << button->objectName() + QStringLiteral(" colour ") +
                   QString::number(button->backColor());
    }
    const ChartPanel& panel = panelOf(window);
    // The chart panel's own state ends the list: points kept, tab shown and the notice line.
    all << QStringLiteral("points %1 tab %2 notice %3")
               .arg(panel.keptPoints())
               .arg(panel.shownTab())
               .arg(panel.notice());
    return all;
}

// Only the calculator's form, in the order of the two field tables: every result label's text,
// then every text box's text; the panels are compared separately.
QStringList captions(Form1Window& window) {
    QStringList all;
    for (const roccalc::ResultLabelField& row : roccalc::kResultLabelFields) {
        // The field name is copied into a std::string to get a null-terminated name for the
        // lookup.
        all << child<QLabel>(window, std::string(row.name).c_str())->text();
    }
    for (const roccalc::TextBoxField& row : roccalc::kTextBoxFields) {
        all << child<QLineEdit>(window, std::string(row.name).c_str())->text();
    }
    return all;
}

// The session text as sessionText renders it, so two windows' sessions can be compared without
// writing a file.
QByteArray savedText(const Form1Window& window) {
    return QByteArray::fromStdString(roccalc::saved::sessionText(window.session()));
}

// A failed check inside this helper records the failure and returns from the helper only; the
// calling test goes on.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Null when the window has no child box of that object name, that is, when nothing was refused in
// a box.
QMessageBox* refusalBox(QWidget& window) {
    return window.findChild<QMessageBox*>(QStringLiteral("SessionRefusal"));
}

}  // namespace

// Each private slot is a test case run by QTest; init runs before each one, and initTestCase once
// before all.
class SessionTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void openedEqualsTheSaved();
    void openingStartsFresh();
    void damagedFileChangesNothing_data();
    void damagedFileChangesNothing();
    void dropOpensASession();
    void aTextReadInPartIsSaid();
    void reopensTheLastSessionWhenChosen();
    void placeAndTabAreRemembered();
    void reportOfTheSession();
    void sessionForTheOtherDoors();

  private:
    // Every file of the test lives in the one temporary folder.
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // A saved session of playEverything's.
    QString savedEverything();

    // Holds the session, report and settings files; it must be valid before anything is written,
    // as initTestCase checks.
    QTemporaryDir dir_;
};

void SessionTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // User-scope settings in the native format are pointed into the temporary folder, so the
    // sessions and places the windows remember are written there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath("settings"));
}

void SessionTest::init() {
    // Before each test the remembered last session, the reopen choice and the window's place are
    // all wiped, so no test sees another's; restorePlace in placeAndTabAreRemembered relies on
    // this.
    QSettings().clear();
}

// A QVERIFY cannot return a QString, so a failed save ends the run with qFatal instead;
// saveSession gives an empty string on success and the problem in words otherwise.
QString SessionTest::savedEverything() {
    Form1Window window;
    playEverything(window);
    const QString file = path("everything.roccalc");
    if (const QString problem = window.saveSession(file); !problem.isEmpty()) {
        qFatal("not saved: %s", qPrintable(problem));
    }
    return file;
}

// A fresh window that opens the file shows what the saving one showed and
// would save the same file again.
void SessionTest::openedEqualsTheSaved() {
    Form1Window saving;
    playEverything(saving);
    // The language is changed after playing, so the file carries a language the opening window
    // must take over, as the comparison of languages below checks.
    saving.setLanguage(*roccalc::text::languageOfTag("en"));
    const QString file = path("saved.roccalc");
    QCOMPARE(saving.saveSession(file), QString());
    // A successful save is remembered as the last session.
    QCOMPARE(QSettings().value(settings::kLastSession).toString(), file);

    Form1Window opening;
    QCOMPARE(opening.openSession(file), QString());
    QCOMPARE(captions(opening), captions(saving));
    const ChartPanel& saved = panelOf(saving);
    const ChartPanel& opened = panelOf(opening);
    // Without points kept, the equal counts below would compare zero with zero and prove nothing.
    QVERIFY(saved.keptPoints() > 0);
    QCOMPARE(opened.keptPoints(), saved.keptPoints());
    // Tab 2 was the last shown; the chart keeps the signal-to-noise view, the last one chosen,
    // while the design tab is in front.
    QCOMPARE(opened.shownTab(), 2);
    QCOMPARE(opened.chartView(), roccalc::chart::ChartView::SignalToNoise);
    QCOMPARE(opened.curvesText(roccalc::chart::ChartView::Roc), std::string("2 3"));
    QCOMPARE(opened.curvesText(roccalc::chart::ChartView::SignalToNoise), std::string("0.01"));
    QCOMPARE(opened.design()->answerTexts(), saved.design()->answerTexts());
    QCOMPARE(opened.design()->form().pulses, std::string("4"));
    QCOMPARE(opened.design()->chainForm().cells, std::string("24"));
    QVERIFY(opened.range()->sonarShown());
    QCOMPARE(opened.range()->radarForm().losses.size(), std::size_t{1});
    QCOMPARE(opened.range()->radarForm().losses.front().name, std::string("loss 1"));
    QCOMPARE(opened.range()->answerTexts(), saved.range()->answerTexts());
    QCOMPARE(opening.language(), saving.language());
    // Opening and saving again gives the same text: nothing is lost or added on the way.
    QCOMPARE(savedText(opening), savedText(saving));
}

// Opening in a window already used gives what a fresh window gives: no
// earlier point, caption or language is left over.
void SessionTest::openingStartsFresh() {
    const QString short_ = path("short.roccalc");
    {
        Form1Window saving;  // no "Cancella punti" of its own to hide a leftover point
        // One search and one point, far less than the used window below has, so anything it leaves
        // over would show.
        play(saving, {"Text1=2", "Command1", "Text2=95", "Command2"});
        QCOMPARE(saving.saveSession(short_), QString());
    }
    // Both a full session and a short one are opened in a fresh window and in a used one, and the
    // two must match.
    for (const QString& file : {savedEverything(), short_}) {
        Form1Window fresh;
        QCOMPARE(fresh.openSession(file), QString());
        Form1Window used;
        used.setLanguage(*roccalc::text::languageOfTag("en"));
        // The used window gets English, several searches, a second Command1 and three loss lines;
        // all of it must be gone after opening.
        play(used, {"Text1=5", "Command1", "Text2=99", "Command2", "Text2=50", "Command2",
                    "Text3=7", "Text4=7", "Command3", "Text1=60", "Command1"});
        addLosses(used, 3);
        QCOMPARE(used.openSession(file), QString());
        // Every control is compared, so surplus loss lines or a leftover caption fail here.
        QCOMPARE(onScreen(used), onScreen(fresh));
        QCOMPARE(savedText(used), savedText(fresh));
        // Neither file was saved with a language other than the source one, so the used window's
        // English gives way to it.
        QCOMPARE(used.language(), roccalc::text::kSourceLanguage);
    }
}

void SessionTest::damagedFileChangesNothing_data() {
    // The refusal column is only a piece of the message, matched by contains, so some rows give a
    // beginning or a fragment.
    QTest::addColumn<QByteArray>("bytes");  // empty: the case makes its own file
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    // A full session's text, built once by a lambda run at once, which the first rows damage.
    const QByteArray good = [] {
        Form1Window window;
        playEverything(window);
        return savedText(window);
    }();
    // The head ends in ", ", waiting for one more member; the rows add it and the closing brace.
    const QByteArray head = "{\"format\": \"roccalc session\", \"version\": 1, ";
    // Half of a good file is cut JSON, refused before any field is read.
    QTest::newRow("truncated") << good.left(good.size() / 2) << "truncated.roccalc"
                               << "Il file non è una sessione di roccalc: non è JSON valido";
    QByteArray newer = good;
    // Only the version number is changed; the rest stays a good session.
    newer.replace("\"version\": 1", "\"version\": 2");
    QTest::newRow("version 2")
        << newer << "newer.roccalc"
        << "La sessione è nella versione 2 del formato; questo roccalc legge la versione 1.";
    QTest::newRow("actions not a list")
        << head + "\"calculator\": {\"actions\": 5}}"
        << "kind.roccalc"
        << "Sessione danneggiata: calculator.actions deve essere una lista.";
    QTest::newRow("an action of no button")
        << head + "\"calculator\": {\"actions\": [\"Text1=1\", \"Command9\"]}}"
        << "action.roccalc"
        << "Sessione danneggiata: l'azione 2, «Command9», non è un'azione del calcolatore.";
    // A bare NaN is not JSON at all, so the refusal is the parser's, not the field's.
    QTest::newRow("NaN") << head + "\"range\": {\"sonar\": {\"calculator_b_rc\": NaN}}}"
                         << "nan.roccalc"
                         << "Il file non è una sessione di roccalc: non è JSON valido";
    // Quoted, "NaN" is valid JSON but no finite number, so the refusal names the field by its
    // path.
    QTest::newRow("a number as a text")
        << head + "\"range\": {\"sonar\": {\"calculator_b_rc\": \"NaN\"}}}"
        << "text.roccalc"
        << "Sessione danneggiata: range.sonar.calculator_b_rc deve essere un numero finito.";
    // 2.5 is no whole number; the expected text stops before the upper bound of the spin box.
    QTest::newRow("pulses the spin box cannot hold")
        << head + "\"design\": {\"pulses\": \"2.5\"}}"
        << "pulses.roccalc"
        << "Sessione danneggiata: design.pulses deve essere un numero intero da 1 a";
    QTest::newRow("every model for a range")
        << head + "\"range\": {\"sonar\": {\"design\": {\"model\": \"all\"}}}}"
        << "model.roccalc"
        << "Sessione danneggiata: range.sonar.design.model deve essere uno di: coherent, 0,";
    // A million opening brackets are refused for depth, with the limit of 64 levels named in the
    // message.
    QTest::newRow("a million unclosed lists")
        << QByteArray(1000000, '[') << "deep.roccalc"
        << "Il file non è una sessione di roccalc: le sue liste e i suoi oggetti sono annidati "
           "oltre 64 livelli.";
    // chopped(2) drops the trailing ", ", so the first object closes and a second one follows it.
    QTest::newRow("a second object after the first") << head.chopped(2) + "}{\"version\": 2}"
                                                     << "two.roccalc"
                                                     << "testo dopo la fine della sessione";
    QTest::newRow("a language not spoken") << head + "\"language\": \"xx\"}"
                                           << "xx.roccalc"
                                           << "Sessione danneggiata: language \"xx\" deve essere";
    // Valid JSON that is a list, not an object, is refused as no session at all.
    QTest::newRow("foreign JSON") << QByteArray("[1, 2]") << "list.roccalc"
                                  << "Il file non è una sessione di roccalc.";
    // Empty bytes here mean the test makes the file itself: one byte over kLargestFile, so the
    // message gives both numbers.
    QTest::newRow("over the size limit")
        << QByteArray() << "large.roccalc"
        << QStringLiteral("Il file è troppo grande per una sessione (%1 byte; al massimo %2).")
               .arg(roccalc::saved::kLargestFile + 1)
               .arg(roccalc::saved::kLargestFile);
    // For "folder" a folder of that name is made; for "missing" nothing is made at all.
    QTest::newRow("a folder") << QByteArray() << "folder.roccalc"
                              << "non è un file";
    QTest::newRow("missing") << QByteArray() << "missing.roccalc"
                             << "non si può leggere";
}

void SessionTest::damagedFileChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    const QString file = dir_.filePath(name);
    // Rows with no bytes are told apart by their name's start; "missing" matches neither branch,
    // so no file exists.
    if (!bytes.isEmpty()) {
        write(file, bytes);
    } else if (name.startsWith(QStringLiteral("large"))) {
        write(file, QByteArray(static_cast<qsizetype>(roccalc::saved::kLargestFile) + 1, ' '));
    } else if (name.startsWith(QStringLiteral("folder"))) {
        QVERIFY(QDir(dir_.path()).mkpath(name));
    }
    // The window is fully played first, so any part of the damaged file that was taken would
    // change what is compared.
    Form1Window window;
    playEverything(window);
    const QStringList before = onScreen(window);
    const QByteArray savedBefore = savedText(window);
    const QString said = window.openSession(file);
    // On failure the whole message said is printed beside the check.
    QVERIFY2(said.contains(refusal), qPrintable(said));
    QCOMPARE(onScreen(window), before);
    QCOMPARE(savedText(window), savedBefore);
    // Settings were wiped by init, so a refused file must not have been recorded as the last
    // session.
    QVERIFY(QSettings().value(settings::kLastSession).toString() != file);
}

// A typed text the box reads only in part plays as typed, and the window
// says what it was read as.
void SessionTest::aTextReadInPartIsSaid() {
    // "5abc" is taken by Text1 as 5; the notice counts actions from 1 and quotes the text as
    // typed.
    const QString file = path("part.roccalc");
    write(file,
          "{\"format\": \"roccalc session\", \"version\": 1, \"language\": \"it\", "
          "\"calculator\": {\"actions\": [\"Text1=5abc\", \"Command1\"]}}");
    Form1Window window;
    QCOMPARE(window.openSession(file), QString());
    QCOMPARE(panelOf(window).notice(),
             QStringLiteral("Azione 1 della sessione: Text1 \"5abc\" si legge come 5."));
}

// A session file dropped on the window, or on one of the form's boxes,
// opens; a damaged one says why in a message box.
void SessionTest::dropOpensASession() {
    const QString file = savedEverything();
    const QString damaged = path("damaged.roccalc");
    // A single "{" is cut JSON, refused as no session.
    write(damaged, "{");
    // A window opened by the call is the reference for what a drop must give.
    Form1Window expected;
    QCOMPARE(expected.openSession(file), QString());
    // An empty target is the window itself; "Text1" is a form box that could otherwise take the
    // dropped text.
    for (const char* target : {"", "Text1"}) {
        Form1Window window;
        QWidget* on = *target == '\0' ? &window : child<QWidget>(window, target);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        data.setText(file);  // a file manager's plain text too: never typed in
        // The drop is only sent after its drag entry was accepted; a refused entry would mean no
        // drop reaches the window.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(on, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(on, &drop);
        QCOMPARE(captions(window), captions(expected));
        QCOMPARE(savedText(window), savedText(expected));

        // The state after the good drop, which the damaged drop must leave as it is.
        const QStringList before = onScreen(window);
        data.setUrls({QUrl::fromLocalFile(damaged)});
        QDragEnterEvent again(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(on, &again);  // a drop follows its own drag's entry
        QDropEvent dropDamaged(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(on, &dropDamaged);
        // The refusal is looked up as a child box named "SessionRefusal"; the target is printed if
        // it is missing.
        QMessageBox* box = refusalBox(window);
        QVERIFY2(box != nullptr, target);
        QVERIFY(box->text().startsWith(QStringLiteral("Il file non è una sessione di roccalc")));
        QCOMPARE(box->windowTitle(), QStringLiteral("Apri sessione"));
        box->close();
        QCOMPARE(onScreen(window), before);
    }
}

// Off unless chosen in the chart's menu; then the last session opens at
// start, and a file gone bad since is said in words over a fresh window.
void SessionTest::reopensTheLastSessionWhenChosen() {
    const QString file = savedEverything();
    Form1Window expected;
    QCOMPARE(expected.openSession(file), QString());
    // A window given no session, the reference for nothing opened.
    Form1Window untouched;
    {
        Form1Window off;
        // savedEverything left a last session remembered, but without the menu's choice none is
        // opened.
        off.reopenLastSession();
        QCOMPARE(captions(off), captions(untouched));
        // The menu's toggle, as a user sets it.
        QMenu* menu = panelOf(off).contextMenu();
        QAction* toggle = nullptr;
        // The toggle is found by its Italian text; if several matched, the last would be taken.
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Riapri l'ultima sessione all'avvio")) {
                toggle = action;
            }
        }
        QVERIFY(toggle != nullptr && toggle->isCheckable() && !toggle->isChecked());
        // Triggering the checkable action checks it, and the choice is then remembered in
        // settings, as the check after the block shows.
        toggle->trigger();
        // The test deletes the menu it was given.
        delete menu;
    }
    QVERIFY(QSettings().value(settings::kReopenLast).toBool());
    Form1Window on;
    on.reopenLastSession();
    QCOMPARE(captions(on), captions(expected));
    QCOMPARE(savedText(on), savedText(expected));
    QVERIFY(refusalBox(on) == nullptr);

    // The file named as the last session is overwritten with an unsupported version.
    write(file, "{\"format\": \"roccalc session\", \"version\": 7}");
    Form1Window bad;
    bad.reopenLastSession();
    // The refused session leaves the window as a fresh one.
    QCOMPARE(onScreen(bad), onScreen(untouched));
    QMessageBox* box = refusalBox(bad);
    QVERIFY(box != nullptr);
    // The message names the file's path and then gives the same refusal openSession would.
    QCOMPARE(box->text(), QStringLiteral("L'ultima sessione (%1) non si riapre. La sessione è "
                                         "nella versione 7 del formato; questo roccalc legge la "
                                         "versione 1.")
                              .arg(file));
}

// The size, the place and the tab of the window closed come back in the
// next one; nothing remembered, the next one says so (it opens maximized).
void SessionTest::placeAndTabAreRemembered() {
    QRect left;
    {
        Form1Window first;
        // Nothing remembered yet, since init wiped the settings, so the window opens maximized.
        QVERIFY(!first.restorePlace());
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        // The window manager applies geometry in its own time, hence the retrying comparison after
        // it.
        first.setGeometry(40, 50, 700, 480);
        QTRY_COMPARE(first.size(), QSize(700, 480));
        panelOf(first).showTab(3);
        left = first.geometry();
        // Closing and then leaving the block end the first window before the next one is built.
        first.close();
    }
    Form1Window next;
    // Now a place is remembered.
    QVERIFY(next.restorePlace());
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QTRY_COMPARE(next.geometry(), left);
    QCOMPARE(panelOf(next).shownTab(), 3);
    // Tab 3 is the range panel's tab.
    QVERIFY(panelOf(next).rangeShown());
}

// The session's report as HTML, as PDF and printed (here to a PDF), each
// with the calculator's results; a file that cannot be written is said.
void SessionTest::reportOfTheSession() {
    Form1Window window;
    playEverything(window);
    const QString html = path("report.html");
    // The same call writes HTML for the .html name and PDF for the .pdf one below.
    QCOMPARE(window.saveReport(html), QString());
    QFile page(html);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    QVERIFY(text.startsWith("<!DOCTYPE html>"));
    QVERIFY(text.contains(child<QLabel>(window, "Label11")->text().toUtf8()));  // q
    // One PDF comes from saveReport, the other from printing to a printer set to PDF output.
    for (const QString& name : {path("report.pdf"), path("printed.pdf")}) {
        if (name.endsWith(QStringLiteral("report.pdf"))) {
            QCOMPARE(window.saveReport(name), QString());
        } else {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(name);
            QCOMPARE(window.printReportOn(printer), QString());
        }
        QFile pdf(name);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The first five bytes of any PDF are "%PDF-".
        QVERIFY2(pdf.read(5) == "%PDF-", qPrintable(name));
        QVERIFY(pdf.size() > 10000);  // the pages and their charts, not an empty file
    }
    // A folder cannot be written as a file, so a message in words must come back.
    QVERIFY(!window.saveReport(dir_.path()).isEmpty());  // a folder
}

// A session typed and pressed in the window, saved where
// ROCCALC_DOORS_SESSION says (the web tests open it on the page, the
// command line and Python), with what the window shows beside it as
// FILE.shown.json; opened again here, the window shows the same.
void SessionTest::sessionForTheOtherDoors() {
    const QString asked = qEnvironmentVariable("ROCCALC_DOORS_SESSION");
    // Unset or empty, the session goes into the temporary folder and is removed with it.
    const QString file = asked.isEmpty() ? path("doors.roccalc") : asked;
    Form1Window window;
    play(window, {"Text1=1", "Command1", "Text2=90", "Command2", "Text3=1", "Text4=1", "Command3"});
    type(window, "DesignFalseAlarm", QStringLiteral("1e-4"));
    type(window, "DesignDetection", QStringLiteral("90"));
    child<QSpinBox>(window, "DesignPulses")->setValue(10);
    // The model list is set by index.
    child<QComboBox>(window, "DesignModel")->setCurrentIndex(2);  // Swerling I
    child<QAbstractButton>(window, "RangeRadar")->click();
    // The radar's form is taken from the design just typed.
    child<QAbstractButton>(window, "RangeRadarFromDesign")->click();
    panelOf(window).showTab(3);
    QCOMPARE(window.saveSession(file), QString());

    QJsonObject labels;
    // Each result label's text, under its name, for the other tests to compare with.
    for (const roccalc::ResultLabelField& row : roccalc::kResultLabelFields) {
        const QString name = QString::fromStdString(std::string(row.name));
        labels[name] = child<QLabel>(window, std::string(row.name).c_str())->text();
    }
    const ChartPanel& panel = panelOf(window);
    // Both panels must have answers, or the file would give the other tests nothing to compare.
    QVERIFY(!panel.design()->answerTexts().isEmpty());
    QVERIFY(!panel.range()->answerTexts().isEmpty());
    const QJsonObject shown{{"labels", labels},
                            {"design", QJsonArray::fromStringList(panel.design()->answerTexts())},
                            {"range", QJsonArray::fromStringList(panel.range()->answerTexts())}};
    // The shown values are written beside the session, its name with ".shown.json" appended.
    write(file + QStringLiteral(".shown.json"), QJsonDocument(shown).toJson());

    Form1Window opening;
    // Opening again here checks the session before other tests rely on it.
    QCOMPARE(opening.openSession(file), QString());
    QCOMPARE(captions(opening), captions(window));
    QCOMPARE(panelOf(opening).design()->answerTexts(), panel.design()->answerTexts());
    QCOMPARE(panelOf(opening).range()->answerTexts(), panel.range()->answerTexts());
}

// The test's main function comes from this macro.
ROCCALC_WINDOW_TEST_MAIN(SessionTest)
#include "session_test.moc"
