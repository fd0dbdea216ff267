// Drives the real window with a seeded random stream of clicks, keys, pastes
// and ticks, and checks after every event that the window shows only
// well-formed captions and sane values. ROCCALC_MONKEY_SEED replays a run;
// ROCCALC_MONKEY_EVENTS sets its length.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <random>

#include "tests/window/window_test_main.h"
#include "window/colour_button.h"
#include "window/form1_window.h"

using roccalc::CurveState;
using roccalc::FlagButton;
using roccalc::kCommandFields;
using roccalc::kGreen;
using roccalc::kTextBoxFields;
using roccalc::ResultLabel;
using roccalc::window::ColourButton;
using roccalc::window::Form1Window;

namespace {

// Used whenever ROCCALC_MONKEY_EVENTS is unset or does not parse to a positive count.
constexpr int kDefaultEvents = 20000;

// Without a readable ROCCALC_MONKEY_SEED, the seed comes from std::random_device, so each unseeded
// run follows a different stream. The test logs the seed so the run can be replayed.
quint64 seedFromEnvironment() {
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("ROCCALC_MONKEY_SEED").toULongLong(&ok);
    return ok ? seed : std::random_device{}();
}

// Zero, a negative number or text that is not a number all fall back to kDefaultEvents. For
// example, ROCCALC_MONKEY_EVENTS=0 still runs 20000 events.
int eventsFromEnvironment() {
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("ROCCALC_MONKEY_EVENTS", &ok);
    return ok && events > 0 ? events : kDefaultEvents;
}

// The shape of each pattern with '.' as the separator; empty is allowed.
const std::pair<ResultLabel, QRegularExpression> kCaptionShapes[] = {
    {ResultLabel::FalseAlarmReached, QRegularExpression(R"(^$|^-?([1-9]\d*)?\.(\d{0,3}[1-9])?$)")},
    {ResultLabel::Threshold, QRegularExpression(R"(^$|^-?([1-9]\d*)?\.(\d{0,3}[1-9])?$)")},
    {ResultLabel::DetectionReached, QRegularExpression(R"(^$|^-?   ([1-9]\d*)?\.(\d?[1-9])?$)")},
    {ResultLabel::DetectionForSetIndex,
     QRegularExpression(R"(^$|^-?   ([1-9]\d*)?\.(\d?[1-9])?$)")},
    {ResultLabel::DetectionIndex, QRegularExpression(R"(^$|^-?([1-9]\d*)?\.(\d{0,4}[1-9])?$)")},
    {ResultLabel::SignalToNoise, QRegularExpression(R"(^$|^-?([1-9]\d*)?\.([1-9])?$)")},
};

// The length is passed explicitly because a std::string_view need not end in a null character.
QString nameOf(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Besides digits, it has characters the boxes must cope with: a comma, exponent letters, a sign,
// 'x', a space, '&H' and a digit outside ASCII.
const QString kTypedAlphabet = QStringLiteral("0123456789.-+eEdD,x &H\u0661");
// Paste adds tabs, newlines, 'O' and an accented letter, which cannot be typed as single keys
// here.
const QString kPastedAlphabet = QStringLiteral("0123456789.-+eEdD, \t\n&HOx\u0661\u00e9");
// Eight keys, which matches the pick(8) that chooses among them.
const Qt::Key kControlKeys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Left,
                                Qt::Key_Right,     Qt::Key_Home,   Qt::Key_End,    Qt::Key_Escape};
// Five letters, which matches pick(5). With Ctrl they are QLineEdit's select-all, copy, paste, cut
// and undo shortcuts.
const Qt::Key kShortcutLetters[] = {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z};

// NaN and infinities fail through isfinite; both bounds are inclusive.
bool within(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

  private slots:
    void randomSessionKeepsTheWindowSound();
};

void MonkeyTest::randomSessionKeepsTheWindowSound() {
    const quint64 seed = seedFromEnvironment();
    const int events = eventsFromEnvironment();
    qInfo("monkey seed %llu, %d events (replay with ROCCALC_MONKEY_SEED=%llu)", seed, events, seed);
    std::mt19937_64 random(seed);
    // Returns 0 to n-1. For example, pick(20) gives 0 to 19. n must be positive.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<quint64>(n)); };

    Form1Window window(QLocale::c());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    auto randomText = [&](const QString& alphabet) {
        // One time in eight the text is long, 200 to 2199 characters. Otherwise it has 0 to 23
        // characters, so an empty paste can happen.
        const int length = pick(8) == 0 ? 200 + pick(2000) : pick(24);
        QString text;
        for (int i = 0; i < length; ++i) {
            text += alphabet[pick(static_cast<int>(alphabet.size()))];
        }
        return text;
    };

    for (int event = 0; event < events; ++event) {
        // The kind 0 to 19 splits the events: 0–4 are clicks (25 %), 5–12 are keys in a box (40
        // %), 13–15 are pastes (15 %) and 16–19 are timer ticks (20 %).
        const int kind = pick(20);
        QString what;
        if (kind < 5) {
            const QString name = nameOf(kCommandFields[pick(kCommandFields.size())].name);
            // what describes the event so that every failure message can name it.
            what = QStringLiteral("click %1").arg(name);
            QTest::mouseClick(window.findChild<ColourButton*>(name), Qt::LeftButton);
        } else if (kind < 13) {
            auto* box = window.findChild<QLineEdit*>(
                nameOf(kTextBoxFields[pick(kTextBoxFields.size())].name));
            box->setFocus();
            // Keys 0–6 type one character (70 %), 7–8 press a control key (20 %) and 9 presses a
            // Ctrl shortcut (10 %).
            const int key = pick(10);
            if (key < 7) {
                const QString c = kTypedAlphabet[pick(static_cast<int>(kTypedAlphabet.size()))];
                what = QStringLiteral("type '%1' in %2").arg(c, box->objectName());
                // Sent as text: QTest's own key table knows only ASCII.
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, c, Qt::NoModifier);
            } else if (key < 9) {
                const Qt::Key control = kControlKeys[pick(8)];
                what = QStringLiteral("key %1 in %2").arg(int(control)).arg(box->objectName());
                QTest::keyClick(box, control);
            } else {
                const Qt::Key letter = kShortcutLetters[pick(5)];
                what = QStringLiteral("ctrl+%1 in %2").arg(int(letter)).arg(box->objectName());
                QTest::keyClick(box, letter, Qt::ControlModifier);
            }
        } else if (kind < 16) {
            auto* box = window.findChild<QLineEdit*>(
                nameOf(kTextBoxFields[pick(kTextBoxFields.size())].name));
            const QString text = randomText(kPastedAlphabet);
            what =
                QStringLiteral("paste %1 characters in %2").arg(text.size()).arg(box->objectName());
            QApplication::clipboard()->setText(text);
            // Selecting all first makes the paste replace the box's whole content.
            box->selectAll();
            box->paste();
        } else {
            const bool first = pick(2) == 0;
            what = first ? QStringLiteral("tick Timer1") : QStringLiteral("tick Timer2");
            if (first) {
                // The tick is called directly instead of waiting for a real timer, so each tick is
                // one deterministic event. Afterwards its flag button must be green.
                window.timerTick(roccalc::Command::SearchIndex);
                QVERIFY2(window.backColor(FlagButton::SearchIndex) == kGreen, qPrintable(what));
            } else {
                window.timerTick(roccalc::Command::ComputeSetIndex);
                QVERIFY2(window.backColor(FlagButton::ComputeSetIndex) == kGreen, qPrintable(what));
            }
        }

        // The event number, its description and the seed are enough to replay and find a failure.
        const QString where =
            QStringLiteral("event %1 (%2), seed %3").arg(event).arg(what).arg(seed);
        // After every event, each result label's caption must match its shape from kCaptionShapes.
        for (const auto& [label, shape] : kCaptionShapes) {
            const QString name = nameOf(roccalc::field(label).name);
            const QString caption = window.findChild<QLabel*>(name)->text();
            QVERIFY2(shape.match(caption).hasMatch(),
                     qPrintable(QStringLiteral("%1: %2 shows \"%3\"").arg(where, name, caption)));
        }
        const CurveState& s = window.calculator().state();
        // Every curve value must be finite and inside its range. For example, q must stay within
        // 0..3.02 and p(FA) within 0..50.
        QVERIFY2(within(s.q, 0, 3.02) && within(s.pfaCalc, 0, 50) && within(s.d, 0, 30.0002) &&
                     within(s.pdCalc, 0, 101) && within(s.dSet, 0, 40) && within(s.lastY, 0, 2.02),
                 qPrintable(where));
        // Whatever the event was, the ComputeThreshold flag and Command3 must stay green.
        QVERIFY2(window.backColor(FlagButton::ComputeThreshold) == kGreen, qPrintable(where));
        QVERIFY2(window.findChild<ColourButton*>("Command3")->backColor() == kGreen,
                 qPrintable(where));
    }
}

ROCCALC_WINDOW_TEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
