// The "Portata" tab: the radar's and the sonar's forms answered on every
// edit, the loss budget's lines, the refusal in words, the required S/N or
// DT taken from the design tab or the calculator, and its words in English.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "design/required_snr.h"
#include "tests/window/window_test_main.h"
#include "window/chart_panel.h"
#include "window/colour_button.h"
#include "window/design_panel.h"
#include "window/form1_window.h"
#include "window/range_panel.h"
#include "window/roc_chart_view.h"

using roccalc::range::RangeLine;
using roccalc::range::RangeOutput;
using roccalc::window::ChartPanel;
using roccalc::window::Form1Window;
using roccalc::window::RangePanel;

namespace {

// qFatal stops the whole run when a control name is missing, so a renamed control fails by name
// instead of through a null pointer.
template <typename T>
T* child(QWidget& parent, const QString& name) {
    T* widget = parent.findChild<T*>(name);
    if (widget == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return widget;
}

// What a user does: the whole box replaced by keys.
void enter(QWidget& parent, const QString& box, const QString& keys) {
    // Selecting all before the keys makes the keys replace the box's text. Empty keys delete the
    // selection, which leaves the box blank. Each key is a separate edit, so the panel answers on
    // every intermediate text as well.
    auto* edit = child<QLineEdit>(parent, box);
    edit->setFocus();
    edit->selectAll();
    if (keys.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, keys);
    }
}

void press(QWidget& parent, const QString& button) {
    // Any QAbstractButton subclass is found, so this covers push buttons and tool buttons alike.
    QTest::mouseClick(child<QAbstractButton>(parent, button), Qt::LeftButton);
}

// Returns the first line with this output. It returns nullopt when the panel has none, for example
// after a refusal has emptied lines().
std::optional<RangeLine> lineOf(const RangePanel& panel, RangeOutput output) {
    for (const RangeLine& line : panel.lines()) {
        if (line.output == output) {
            return line;
        }
    }
    return std::nullopt;
}

// A label counts only when its text is equal and isVisible() is true, which needs the label and
// all its ancestors to be shown.
bool onScreen(const QWidget& parent, const QString& text) {
    const auto labels = parent.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->text() == text && label->isVisible();
    });
}

QString shownLine(const RangePanel& panel, RangeOutput output) {
    const auto line = lineOf(panel, output);
    // A missing line becomes an empty string, so QCOMPARE reports a readable mismatch instead of
    // dereferencing an empty optional.
    return line ? QString::fromStdString(line->shown) : QString();
}

QString shownRange(const RangePanel& panel) {
    return shownLine(panel, RangeOutput::DetectionRange);
}

// The window on its range tab.
struct RangeTab {
    // Every case builds a fresh window with the C locale, so no state from an earlier case carries
    // over.
    Form1Window window{QLocale::c()};
    RangePanel* panel = nullptr;

    RangeTab() {
        // Each case gets the same window size before it is shown.
        window.resize(1366, 738);
        window.show();
        // A QVERIFY here would only return from the constructor and leave panel null, so the run
        // is aborted instead.
        if (!QTest::qWaitForWindowActive(&window)) {
            qFatal("the window did not show");
        }
        // Tab index 3 is the range tab; englishWords reads the same index back as "Range".
        child<QTabBar>(window, QStringLiteral("ChartViews"))->setCurrentIndex(3);
        panel = child<RangePanel>(window, QStringLiteral("RangePanel"));
    }
    ChartPanel& chartPanel() { return *child<ChartPanel>(window, QStringLiteral("ChartPanel")); }
};

}  // namespace

class RangeTabTest : public QObject {
    Q_OBJECT

  private slots:
    void defaultsAnswerAndChart();
    void radarFigures_data();
    void radarFigures();
    void lossBudgetLines();
    void refusals_data();
    void refusals();
    void requiredFromTheDesignTab();
    void requiredThroughTheDesignsChain();
    void dtFromTheCalculator();
    void englishWords();
};

// Both forms answer as they open: lines on screen, the chart of the tab.
void RangeTabTest::defaultsAnswerAndChart() {
    RangeTab tab;
    // Opening the range tab alone must put its chart on the chart panel.
    QVERIFY(tab.chartPanel().rangeShown());
    for (const char* kind : {"RangeRadar", "RangeSonar"}) {
        press(tab.window, QString::fromLatin1(kind));
        QVERIFY2(tab.panel->refusal().isEmpty(), qPrintable(tab.panel->refusal()));
        QVERIFY(shownRange(*tab.panel).endsWith(QStringLiteral(" m")));
        const QString shown = QString::fromStdString(tab.panel->lines().front().shown);
        // QTRY_VERIFY2 keeps processing events until the label is shown, since the label's
        // visibility can follow the answer only after the event loop runs.
        QTRY_VERIFY2(onScreen(*tab.panel, shown), qPrintable(shown));
        const auto& chart = tab.chartPanel().view()->chart();
        QVERIFY(chart.title.starts_with("Portata"));
        QVERIFY(!chart.curves.empty() && !chart.curves.front().pieces.empty());
    }
    // A line's menu copies every digit of its value.
    const RangeLine first = tab.panel->lines().front();
    // This keeps the last label whose text equals the first line's shown value.
    QLabel* value = nullptr;
    for (QLabel* label : tab.panel->findChildren<QLabel*>()) {
        value = label->text() == QString::fromStdString(first.shown) ? label : value;
    }
    QVERIFY(value != nullptr);
    // The signal is emitted directly instead of sending a real right click. The menu is then
    // looked up as a child of the label.
    emit value->customContextMenuRequested(QPoint(2, 2));
    auto* menu = value->findChild<QMenu*>();
    QVERIFY(menu != nullptr);
    // The second action copies the line's exact string, which can carry more digits than the shown
    // one.
    menu->actions().at(1)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(first.exact));
    menu->close();
    // The level chart switch: the sonar's is SE.
    press(tab.window, QStringLiteral("RangeChartLevel"));
    QCOMPARE(QString::fromStdString(tab.chartPanel().view()->chart().title),
             QStringLiteral("Portata: SE contro distanza"));
}

void RangeTabTest::radarFigures_data() {
    QTest::addColumn<QStringList>("boxes");  // name=keys
    QTest::addColumn<QStringList>("losses");
    QTest::addColumn<QString>("range");
    // Each entry is split at its first '='. A later entry for the same box replaces the earlier
    // one, because enter replaces the whole text.
    const QStringList figure{
        "RangeRadarFrequency=10e9", "RangeRadarPower=1e6", "RangeRadarPulseWidth=10e-6",
        "RangeRadarGain=20",        "RangeRadarRcs=1",     "RangeRadarNoiseTemperature=290",
        "RangeRadarSnr=6"};
    QTest::newRow("textbook figure") << figure << QStringList{} << QStringLiteral("41056.6 m");
    // Gain 40 and RCS 0.1 follow the figure's entries and override them, and one loss line of 3 dB
    // is added. lossBudgetLines reaches the same 194259.7 m with the same three values.
    QTest::newRow("loss budget") << figure + QStringList{"RangeRadarGain=40", "RangeRadarRcs=0.1"}
                                 << QStringList{"3"} << QStringLiteral("194259.7 m");
    // A blank Ts: from F 0 dB and an antenna at 290 K, the same 290 K.
    QTest::newRow("Ts from the noise figure")
        << figure + QStringList{"RangeRadarNoiseTemperature=", "RangeRadarNoiseFigure=0"}
        << QStringList{} << QStringLiteral("41056.6 m");
}

void RangeTabTest::radarFigures() {
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, losses);
    QFETCH(QString, range);
    RangeTab tab;
    for (const QString& box : boxes) {
        // section(u'=', 1) takes everything after the first '='. For "RangeRadarNoiseTemperature="
        // that is empty, so enter blanks the box.
        enter(tab.window, box.section(u'=', 0, 0), box.section(u'=', 1));
    }
    for (int i = 0; i < losses.size(); ++i) {
        press(tab.window, QStringLiteral("RangeAddLoss"));
        // Loss lines are numbered from 1 in the order they were added.
        enter(tab.window, QStringLiteral("RangeLossDb%1").arg(i + 1), losses[i]);
    }
    QCOMPARE(shownRange(*tab.panel), range);
}

// Lines added and removed: the answer follows, the names stay in order.
void RangeTabTest::lossBudgetLines() {
    RangeTab tab;
    for (const QString& box :
         {QStringLiteral("RangeRadarGain=40"), QStringLiteral("RangeRadarRcs=0.1"),
          QStringLiteral("RangeRadarSnr=6")}) {
        enter(tab.window, box.section(u'=', 0, 0), box.section(u'=', 1));
    }
    // The range without losses, kept so the end of this case can check a return to it.
    const QString lossless = shownRange(*tab.panel);
    for (const char* db : {"2", "3"}) {
        press(tab.window, QStringLiteral("RangeAddLoss"));
        // Right after an add, the size is the new line's number: 1 the first time and 2 the
        // second.
        const int line = tab.panel->radarForm().losses.size();
        enter(tab.window, QStringLiteral("RangeLossName%1").arg(line), QStringLiteral("radome"));
        enter(tab.window, QStringLiteral("RangeLossDb%1").arg(line), QString::fromLatin1(db));
    }
    // The total is 2 dB + 3 dB = 5 dB.
    QCOMPARE(shownLine(*tab.panel, RangeOutput::TotalLoss), QStringLiteral("5.0000 dB"));
    press(tab.window, QStringLiteral("RangeLossRemove1"));
    QCOMPARE(tab.panel->radarForm().losses.size(), std::size_t{1});
    QCOMPARE(child<QLineEdit>(tab.window, QStringLiteral("RangeLossDb1"))->text(),
             QStringLiteral("3"));
    QCOMPARE(shownRange(*tab.panel), QStringLiteral("194259.7 m"));
    press(tab.window, QStringLiteral("RangeLossRemove1"));
    QCOMPARE(shownRange(*tab.panel), lossless);
    // A line still blank is no loss at all.
    press(tab.window, QStringLiteral("RangeAddLoss"));
    QVERIFY(tab.panel->refusal().isEmpty());
    QCOMPARE(shownRange(*tab.panel), lossless);
}

void RangeTabTest::refusals_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("named");  // the box's words the refusal says
    QTest::newRow("no power") << "RangeRadarPower"
                              << "0"
                              << "potenza di picco";
    // "1,5e9" must be refused; the comma is not accepted here.
    QTest::newRow("comma") << "RangeRadarFrequency"
                           << "1,5e9"
                           << "frequenza";
    // Empty keys blank the box, so the refusal is for a missing required S/N.
    QTest::newRow("blank S/N") << "RangeRadarSnr"
                               << ""
                               << "S/N richiesta";
    QTest::newRow("sonar pH") << "RangeSonarPh"
                              << "12"
                              << "pH";
}

// Refused: the words say which box, no line is left from before, and the
// next good edit answers again.
void RangeTabTest::refusals() {
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, named);
    RangeTab tab;
    // The sonar rows switch forms first and put the absorption list on its second entry before the
    // box is edited.
    if (box.startsWith(QStringLiteral("RangeSonar"))) {
        press(tab.window, QStringLiteral("RangeSonar"));
        child<QComboBox>(tab.window, QStringLiteral("RangeSonarAbsorption"))->setCurrentIndex(1);
    }
    // The starting text is kept so that typing it back can prove the next good edit answers again.
    const QString before = child<QLineEdit>(tab.window, box)->text();
    enter(tab.window, box, keys);
    auto* message = child<QLabel>(tab.window, QStringLiteral("RangeMessage"));
    QVERIFY2(message->isVisible() && message->text().contains(named), qPrintable(message->text()));
    // A refusal leaves neither lines nor answer texts from the last good answer.
    QVERIFY(tab.panel->lines().empty());
    QVERIFY(tab.panel->answerTexts().isEmpty());
    enter(tab.window, box, before);
    QVERIFY(message->isHidden());
    QVERIFY(!tab.panel->lines().empty());
}

// The design tab's question, copied: the S/N is the design engine's, p(D)
// along the range is charted; a typed S/N drops it again.
void RangeTabTest::requiredFromTheDesignTab() {
    RangeTab tab;
    // These design boxes are in percent. The 1e-4 typed here is the 1e-6 passed to requiredSnrDb
    // below, and 90 is 0.9.
    enter(tab.window, QStringLiteral("DesignFalseAlarm"), QStringLiteral("1e-4"));
    enter(tab.window, QStringLiteral("DesignDetection"), QStringLiteral("90"));
    child<QSpinBox>(tab.window, QStringLiteral("DesignPulses"))->setValue(10);
    auto* model = child<QComboBox>(tab.window, QStringLiteral("DesignModel"));
    model->setCurrentIndex(4);  // Swerling III
    press(tab.window, QStringLiteral("RangeRadarFromDesign"));
    const auto required = lineOf(*tab.panel, RangeOutput::RequiredSnr);
    QVERIFY(required.has_value());
    const double expected =
        *roccalc::design::requiredSnrDb(roccalc::design::Model::Swerling3, 1e-6, 0.9, 10);
    // The exact string must parse back to the same double the design engine returns.
    QCOMPARE(std::stod(required->exact), expected);
    QCOMPARE(child<QLineEdit>(tab.window, QStringLiteral("RangeRadarSnr"))->text(),
             QString::number(expected, 'g', 6));
    auto* note = child<QLabel>(tab.window, QStringLiteral("RangeRadarNote"));
    QVERIFY2(note->isVisible() && note->text().contains(QStringLiteral("Swerling III")),
             qPrintable(note->text()));
    auto* detection = child<QPushButton>(tab.window, QStringLiteral("RangeChartDetection"));
    // With a required S/N taken from the design, the p(D) chart is enabled and already chosen.
    QVERIFY(detection->isEnabled() && detection->isChecked());
    QCOMPARE(QString::fromStdString(tab.chartPanel().view()->chart().title),
             QStringLiteral("Portata: p(D) contro distanza"));
    // Later edits in the design tab are not followed.
    enter(tab.window, QStringLiteral("DesignDetection"), QStringLiteral("50"));
    // The S/N was copied once when the button was pressed, so it still holds the first value.
    QCOMPARE(std::stod(lineOf(*tab.panel, RangeOutput::RequiredSnr)->exact), expected);

    // A typed S/N drops the design source: the note hides and the p(D) chart switch is disabled.
    enter(tab.window, QStringLiteral("RangeRadarSnr"), QStringLiteral("6"));
    QVERIFY(note->isHidden());
    QVERIFY(!detection->isEnabled());
    QCOMPARE(shownLine(*tab.panel, RangeOutput::RequiredSnr), QStringLiteral("6.0000 dB"));

    // Every model chosen there: nothing to take, said in words.
    model->setCurrentIndex(model->count() - 1);
    press(tab.window, QStringLiteral("RangeRadarFromDesign"));
    QVERIFY2(note->isVisible() && note->text().contains(QStringLiteral("tutti i modelli")),
             qPrintable(note->text()));
    QCOMPARE(shownLine(*tab.panel, RangeOutput::RequiredSnr), QStringLiteral("6.0000 dB"));
}

// The design tab's chain goes with its question: the S/N is the chain's,
// and the note names the chain.
void RangeTabTest::requiredThroughTheDesignsChain() {
    RangeTab tab;
    enter(tab.window, QStringLiteral("DesignFalseAlarm"), QStringLiteral("1e-4"));
    enter(tab.window, QStringLiteral("DesignDetection"), QStringLiteral("90"));
    child<QSpinBox>(tab.window, QStringLiteral("DesignPulses"))->setValue(10);
    child<QComboBox>(tab.window, QStringLiteral("DesignModel"))->setCurrentIndex(2);  // I
    child<QComboBox>(tab.window, QStringLiteral("DesignCfar"))->setCurrentIndex(1);   // CA
    enter(tab.window, QStringLiteral("DesignScans"), QStringLiteral("2"));
    press(tab.window, QStringLiteral("RangeRadarFromDesign"));
    const auto required = lineOf(*tab.panel, RangeOutput::RequiredSnr);
    QVERIFY(required.has_value());
    // The chain's S/N is checked within 1e-9 rather than for exact equality.
    QVERIFY(std::abs(std::stod(required->exact) - 8.303405723059717) < 1e-9);
    QCOMPARE(child<QLineEdit>(tab.window, QStringLiteral("RangeRadarSnr"))->text(),
             QStringLiteral("8.30341"));
    auto* note = child<QLabel>(tab.window, QStringLiteral("RangeRadarNote"));
    QVERIFY2(note->text().endsWith(QStringLiteral(
                 "attraverso la catena: CFAR CA (media delle celle), celle di riferimento 16; "
                 "scansioni 2")),
             qPrintable(note->text()));
}

// DT is section 3's S/N, with the p(FA) section 1 reached and B·RC; before
// section 3 has shown one, the button says so and DT stays as typed.
void RangeTabTest::dtFromTheCalculator() {
    RangeTab tab;
    press(tab.window, QStringLiteral("RangeSonar"));
    auto* note = child<QLabel>(tab.window, QStringLiteral("RangeSonarNote"));
    auto* dt = child<QLineEdit>(tab.window, QStringLiteral("RangeSonarDt"));
    // Before section 3 has shown an S/N, the note points to section 3 and DT keeps its starting
    // 10.
    press(tab.window, QStringLiteral("RangeSonarFromCalculator"));
    QVERIFY2(note->isVisible() && note->text().contains(QStringLiteral("sezione 3")),
             qPrintable(note->text()));
    QCOMPARE(dt->text(), QStringLiteral("10"));

    // These steps drive sections 1 to 3 in order: p(FA) 1 with Command1, p(D) 90 with Command2,
    // one SearchIndex tick, then 2 and 0.5 with Command3.
    enter(tab.window, QStringLiteral("Text1"), QStringLiteral("1"));
    QTest::mouseClick(child<QWidget>(tab.window, QStringLiteral("Command1")), Qt::LeftButton);
    enter(tab.window, QStringLiteral("Text2"), QStringLiteral("90"));
    QTest::mouseClick(child<QWidget>(tab.window, QStringLiteral("Command2")), Qt::LeftButton);
    tab.window.timerTick(roccalc::Command::SearchIndex);
    enter(tab.window, QStringLiteral("Text3"), QStringLiteral("2"));
    enter(tab.window, QStringLiteral("Text4"), QStringLiteral("0.5"));
    QTest::mouseClick(child<QWidget>(tab.window, QStringLiteral("Command3")), Qt::LeftButton);
    // The caption shows one decimal. The note below gives the same S/N as 4.06979 dB.
    QCOMPARE(child<QLabel>(tab.window, QStringLiteral("Label20"))->text(), QStringLiteral("4.1"));

    press(tab.window, QStringLiteral("RangeSonarFromCalculator"));
    // By this point section 3 has shown an S/N, so the optional is set before it is dereferenced.
    const double snr = *tab.window.calculator().inputs().signalToNoise;
    QCOMPARE(dt->text().toDouble(), snr);
    QCOMPARE(std::stod(lineOf(*tab.panel, RangeOutput::DetectionThreshold)->exact), snr);
    const roccalc::forms::SonarForm form = tab.panel->sonarForm();
    QVERIFY(form.dtFrom == roccalc::forms::RequiredFrom::Calculator);
    QCOMPARE(form.calculatorFalseAlarmPercent, tab.window.calculator().state().pfaCalc);
    // 1.0 is the product of the 2 and 0.5 typed into Text3 and Text4.
    QCOMPARE(form.calculatorBandwidthTimesRc, 1.0);
    QVERIFY2(note->text().contains(QStringLiteral("S/N 4.06979 dB")), qPrintable(note->text()));
    QVERIFY(child<QPushButton>(tab.window, QStringLiteral("RangeChartDetection"))->isEnabled());
    // Typing into DT turns its source back to Typed.
    enter(tab.window, QStringLiteral("RangeSonarDt"), QStringLiteral("5"));
    QVERIFY(tab.panel->sonarForm().dtFrom == roccalc::forms::RequiredFrom::Typed);
}

// A language switch says every word again: the tab, the labels, the
// buttons, the answer's lines and a refusal already shown.
void RangeTabTest::englishWords() {
    RangeTab tab;
    // A refusal is put on screen before the switch, so the switch must rewrite a message that is
    // already shown.
    enter(tab.window, QStringLiteral("RangeRadarPower"), QStringLiteral("0"));
    tab.window.setLanguage(*roccalc::text::languageOfTag("en"));
    QCOMPARE(child<QTabBar>(tab.window, QStringLiteral("ChartViews"))->tabText(3),
             QStringLiteral("Range"));
    auto* frequency = child<QLineEdit>(tab.window, QStringLiteral("RangeRadarFrequency"));
    QCOMPARE(frequency->accessibleName(), QStringLiteral("frequency Hz"));
    QCOMPARE(child<QPushButton>(tab.window, QStringLiteral("RangeRadarFromDesign"))->text(),
             QStringLiteral("from the Design tab"));
    QCOMPARE(child<QPushButton>(tab.window, QStringLiteral("RangeAddLoss"))->text(),
             QStringLiteral("add a loss"));
    QVERIFY(child<QLabel>(tab.window, QStringLiteral("RangeMessage"))
                ->text()
                .contains(QStringLiteral("peak power")));
    // A good power brings the answer lines back, and they must now be in English too.
    enter(tab.window, QStringLiteral("RangeRadarPower"), QStringLiteral("1e6"));
    QVERIFY2(tab.panel->answerTexts().front().startsWith(QStringLiteral("detection range = ")),
             qPrintable(tab.panel->answerTexts().join(u'|')));
    press(tab.window, QStringLiteral("RangeSonar"));
    // The sonar form's list entries are translated as well.
    QCOMPARE(child<QComboBox>(tab.window, QStringLiteral("RangeSonarSpreading"))->currentText(),
             QStringLiteral("practical"));
    QCOMPARE(child<QPushButton>(tab.window, QStringLiteral("RangeSonarFromCalculator"))->text(),
             QStringLiteral("from the calculator"));
    QCOMPARE(child<QPushButton>(tab.window, QStringLiteral("RangeChartLevel"))->text(),
             QStringLiteral("SE chart"));
    QVERIFY(tab.chartPanel().view()->chart().title.starts_with("Range"));
}

ROCCALC_WINDOW_TEST_MAIN(RangeTabTest)
#include "range_tab_test.moc"
