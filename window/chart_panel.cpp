/*
 * Builds the chart panel that sits beside the calculator: a four-tab bar, a middle box holding the
 * design form, the range form and the chart, and a bottom row holding the curve box and buttons. A
 * tab change runs chooseView, which decides what is visible through showParts and then either
 * rebuilds from the design or range form, or switches the session's view and re-reads the curve
 * box. Every path ends in rebuild, which hands a chart to the view. Calculator views draw nothing
 * until showSession has stored a calculator and a form. retranslate rewrites every text and runs
 * chooseView again, and resizeEvent turns the middle box and switches the low compact strip on or
 * off.
 */
#include "window/chart_panel.h"

#include "window/catalogue_words.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "chart/chart_export.h"
#include "chart/design_chart.h"
#include "files/output_file.h"
#include "layout/window_texts.h"
#include "window/design_panel.h"
#include "window/range_panel.h"
#include "window/roc_chart_view.h"
#include "window/window_settings.h"

namespace roccalc::window {
namespace {

// Converts a UTF-8 view using its explicit length, so the view does not have to end in a NUL.
QString text(std::string_view words) {
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

// The command line's writer: a complete new file or the old one untouched,
// a device or pipe written straight, a link followed.
QString writeWhole(const QString& path, const QByteArray& bytes) {
    // The path goes over as QFile::encodeName bytes, in the file system's local encoding.
    const std::string problem = files::writeOutputFile(
        QFile::encodeName(path).toStdString(), std::string_view(bytes.data(), bytes.size()));
    // An empty reason means the write succeeded; saveImage and exportData pass the text on
    // unchanged.
    return QString::fromLocal8Bit(problem.data(), static_cast<qsizetype>(problem.size()));
}

}  // namespace

ChartPanel::ChartPanel(const QLocale& locale, text::Language language, QWidget* parent)
    : QWidget(parent), language_(language) {
    setObjectName(QStringLiteral("ChartPanel"));
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("ChartViews"));
    // The tab order is what chooseView and the Alt+P and Alt+R shortcuts rely on: 0 is ROC, 1 is
    // signal-to-noise, 2 is design and 3 is range.
    for (int tab = 0; tab < 4; ++tab) {
        tabs_->addTab(QString());  // named by retranslate()
    }
    tabs_->setFocusPolicy(Qt::NoFocus);  // the calculator's tab order stays as it is
    for (QToolButton* scroller : tabs_->findChildren<QToolButton*>()) {
        scroller->setFocusPolicy(Qt::NoFocus);  // a narrow panel's tab scroll buttons too
    }
    tabs_->setExpanding(false);
    view_ = new RocChartView(locale, this);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Each right click builds a new menu that deletes itself when closed, so its texts and the
    // enabled state of "clear points" match the moment it opens.
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = contextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view_->mapToGlobal(at));
    });
    curvesName_ = new QLabel(this);
    curvesName_->setObjectName(QStringLiteral("ChartCurvesName"));
    curves_ = new QLineEdit(this);
    curves_->setObjectName(QStringLiteral("ChartCurves"));
    // ClickFocus keeps the box out of the Tab key's order; it takes focus only from the mouse.
    curves_->setFocusPolicy(Qt::ClickFocus);
    rejected_ = new QLabel(this);
    rejected_->setObjectName(QStringLiteral("ChartCurvesRejected"));
    auto* row = new QHBoxLayout;
    row->addWidget(curvesName_);
    row->addWidget(curves_, 1);
    // Stretch factors 1 and 2 give the left-out message twice the curve box's share of the spare
    // width.
    row->addWidget(rejected_, 2);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("ChartNote"));
    note_->setWordWrap(true);
    note_->hide();
    design_ = new DesignPanel(language_, this);
    // Every design edit calls rebuild, but rebuild draws the design chart only while designShown_
    // is set.
    connect(design_, &DesignPanel::designChanged, this, &ChartPanel::rebuild);
    // Scrolled where the area is smaller than the form: never squeezed.
    designArea_ = new QScrollArea(this);
    designArea_->setWidget(design_);
    designArea_->setWidgetResizable(true);
    designArea_->setFrameShape(QFrame::NoFrame);
    designArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    designArea_->hide();
    // Its inputs scroll inside it; its answers stay in sight.
    range_ = new RangePanel(language_, this);
    // The range form reads the design panel, so it gets that panel before it computes any chart.
    range_->setDesign(design_);
    range_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    connect(range_, &RangePanel::rangeChanged, this, &ChartPanel::rebuild);
    range_->hide();
    // Kept as a member so resizeEvent can change its direction; it runs left to right until the
    // first resize.
    middle_ = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* middle = middle_;
    middle->addWidget(designArea_);
    middle->addWidget(range_);
    middle->addWidget(view_, 1);
    // Visible actions: the chart's menu (also on a right click) and the
    // chart alone in the window (Ctrl+G), in every tab.
    menuButton_ = new QToolButton(this);
    menuButton_->setObjectName(QStringLiteral("ChartMenuButton"));
    menuButton_->setFocusPolicy(Qt::NoFocus);
    connect(menuButton_, &QToolButton::clicked, this, [this] {
        QMenu* menu = contextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu hangs from the button's bottom corner on the reading side: bottom-left in
        // left-to-right text, bottom-right in right-to-left text.
        const QPoint corner = layoutDirection() == Qt::RightToLeft
                                  ? QPoint(menuButton_->width(), menuButton_->height())
                                  : QPoint(0, menuButton_->height());
        menu->popup(menuButton_->mapToGlobal(corner));
    });
    front_ = new QToolButton(this);
    front_->setObjectName(QStringLiteral("ChartFront"));
    front_->setCheckable(true);
    front_->setFocusPolicy(Qt::NoFocus);
    // Both a click and Ctrl+G toggle the button. The panel only renames the button and emits the
    // signal; whoever receives frontRequested moves the chart.
    connect(front_, &QToolButton::toggled, this, [this] {
        nameFront();
        emit frontRequested();
    });
    // Under the chart, right of the curve box, so the tabs keep the whole
    // width above it.
    row->addWidget(menuButton_);
    row->addWidget(front_);
    // The languages by their own names, so that anyone finds theirs; it
    // takes no focus from the calculator's tab order.
    languages_ = new QComboBox(this);
    languages_->setObjectName(QStringLiteral("ChartLanguage"));
    languages_->setFocusPolicy(Qt::ClickFocus);
    languages_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const text::Language each : text::languages()) {
        // Each item's data is the language's index stored as an int, which findData and the
        // activated handler read back.
        languages_->addItem(text(text::languageName(each)), int{each.index});
    }
    languages_->setCurrentIndex(languages_->findData(int{language_.index}));
    // activated fires only on a user's choice, so the setCurrentIndex call in retranslate never
    // sends languageChosen back out.
    connect(languages_, &QComboBox::activated, this, [this](int item) {
        emit languageChosen(
            text::Language{static_cast<std::uint8_t>(languages_->itemData(item).toInt())});
    });
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("CalculatorNotice"));
    notice_->setWordWrap(true);
    // Plain text makes the label show the notice literally, with no rich-text markup read from it.
    notice_->setTextFormat(Qt::PlainText);
    notice_->setStyleSheet(QStringLiteral("QLabel { color: #8a3b00; }"));
    notice_->hide();
    auto* top = new QHBoxLayout;
    top->addWidget(tabs_, 1);
    top->addWidget(languages_);
    column->addLayout(top);
    column->addWidget(notice_);
    column->addWidget(note_);
    // Stretch 1 gives the middle box all the spare height; the tab row and the bottom row keep
    // their natural heights.
    column->addLayout(middle, 1);
    column->addLayout(row);
    // The tab bar takes no focus (the calculator's tab order stays as it
    // is): the design tab has a key of its own.
    auto* toDesign = new QShortcut(QKeySequence(QStringLiteral("Alt+P")), this);
    connect(toDesign, &QShortcut::activated, this, [this] {
        // setCurrentIndex runs chooseView through currentChanged, so the design area is visible
        // before it takes focus. If tab 2 is already shown, nothing changes and focus simply
        // moves.
        tabs_->setCurrentIndex(2);
        design_->setFocus(Qt::ShortcutFocusReason);
    });
    auto* toRange = new QShortcut(QKeySequence(QStringLiteral("Alt+R")), this);
    connect(toRange, &QShortcut::activated, this, [this] {
        tabs_->setCurrentIndex(3);
        range_->setFocus(Qt::ShortcutFocusReason);
    });
    // The tab bar starts at index 0 and emits no change for it, so retranslate calls chooseView
    // directly to set up the first view.
    connect(tabs_, &QTabBar::currentChanged, this, &ChartPanel::chooseView);
    // textEdited fires only for the user's typing, so the setText call in chooseView does not
    // start a loop; chooseView calls readCurves itself.
    connect(curves_, &QLineEdit::textEdited, this, &ChartPanel::readCurves);
    // Runs last, once every widget exists, because its chooseView call touches all of them.
    retranslate();
}

void ChartPanel::setLanguage(text::Language language) {
    // Choosing the same language again returns before anything is redone.
    if (language == language_) {
        return;
    }
    language_ = language;
    design_->setLanguage(language);  // its chart follows through designChanged
    range_->setLanguage(language);
    retranslate();
}

void ChartPanel::retranslate() {
    // Child widgets inherit this direction; menus are separate windows, so they get it set
    // explicitly.
    setLayoutDirection(text::rightToLeft(language_) ? Qt::RightToLeft : Qt::LeftToRight);
    // The session gets the language as well, so its curve texts and note come out in it.
    session_.setLanguage(language_);
    const std::array views{layout::kChartRocView, layout::kChartSignalToNoiseView,
                           layout::kChartDesignView, text::TextId::RangeTab};
    for (std::size_t tab = 0; tab < views.size(); ++tab) {
        tabs_->setTabText(static_cast<int>(tab), words(views[tab], language_));
    }
    curves_->setAccessibleName(words(layout::kCurvesBoxName, language_));
    menuButton_->setText(words(layout::kChartMenu, language_));
    nameFront();
    // Setting the index from code emits no activated, so no languageChosen is sent.
    languages_->setCurrentIndex(languages_->findData(int{language_.index}));
    languages_->setAccessibleName(words(text::TextId::LanguageChoice, language_));
    languages_->setToolTip(words(text::TextId::LanguageChoice, language_));
    notice_->setAccessibleName(words(text::TextId::WindowNotice, language_));
    // The view's own words: the curve box's name, what it left out, the
    // chart and its note.
    chooseView(tabs_->currentIndex());
}

// A button's new text drops its shortcut (it takes the text's mnemonic
// instead): Ctrl+G is set again with every text.
void ChartPanel::nameFront() {
    // When checked, the text offers the way back beside the form; the tooltip always names the
    // in-front action and its key.
    front_->setText(
        words(front_->isChecked() ? layout::kChartBesideForm : layout::kChartInFront, language_));
    front_->setToolTip(words(layout::kChartInFront, language_) + QStringLiteral(" (Ctrl+G)"));
    front_->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
}

void ChartPanel::setNotice(const QString& notice) {
    // An unchanged notice returns before touching the label's text, description or visibility.
    if (notice_->text() == notice) {
        return;
    }
    notice_->setText(notice);
    notice_->setAccessibleDescription(notice);
    // In the compact strip a notice is stored but stays hidden; showParts shows it again once the
    // panel grows.
    notice_->setVisible(!notice.isEmpty() && !compact_);
}

QString ChartPanel::notice() const {
    return notice_->text();
}

void ChartPanel::resizeEvent(QResizeEvent* event) {
    // The design's form beside its chart where the panel is wide, above it
    // where the panel is tall.
    const bool wide = width() >= height();
    middle_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The range's form takes what it needs beside the chart; above it, the
    // larger share, its inputs being the most to see.
    middle_->setStretchFactor(range_, wide ? 0 : 3);
    middle_->setStretchFactor(view_, wide ? 1 : 2);
    // A strip under the form (a window too small for a chart): its tabs and
    // its buttons alone, nothing squeezed.
    const bool compact = height() < kLeastShownHeight;
    if (compact != compact_) {
        compact_ = compact;
        showParts();
    }
    QWidget::resizeEvent(event);
}

void ChartPanel::showParts() {
    view_->setVisible(!compact_);
    // Each form shows only on its own tab, and never in the strip.
    designArea_->setVisible(designShown_ && !compact_);
    range_->setVisible(rangeShown_ && !compact_);
    const bool formShown = designShown_ || rangeShown_;
    for (QWidget* widget : {static_cast<QWidget*>(curvesName_), static_cast<QWidget*>(curves_),
                            static_cast<QWidget*>(rejected_)}) {
        // The curve box, its name and its left-out message belong to the calculator views alone.
        widget->setVisible(!formShown && !compact_);
    }
    notice_->setVisible(!notice_->text().isEmpty() && !compact_);
    // The note applies only to the calculator views' chart, so any form tab hides it.
    note_->setVisible(!note_->text().isEmpty() && !formShown && !compact_);
}

void ChartPanel::chooseView(int tab) {
    designShown_ = tab == 2;
    rangeShown_ = tab == 3;
    showParts();
    if (designShown_) {
        // The minimum fits the form and a vertical scroll bar, capped at half the panel's width
        // and a third of its height. For a 500-wide hint, a 15-wide bar and an 800-wide panel, the
        // result is min(515, 400) = 400. It is set only when the tab is entered.
        designArea_->setMinimumSize(
            std::min(
                design_->sizeHint().width() + designArea_->verticalScrollBar()->sizeHint().width(),
                width() / 2),
            std::min(design_->sizeHint().height(), height() / 3));
    }
    // The form tabs draw from their own forms, and the curve box is left as it is.
    if (designShown_ || rangeShown_) {
        view_->setAccessibleName(tabs_->tabText(tab));
        rebuild();
        return;
    }
    // Any tab other than 0 that gets this far is the signal-to-noise view.
    session_.chooseView(tab == 0 ? chart::ChartView::Roc : chart::ChartView::SignalToNoise);
    curvesName_->setText(
        words(tab == 0 ? layout::kCurvesOfIndex : layout::kCurvesOfFalseAlarm, language_));
    // The box shows the session's text for the new view, and readCurves parses it again so the
    // left-out message and the chart follow.
    curves_->setText(QString::fromStdString(session_.curvesText()));
    view_->setAccessibleName(tabs_->tabText(tab));
    readCurves();
}

void ChartPanel::readCurves() {
    // The raw text is stored per view before parsing, so curvesText returns exactly what was
    // typed, even entries that were rejected.
    curveTexts_[session_.view() == chart::ChartView::Roc ? 0 : 1] = curves_->text().toStdString();
    const chart::CurveList& list = session_.setCurves(curves_->text().toStdString());
    // The message uses the parsed list's rejected, repeated and left-out entries against the
    // kMostCurves and kNamedEntries limits.
    rejected_->setText(QString::fromStdString(
        layout::curvesLeftOut(list.rejected, list.repeated, list.leftOut, chart::kMostCurves,
                              chart::kNamedEntries, language_)));
    rebuild();
}

void ChartPanel::showSession(const Calculator& calculator, const Form1& form) {
    // Only pointers are kept, and rebuild dereferences them later, so both objects must stay alive
    // while the panel can still rebuild.
    calculator_ = &calculator;
    form_ = &form;
    range_->setCalculator(&calculator);
    session_.addSearch(calculator, form);
    rebuild();
}

void ChartPanel::rebuild() {
    // The checks run in a fixed order: design, then range, then calculator. Before showSession,
    // the calculator views keep whatever chart they last had.
    if (designShown_) {
        view_->setChart(chart::buildDesignChart(design_->chartRequest()));
        note_->hide();
        return;
    }
    if (rangeShown_) {
        view_->setChart(range_->chart());
        note_->hide();
        return;
    }
    if (calculator_ != nullptr) {
        view_->setChart(session_.build(*calculator_, *form_));
        const std::string& note = view_->chart().note;
        // The note's text is set even while it is hidden, so showParts can show it later from the
        // label alone.
        note_->setText(QString::fromStdString(note));
        note_->setVisible(!note.empty() && !compact_);
    }
}

void ChartPanel::clearPoints() {
    session_.clearPoints();
    // The chart is redrawn before pointsCleared is emitted.
    rebuild();
    emit pointsCleared();
}

int ChartPanel::shownTab() const {
    return tabs_->currentIndex();
}

void ChartPanel::showTab(int tab) {
    // With four tabs, 7 becomes 3 and -1 becomes 0.
    const int shown = std::clamp(tab, 0, tabs_->count() - 1);
    if (shown == tabs_->currentIndex()) {
        // Choosing the tab that is already current emits no currentChanged, so chooseView is
        // called directly to refresh it.
        chooseView(shown);
    } else {
        tabs_->setCurrentIndex(shown);  // chooseView through currentChanged
    }
}

void ChartPanel::setCurvesTexts(const std::string& roc, const std::string& signalToNoise) {
    // The session parses curves only for its current view, so the loop switches to each view in
    // turn and then restores the one that was shown.
    const chart::ChartView shown = session_.view();
    for (const chart::ChartView view : {chart::ChartView::Roc, chart::ChartView::SignalToNoise}) {
        const std::string& typed = view == chart::ChartView::Roc ? roc : signalToNoise;
        session_.chooseView(view);
        session_.setCurves(typed);
        curveTexts_[view == chart::ChartView::Roc ? 0 : 1] = typed;
    }
    session_.chooseView(shown);
    chooseView(tabs_->currentIndex());  // the box and the chart of the view shown
}

// Beside the chart's files, as the window's other file actions; the keys
// are the window's (Ctrl+S, Ctrl+O), named after a tab as a menu does.
void ChartPanel::addSessionActions(QMenu* menu) {
    // The text after the tab character appears only in the menu's shortcut column. These actions
    // bind no key of their own; the window owns Ctrl+S and Ctrl+O.
    menu->addAction(
        words(text::TextId::WindowSessionSave, language_) + QStringLiteral("\u2026\tCtrl+S"), this,
        &ChartPanel::saveSessionRequested);
    menu->addAction(
        words(text::TextId::WindowSessionOpen, language_) + QStringLiteral("\u2026\tCtrl+O"), this,
        &ChartPanel::openSessionRequested);
    QAction* reopen = menu->addAction(words(text::TextId::WindowSessionReopenLast, language_));
    reopen->setCheckable(true);
    // The check is read from QSettings each time the menu is built, and every toggle writes it
    // straight back.
    reopen->setChecked(QSettings().value(settings::kReopenLast, false).toBool());
    connect(reopen, &QAction::toggled, this,
            [](bool on) { QSettings().setValue(settings::kReopenLast, on); });
    QMenu* report = menu->addMenu(words(text::TextId::WindowReportMenu, language_));
    // A submenu is a window of its own and inherits no direction, so it gets the panel's
    // explicitly.
    report->setLayoutDirection(layoutDirection());
    report->addAction(words(text::TextId::WindowReportHtml, language_) + QChar(0x2026), this,
                      &ChartPanel::reportHtmlRequested);
    report->addAction(words(text::TextId::WindowReportPdf, language_) + QChar(0x2026), this,
                      &ChartPanel::reportPdfRequested);
    report->addAction(words(text::TextId::WindowReportPrint, language_) + QChar(0x2026), this,
                      &ChartPanel::printRequested);
    menu->addSeparator();
}

QMenu* ChartPanel::contextMenu() {
    auto* menu = new QMenu(this);
    menu->setLayoutDirection(layoutDirection());  // a menu is a window: it inherits none
    menu->addAction(words(layout::kCopyImage, language_), this, [this] {
        // The image is rendered as PNG at the view's current size and reaches the clipboard only
        // if rendering and decoding both succeed; a failure does nothing.
        const chart::ChartFile file =
            chart::renderChartFile(view_->chart(), chart::ChartFormat::Png, view_->size());
        QImage image;
        if (file.error.isEmpty() && image.loadFromData(file.bytes, "PNG")) {
            QGuiApplication::clipboard()->setImage(image);
        }
    });
    // Built once per menu and captured by value, this is the default name for both save dialogs.
    const QString fileName = words(text::TextId::WindowFileName, language_);
    menu->addAction(words(layout::kSaveImage, language_) + QChar(0x2026), this, [this, fileName] {
        const QString title = words(layout::kSaveImage, language_);
        const QString path =
            QFileDialog::getSaveFileName(this, title, fileName + QStringLiteral(".svg"),
                                         QStringLiteral("SVG (*.svg);;PNG (*.png)"));
        // An empty path means the dialog was cancelled, so nothing is written and no warning
        // appears.
        if (const QString problem = path.isEmpty() ? QString() : saveImage(path);
            !problem.isEmpty()) {
            QMessageBox::warning(this, title, problem);
        }
    });
    menu->addAction(words(layout::kExportData, language_) + QChar(0x2026), this, [this, fileName] {
        const QString title = words(layout::kExportData, language_);
        const QString path = QFileDialog::getSaveFileName(
            this, title, fileName + QStringLiteral(".csv"), QStringLiteral("CSV (*.csv)"));
        if (const QString problem = path.isEmpty() ? QString() : exportData(path);
            !problem.isEmpty()) {
            QMessageBox::warning(this, title, problem);
        }
    });
    menu->addSeparator();
    addSessionActions(menu);
    QAction* clear =
        menu->addAction(words(layout::kClearPoints, language_), this, &ChartPanel::clearPoints);
    // Greyed out while the session keeps no points.
    clear->setEnabled(session_.keptPoints() > 0);
    return menu;
}

QString ChartPanel::saveImage(const QString& path) const {
    // The ending picks the format, ignoring case: "Chart.PNG" is saved as PNG, while "chart.jpg"
    // returns a message that names the path.
    const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    if (!svg && !path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        return QString::fromStdString(
            text::say(layout::kImageNameEnding, language_, {{"name", path.toStdString()}}));
    }
    const chart::ChartFile file = chart::renderChartFile(
        view_->chart(), svg ? chart::ChartFormat::Svg : chart::ChartFormat::Png, view_->size());
    if (!file.error.isEmpty()) {
        return file.error;
    }
    return writeWhole(path, file.bytes);
}

QString ChartPanel::exportData(const QString& path) const {
    // Exports whatever chart the view holds, which on the design or range tab is that tab's chart.
    return writeWhole(path, QByteArray::fromStdString(chart::curveDataCsv(view_->chart())));
}

}  // namespace roccalc::window
