// The window's own words in the locale's language or the one chosen in the
// chart panel (remembered for the next run); the form's captions stay as
// they are in every language.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "tests/window/window_test_main.h"
#include "window/chart_panel.h"
#include "window/colour_button.h"
#include "window/design_panel.h"
#include "window/form1_window.h"
#include "window/roc_chart_view.h"

using roccalc::window::ChartPanel;
using roccalc::window::ColourButton;
using roccalc::window::Form1Window;

namespace {

const QString kLanguageKey = QStringLiteral("window/language");

template <typename T>
T* child(QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("no control %s", name);
    }
    return widget;
}

// The window's own words that the cases compare.
struct Shown {
    QString tab, menuEntry, notice, designLabel, curvesName;
};

// What the window shows against `expected`; the design's label is one of
// its answer lines'.
void compareShown(Form1Window& window, const Shown& expected) {
    auto* panel = child<ChartPanel>(window, "ChartPanel");
    QCOMPARE(child<QTabBar>(window, "ChartViews")->tabText(2), expected.tab);
    QCOMPARE(std::unique_ptr<QMenu>(panel->contextMenu())->actions().front()->text(),
             expected.menuEntry);
    QCOMPARE(panel->notice(), expected.notice);
    QStringList labels;
    for (const QString& line : panel->design()->answerTexts()) {
        labels << line.section(QStringLiteral(" = "), 0, 0);
    }
    QVERIFY2(labels.contains(expected.designLabel), qPrintable(labels.join(u'|')));
    QCOMPARE(child<QLabel>(window, "ChartCurvesName")->text(), expected.curvesName);
}

// p(FA) 60 % in section 1: refused, and the notice says why.
void refuseFalseAlarm(Form1Window& window) {
    auto* box = child<QLineEdit>(window, "Text1");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("60"));
    QTest::mouseClick(child<ColourButton>(window, "Command1"), Qt::LeftButton);
}

const Shown kEnglish{
    QStringLiteral("Design"), QStringLiteral("Copy image"),
    QStringLiteral("p(FA) set is above 49.5 %: refused, the box is emptied; the stored q 0 and "
                   "p(FA) 0 % are shown"),
    QStringLiteral("threshold T"), QStringLiteral("curves d:")};
const Shown kItalian{QStringLiteral("Progetto"), QStringLiteral("Copia immagine"),
                     QStringLiteral("p(FA) impostato oltre 49.5 %: rifiutato, la casella è "
                                    "svuotata; restano q 0 e p(FA) 0 %"),
                     QStringLiteral("soglia T"), QStringLiteral("curve d:")};

}  // namespace

Q_DECLARE_METATYPE(Shown)

class LanguageTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() {
        QSettings().remove(kLanguageKey);
        qputenv("LANG", "C.UTF-8");
    }
    void localeChoosesTheLanguage_data();
    void localeChoosesTheLanguage();
    void choiceRetranslatesAndIsRemembered();
};

// Without a choice, the locale's language; the form itself is the same in
// every language, with help on its boxes where it is not the user's.
void LanguageTest::localeChoosesTheLanguage_data() {
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<Shown>("expected");
    QTest::addColumn<bool>("formHelp");
    QTest::newRow("en_US.UTF-8") << QByteArray("en_US.UTF-8") << kEnglish << true;
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << kItalian << false;
}

void LanguageTest::localeChoosesTheLanguage() {
    QFETCH(QByteArray, lang);
    QFETCH(Shown, expected);
    QFETCH(bool, formHelp);
    qputenv("LANG", lang);
    Form1Window window(QLocale::c());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    refuseFalseAlarm(window);
    compareShown(window, expected);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(window.windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(child<ColourButton>(window, "Command1")->text(), QStringLiteral("calcolo var. ( q )"));
    QCOMPARE(child<QLabel>(window, "Label5")->text(), QStringLiteral("banda Hz"));
    QCOMPARE(child<QLineEdit>(window, "Text1")->accessibleName(),
             QStringLiteral("p(FA) impostato %"));
    QCOMPARE(child<QLineEdit>(window, "Text1")->toolTip().isEmpty(), !formHelp);
    QCOMPARE(child<QComboBox>(window, "ChartLanguage")->currentText(),
             lang.startsWith("en") ? QStringLiteral("English") : QStringLiteral("Italiano"));
}

// The list beside the tabs retranslates what is on screen at once (the
// notice already shown too) and is remembered over the locale next time.
void LanguageTest::choiceRetranslatesAndIsRemembered() {
    {
        Form1Window window(QLocale::c());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        refuseFalseAlarm(window);
        compareShown(window, kItalian);
        QVERIFY(!QTest::currentTestFailed());
        auto* list = child<QComboBox>(window, "ChartLanguage");
        QCOMPARE(list->accessibleName(), QStringLiteral("Lingua"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_E);  // typed, as a user finds "English"
        QCOMPARE(list->currentText(), QStringLiteral("English"));
        compareShown(window, kEnglish);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(list->accessibleName(), QStringLiteral("Language"));
        QCOMPARE(child<QLabel>(window, "CalculatorNotice")->accessibleName(),
                 QStringLiteral("Notice"));
        QVERIFY(child<ChartPanel>(window, "ChartPanel")->view()->chart().title.starts_with("ROC"));
        QCOMPARE(QSettings().value(kLanguageKey).toString(), QStringLiteral("en"));
    }
    {
        Form1Window next(QLocale::c());  // LANG is C: the choice wins
        QCOMPARE(child<QTabBar>(next, "ChartViews")->tabText(2), QStringLiteral("Design"));
        auto* list = child<QComboBox>(next, "ChartLanguage");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_I);  // back to "Italiano"
        QCOMPARE(child<QTabBar>(next, "ChartViews")->tabText(2), QStringLiteral("Progetto"));
    }
    qputenv("LANG", "en_US.UTF-8");
    Form1Window last(QLocale::c());  // Italian chosen: also over an English locale
    QCOMPARE(child<QTabBar>(last, "ChartViews")->tabText(2), QStringLiteral("Progetto"));
}

ROCCALC_WINDOW_TEST_MAIN(LanguageTest)
#include "language_test.moc"
