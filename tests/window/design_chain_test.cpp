// The "Progetto" tab's detection chain: a CFAR and an M-of-N rule change the
// design's answer and show their loss; with none set the answer is the
// design's own.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "tests/window/window_test_main.h"
#include "window/design_panel.h"

using roccalc::window::DesignPanel;

namespace {

template <typename T>
T* child(QWidget& panel, const char* name) {
    T* widget = panel.findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("no control %s", name);
    }
    return widget;
}

void type(QWidget& panel, const char* box, const QString& text) {
    auto* edit = child<QLineEdit>(panel, box);
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
}

// p(FA) 1e-4 %, p(D) 90 %, one pulse, Swerling I (the panel's model).
void oneScanDesign(DesignPanel& panel) {
    type(panel, "DesignFalseAlarm", QStringLiteral("1e-4"));
    type(panel, "DesignDetection", QStringLiteral("90"));
    child<QSpinBox>(panel, "DesignPulses")->setValue(1);
}

QString snrLine(const QStringList& answers) {
    for (const QString& line : answers) {
        if (line.startsWith(QStringLiteral("S/N per impulso = "))) {
            return line;
        }
    }
    return {};
}

}  // namespace

class DesignChainTest : public QObject {
    Q_OBJECT

  private slots:
    void noChainLeavesTheAnswerAsItWas();
    void cellAveragingShowsTheSnrAndItsLoss();
    void twoOfThreeChangesTheAnswer();
    void refusesInWords();
};

void DesignChainTest::noChainLeavesTheAnswerAsItWas() {
    DesignPanel panel(roccalc::text::kSourceLanguage, nullptr);
    oneScanDesign(panel);
    const QStringList before = panel.answerTexts();
    QVERIFY(!before.isEmpty());
    // Cells and a rank without a CFAR ask nothing.
    type(panel, "DesignCfarCells", QStringLiteral("8"));
    QCOMPARE(panel.answerTexts(), before);
    type(panel, "DesignScans", QStringLiteral("3"));
    QVERIFY(panel.answerTexts() != before);
    type(panel, "DesignScans", QString());
    QCOMPARE(panel.answerTexts(), before);
}

void DesignChainTest::cellAveragingShowsTheSnrAndItsLoss() {
    DesignPanel panel(roccalc::text::kSourceLanguage, nullptr);
    oneScanDesign(panel);
    auto* cfar = child<QComboBox>(panel, "DesignCfar");
    QVERIFY(!child<QLineEdit>(panel, "DesignCfarCells")->isEnabled());
    cfar->setCurrentIndex(1);  // CA
    QVERIFY(child<QLineEdit>(panel, "DesignCfarCells")->isEnabled());
    QVERIFY(!child<QLineEdit>(panel, "DesignCfarRank")->isEnabled());
    type(panel, "DesignCfarCells", QStringLiteral("16"));
    QStringList answers = panel.answerTexts();
    QVERIFY2(answers.contains(QStringLiteral("S/N per impulso = 23.1507 dB (esatto)")),
             qPrintable(answers.join(u'|')));
    QVERIFY2(answers.contains(QStringLiteral("perdita CFAR = 2.0071 dB")),
             qPrintable(answers.join(u'|')));
    // The same in English after a switch, the boxes kept.
    panel.setLanguage(roccalc::text::english());
    answers = panel.answerTexts();
    QVERIFY2(answers.contains(QStringLiteral("CFAR loss = 2.0071 dB")),
             qPrintable(answers.join(u'|')));
    QCOMPARE(cfar->itemText(0), QStringLiteral("none"));
    QCOMPARE(cfar->currentIndex(), 1);
}

void DesignChainTest::twoOfThreeChangesTheAnswer() {
    DesignPanel panel(roccalc::text::kSourceLanguage, nullptr);
    oneScanDesign(panel);
    const QString alone = snrLine(panel.answerTexts());
    QVERIFY(!alone.isEmpty());
    type(panel, "DesignConfirm", QStringLiteral("2"));
    type(panel, "DesignDwells", QStringLiteral("3"));
    const QStringList answers = panel.answerTexts();
    const QString withRule = snrLine(answers);
    QVERIFY2(!withRule.isEmpty() && withRule != alone, qPrintable(answers.join(u'|')));
    QVERIFY(answers.contains(QStringLiteral("M su N = 2 / 3")));
    // Both references of the binary integration loss, each named.
    for (const QString& label :
         {QStringLiteral("perdita di integrazione binaria rispetto agli impulsi delle N "
                         "osservazioni integrati = "),
          QStringLiteral("perdita di integrazione binaria rispetto a N osservazioni "
                         "indipendenti = ")}) {
        QVERIFY2(std::any_of(answers.begin(), answers.end(),
                             [&](const QString& line) { return line.startsWith(label); }),
                 qPrintable(answers.join(u'|')));
    }
}

void DesignChainTest::refusesInWords() {
    DesignPanel panel(roccalc::text::kSourceLanguage, nullptr);
    oneScanDesign(panel);
    child<QComboBox>(panel, "DesignCfar")->setCurrentIndex(2);  // GO
    type(panel, "DesignCfarCells", QStringLiteral("15"));
    QCOMPARE(child<QLabel>(panel, "DesignMessage")->text(),
             QStringLiteral("celle di riferimento: GO e SO dividono la finestra a metà, serve un "
                            "numero pari"));
    QVERIFY(panel.answerTexts().isEmpty());
    type(panel, "DesignCfarCells", QStringLiteral("16"));
    QVERIFY(child<QLabel>(panel, "DesignMessage")->text().isEmpty());
    QVERIFY(!panel.answerTexts().isEmpty());
}

ROCCALC_WINDOW_TEST_MAIN(DesignChainTest)
#include "design_chain_test.moc"
