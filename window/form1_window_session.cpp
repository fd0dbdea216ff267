/*
 * Keeps the whole session to a file, opens one again, and records where the window was left, using
 * QSettings as the store between runs. session() gathers the action log and the chart panel's
 * tabs, curves and forms; saveSession writes that and records the absolute path as the last
 * session. openSession reads a file and applies it: startFresh rebuilds the calculator and blanks
 * every widget, the session's language is chosen, each logged action is replayed through the real
 * boxes and buttons, and then the panel's forms, curves and tab are set. Ctrl+S, Ctrl+O, a dropped
 * file and reopenLastSession at start all lead here.
 */
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QShortcut>
#include <QStringList>
#include <QUrl>

#include "forms/calculator_notice.h"
#include "runs/replay_line.h"
#include "window/catalogue_words.h"
#include "window/chart_panel.h"
#include "window/colour_button.h"
#include "window/design_panel.h"
#include "window/form1_window.h"
#include "window/range_panel.h"
#include "window/session_file.h"
#include "window/window_settings.h"

// The window's sessions: kept to a file, opened from one (by the menu, a
// key or a drop) and replayed; and where the window was left.
namespace roccalc::window {
namespace {

// Holds the leading dot; askSave drops it with mid(1) because a default suffix is given without
// one.
const QString kEnding = QStringLiteral(".roccalc");

QString sessionFilter(text::Language language) {
    return words(text::TextId::WindowSessionFiles, language) + QStringLiteral(" (*.roccalc)");
}

// Tabs 0 and 1 are the calculator's two views.
constexpr int kDesignTab = 2;
// session() maps these two tabs back to Design and Range, and any other tab to Calculator.
constexpr int kRangeTab = 3;

int viewTab(chart::ChartView view) {
    return view == chart::ChartView::Roc ? 0 : 1;
}

// For a Calculator session, the tab is the saved view's: Roc gives 0, any other view gives 1.
int tabOf(const saved::SavedSession& session) {
    switch (session.shown) {
        case saved::Shown::Design:
            return kDesignTab;
        case saved::Shown::Range:
            return kRangeTab;
        case saved::Shown::Calculator:
            break;
    }
    return viewTab(session.view);
}

// The one local `.roccalc` file a drag carries, else empty.
QString sessionPath(const QMimeData* data) {
    // Exactly one URL is needed: a drag of two files yields empty, so it is not taken.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return {};
    }
    const QUrl url = data->urls().constFirst();
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    // A non-local URL gives an empty path, which fails the test; the ending ignores case, so
    // "a.ROCCALC" passes.
    return path.endsWith(kEnding, Qt::CaseInsensitive) ? path : QString();
}

}  // namespace

void Form1Window::createSessionKeys() {
    // Without this, dragEnterEvent and dropEvent are never delivered to the window. The shortcuts
    // are children of the window and go with it.
    setAcceptDrops(true);
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), this), &QShortcut::activated,
            this, &Form1Window::askSave);
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+O")), this), &QShortcut::activated,
            this, &Form1Window::askOpen);
}

// chart_ is dereferenced without a check, so the chart must already be created.
saved::SavedSession Form1Window::session() const {
    saved::SavedSession kept;
    kept.language = language_;
    kept.actions = log_.actions();
    const int tab = chart_->shownTab();
    kept.shown = tab == kDesignTab  ? saved::Shown::Design
                 : tab == kRangeTab ? saved::Shown::Range
                                    : saved::Shown::Calculator;
    kept.view = chart_->chartView();
    kept.rocCurves = chart_->curvesText(chart::ChartView::Roc);
    kept.snrCurves = chart_->curvesText(chart::ChartView::SignalToNoise);
    kept.design = chart_->design()->form();
    kept.chain = chart_->design()->chainForm();
    kept.rangeShown =
        chart_->range()->sonarShown() ? saved::RangeShown::Sonar : saved::RangeShown::Radar;
    kept.radar = chart_->range()->radarForm();
    kept.sonar = chart_->range()->sonarForm();
    return kept;
}

QString Form1Window::saveSession(const QString& path) {
    const QString problem = writeSessionFile(path, session());
    // Only a successful write becomes the last session, and the absolute path lets later dialogs
    // start from its folder.
    if (problem.isEmpty()) {
        QSettings().setValue(settings::kLastSession, QFileInfo(path).absoluteFilePath());
    }
    return problem;
}

QString Form1Window::openSession(const QString& path) {
    const SessionFile file = readSessionFile(path, language_);
    // A refusal returns before anything is touched, so the screen stays as it was.
    if (!file.session) {
        return file.refusal;
    }
    // A long session's searches take a while: the window says it is busy.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    applySession(*file.session);
    QGuiApplication::restoreOverrideCursor();
    // Said in the window's language, which the session may have changed.
    QStringList notices;
    for (const saved::ReadNotice& notice : file.notices) {
        notices << QString::fromStdString(saved::noticeWords(notice, language_));
    }
    if (!notices.isEmpty()) {
        // Set after applySession, because startFresh clears the notice line and would wipe these.
        chart_->setNotice(notices.join(u' '));
    }
    QSettings().setValue(settings::kLastSession, QFileInfo(path).absoluteFilePath());
    return {};
}

// As a new window starts: empty boxes and captions, green buttons, no
// kept points, no notice, a calculator that has run nothing.
void Form1Window::startFresh() {
    // emplace destroys the old Calculator and builds a new one in place, bound to this form.
    calculator_.emplace(*this,
                        locale_.decimalPoint().toStdString());  // as the constructor reads it
    for (QLineEdit* box : texts_) {
        box->clear();
    }
    for (const ResultLabelField& row : kResultLabelFields) {
        setCaption(row.label, {});
    }
    for (ColourButton* each : buttons_) {
        each->setBackColor(kGreen);
    }
    noticeRan_.reset();
    commaNotice_ = false;
    chart_->setNotice(QString());
    chart_->clearPoints();
    chartCaptions_.clear();
    chartState_ = CurveState{};
    showBesideCaptions();
    // Emptied last, after the boxes, captions and buttons are reset, so the replay that follows
    // starts from an empty log.
    log_.clear();
}

void Form1Window::applySession(const saved::SavedSession& session) {
    startFresh();
    if (session.language != language_) {
        // Chosen before the replay, so the notices raised by the replayed clicks come out in the
        // session's language.
        chooseLanguage(session.language);
    }
    for (const std::string& action : session.actions) {
        replay(action);
    }
    chart_->design()->setForms(session.design, session.chain);
    chart_->range()->setForms(session.radar, session.sonar,
                              session.rangeShown == saved::RangeShown::Sonar);
    // Order matters: for example, with Design shown and the SignalToNoise view, tab 1 is shown
    // first so the calculator's tabs come back to it, then the curves are set, then tab 2 is
    // shown.
    chart_->showTab(viewTab(session.view));  // the view the calculator's tabs come back to
    chart_->setCurvesTexts(session.rocCurves, session.snrCurves);
    chart_->showTab(tabOf(session));
}

// A line as the user did it: typed into its box, or its button pressed and,
// for a search, the tick that serves it.
void Form1Window::replay(const std::string& action) {
    // This marker is checked before parsing, because it is no box text and no command.
    if (action == saved::kClearPoints) {
        chart_->clearPoints();
        return;
    }
    const runs::ReplayLine line = runs::parseReplayLine(action);
    if (line.kind == runs::ReplayLine::Kind::Text) {
        texts_[slot(line.box)]->setText(QString::fromStdString(line.text));
    } else if (line.kind == runs::ReplayLine::Kind::Command) {
        button(line.command)->click();
        // When the click leaves a search request pending, its tick runs at once instead of waiting
        // for Timer1 or Timer2, so each action finishes before the next one. A line of any other
        // kind is skipped.
        if (forms::requestPending(*this, line.command)) {
            timerTick(line.command);
        }
    }
}

void Form1Window::askSave() {
    const QString title = words(text::TextId::WindowSessionSave, language_);
    // Starts at the last session's file, or else at a default name in the current language plus
    // ".roccalc".
    QString start = QSettings().value(settings::kLastSession).toString();
    if (start.isEmpty()) {
        start = words(text::TextId::WindowSessionFileName, language_) + kEnding;
    }
    QFileDialog dialog(this, title, start, sessionFilter(language_));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kEnding.mid(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    if (const QString problem = saveSession(dialog.selectedFiles().constFirst());
        !problem.isEmpty()) {
        showRefusal(title, problem);
    }
}

void Form1Window::askOpen() {
    const QString title = words(text::TextId::WindowSessionOpen, language_);
    const QString last = QSettings().value(settings::kLastSession).toString();
    // A cancelled dialog returns an empty path, which opens nothing and shows nothing.
    const QString path = QFileDialog::getOpenFileName(
        this, title, last.isEmpty() ? QString() : QFileInfo(last).absolutePath(),
        sessionFilter(language_));
    if (const QString refusal = path.isEmpty() ? QString() : openSession(path);
        !refusal.isEmpty()) {
        showRefusal(title, refusal);
    }
}

// Where the user looks, without stopping the window (a test reads it too).
void Form1Window::showRefusal(const QString& title, const QString& refusal) {
    // open() rather than exec() keeps the window running, and WA_DeleteOnClose frees the box when
    // it is dismissed.
    auto* box = new QMessageBox(QMessageBox::Warning, title, refusal, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("SessionRefusal"));
    box->setLayoutDirection(text::rightToLeft(language_) ? Qt::RightToLeft : Qt::LeftToRight);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Form1Window::reopenLastSession() {
    const QSettings stored;
    const QString path = stored.value(settings::kLastSession).toString();
    // Both a stored path and the choice to reopen are needed, and the choice defaults to false.
    if (!stored.value(settings::kReopenLast, false).toBool() || path.isEmpty()) {
        return;
    }
    if (const QString refusal = openSession(path); !refusal.isEmpty()) {
        showRefusal(words(text::TextId::WindowSessionOpen, language_),
                    words(text::TextId::WindowSessionReopenFailed, language_,
                          {{"name", path.toStdString()}, {"reason", refusal.toStdString()}}));
    }
}

bool Form1Window::restorePlace() {
    const QSettings stored;
    // The tab is restored even when no geometry is stored; false means there was no geometry, or
    // restoreGeometry refused it.
    if (stored.contains(settings::kTab)) {
        chart_->showTab(stored.value(settings::kTab).toInt());
    }
    const QByteArray geometry = stored.value(settings::kGeometry).toByteArray();
    return !geometry.isEmpty() && restoreGeometry(geometry);
}

void Form1Window::closeEvent(QCloseEvent* event) {
    QSettings stored;
    // Written on every close, and read back by restorePlace on the next run.
    stored.setValue(settings::kGeometry, saveGeometry());
    stored.setValue(settings::kTab, chart_->shownTab());
    QWidget::closeEvent(event);
}

void Form1Window::dragEnterEvent(QDragEnterEvent* event) {
    takeSessionDrag(event);
}

void Form1Window::dropEvent(QDropEvent* event) {
    takeSessionDrag(event);
}

bool Form1Window::takeSessionDrag(QEvent* event) {
    // A drag move is accepted as well as the enter, so the drop stays allowed while the pointer
    // moves.
    const bool entering = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove;
    if (!entering && event->type() != QEvent::Drop) {
        return false;
    }
    // DragEnter, DragMove and Drop events are all QDropEvent or derived from it, so the cast holds
    // for the three types let through.
    auto* drop = static_cast<QDropEvent*>(event);
    const QString path = sessionPath(drop->mimeData());
    if (path.isEmpty()) {
        // false leaves the event to its usual handling, so other drags reach the boxes unchanged.
        return false;
    }
    drop->acceptProposedAction();
    if (!entering) {
        if (const QString refusal = openSession(path); !refusal.isEmpty()) {
            showRefusal(words(text::TextId::WindowSessionOpen, language_), refusal);
        }
    }
    // true tells eventFilter that the event was taken here.
    return true;
}

}  // namespace roccalc::window
