#include "window/chart_panel.h"

#include <QClipboard>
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
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "chart/chart_export.h"
#include "chart/design_chart.h"
#include "files/output_file.h"
#include "layout/window_texts.h"
#include "window/design_panel.h"
#include "window/roc_chart_view.h"

namespace roccalc::window {
namespace {

QString text(std::string_view words) {
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

// The command line's writer: a complete new file or the old one untouched,
// a device or pipe written straight, a link followed.
QString writeWhole(const QString& path, const QByteArray& bytes) {
    const std::string problem = files::writeOutputFile(
        QFile::encodeName(path).toStdString(), std::string_view(bytes.data(), bytes.size()));
    return QString::fromLocal8Bit(problem.data(), static_cast<qsizetype>(problem.size()));
}

}  // namespace

ChartPanel::ChartPanel(const QLocale& locale, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChartPanel"));
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("ChartViews"));
    tabs_->addTab(text(layout::kChartRocView));
    tabs_->addTab(text(layout::kChartSignalToNoiseView));
    tabs_->addTab(text(layout::kChartDesignView));
    tabs_->setFocusPolicy(Qt::NoFocus);  // the calculator's tab order stays as it is
    for (QToolButton* scroller : tabs_->findChildren<QToolButton*>()) {
        scroller->setFocusPolicy(Qt::NoFocus);  // a narrow panel's tab scroll buttons too
    }
    tabs_->setExpanding(false);
    view_ = new RocChartView(locale, this);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = contextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view_->mapToGlobal(at));
    });
    curvesName_ = new QLabel(this);
    curves_ = new QLineEdit(this);
    curves_->setObjectName(QStringLiteral("ChartCurves"));
    curves_->setFocusPolicy(Qt::ClickFocus);
    curves_->setAccessibleName(text(layout::kCurvesBoxName));
    rejected_ = new QLabel(this);
    rejected_->setObjectName(QStringLiteral("ChartCurvesRejected"));
    auto* row = new QHBoxLayout;
    row->addWidget(curvesName_);
    row->addWidget(curves_, 1);
    row->addWidget(rejected_, 2);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("ChartNote"));
    note_->setWordWrap(true);
    note_->hide();
    design_ = new DesignPanel(this);
    connect(design_, &DesignPanel::designChanged, this, &ChartPanel::rebuild);
    // Scrolled where the area is smaller than the form: never squeezed.
    designArea_ = new QScrollArea(this);
    designArea_->setWidget(design_);
    designArea_->setWidgetResizable(true);
    designArea_->setFrameShape(QFrame::NoFrame);
    designArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    designArea_->hide();
    middle_ = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* middle = middle_;
    middle->addWidget(designArea_);
    middle->addWidget(view_, 1);
    // Visible actions: the chart's menu (also on a right click) and the
    // chart alone in the window (Ctrl+G), in every tab.
    auto* menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("ChartMenuButton"));
    menuButton->setText(text(layout::kChartMenu));
    menuButton->setFocusPolicy(Qt::NoFocus);
    connect(menuButton, &QToolButton::clicked, this, [this, menuButton] {
        QMenu* menu = contextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    });
    front_ = new QToolButton(this);
    front_->setObjectName(QStringLiteral("ChartFront"));
    front_->setText(text(layout::kChartInFront));
    front_->setCheckable(true);
    front_->setFocusPolicy(Qt::NoFocus);
    front_->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    front_->setToolTip(text(layout::kChartInFront) + QStringLiteral(" (Ctrl+G)"));
    connect(front_, &QToolButton::toggled, this, [this](bool inFront) {
        front_->setText(text(inFront ? layout::kChartBesideForm : layout::kChartInFront));
        emit frontRequested();
    });
    // Under the chart, right of the curve box, so the tabs keep the whole
    // width above it.
    row->addWidget(menuButton);
    row->addWidget(front_);
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("CalculatorNotice"));
    notice_->setAccessibleName(QStringLiteral("Avviso"));
    notice_->setWordWrap(true);
    notice_->setTextFormat(Qt::PlainText);
    notice_->setStyleSheet(QStringLiteral("QLabel { color: #8a3b00; }"));
    notice_->hide();
    column->addWidget(tabs_);
    column->addWidget(notice_);
    column->addWidget(note_);
    column->addLayout(middle, 1);
    column->addLayout(row);
    // The tab bar takes no focus (the calculator's tab order stays as it
    // is): the design tab has a key of its own.
    auto* toDesign = new QShortcut(QKeySequence(QStringLiteral("Alt+P")), this);
    connect(toDesign, &QShortcut::activated, this, [this] {
        tabs_->setCurrentIndex(2);
        design_->setFocus(Qt::ShortcutFocusReason);
    });
    connect(tabs_, &QTabBar::currentChanged, this, &ChartPanel::chooseView);
    connect(curves_, &QLineEdit::textEdited, this, &ChartPanel::readCurves);
    chooseView(0);
}

void ChartPanel::setNotice(const QString& notice) {
    if (notice_->text() == notice) {
        return;
    }
    notice_->setText(notice);
    notice_->setAccessibleDescription(notice);
    notice_->setVisible(!notice.isEmpty() && !compact_);
}

QString ChartPanel::notice() const {
    return notice_->text();
}

void ChartPanel::resizeEvent(QResizeEvent* event) {
    // The design's form beside its chart where the panel is wide, above it
    // where the panel is tall.
    middle_->setDirection(width() >= height() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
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
    designArea_->setVisible(designShown_ && !compact_);
    for (QWidget* widget : {static_cast<QWidget*>(curvesName_), static_cast<QWidget*>(curves_),
                            static_cast<QWidget*>(rejected_)}) {
        widget->setVisible(!designShown_ && !compact_);
    }
    notice_->setVisible(!notice_->text().isEmpty() && !compact_);
    note_->setVisible(!note_->text().isEmpty() && !designShown_ && !compact_);
}

void ChartPanel::chooseView(int tab) {
    designShown_ = tab == 2;
    showParts();
    if (designShown_) {
        designArea_->setMinimumSize(
            std::min(
                design_->sizeHint().width() + designArea_->verticalScrollBar()->sizeHint().width(),
                width() / 2),
            std::min(design_->sizeHint().height(), height() / 3));
    }
    if (designShown_) {
        view_->setAccessibleName(tabs_->tabText(tab));
        rebuild();
        return;
    }
    session_.chooseView(tab == 0 ? chart::ChartView::Roc : chart::ChartView::SignalToNoise);
    curvesName_->setText(text(tab == 0 ? layout::kCurvesOfIndex : layout::kCurvesOfFalseAlarm));
    curves_->setText(QString::fromStdString(session_.curvesText()));
    view_->setAccessibleName(tabs_->tabText(tab));
    readCurves();
}

void ChartPanel::readCurves() {
    const chart::CurveList& list = session_.setCurves(curves_->text().toStdString());
    rejected_->setText(QString::fromStdString(layout::curvesLeftOut(
        list.rejected, list.repeated, list.leftOut, chart::kMostCurves, chart::kNamedEntries)));
    rebuild();
}

void ChartPanel::showSession(const Calculator& calculator, const Form1& form) {
    calculator_ = &calculator;
    form_ = &form;
    session_.addSearch(calculator, form);
    rebuild();
}

void ChartPanel::rebuild() {
    if (designShown_) {
        view_->setChart(chart::buildDesignChart(design_->chartRequest()));
        note_->hide();
        return;
    }
    if (calculator_ != nullptr) {
        view_->setChart(session_.build(*calculator_, *form_));
        const std::string& note = view_->chart().note;
        note_->setText(QString::fromStdString(note));
        note_->setVisible(!note.empty() && !compact_);
    }
}

void ChartPanel::clearPoints() {
    session_.clearPoints();
    rebuild();
}

QMenu* ChartPanel::contextMenu() {
    auto* menu = new QMenu(this);
    menu->addAction(text(layout::kCopyImage), this, [this] {
        const chart::ChartFile file =
            chart::renderChartFile(view_->chart(), chart::ChartFormat::Png, view_->size());
        QImage image;
        if (file.error.isEmpty() && image.loadFromData(file.bytes, "PNG")) {
            QGuiApplication::clipboard()->setImage(image);
        }
    });
    menu->addAction(text(layout::kSaveImage) + QChar(0x2026), this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, text(layout::kSaveImage), QStringLiteral("curve.svg"),
            QStringLiteral("SVG (*.svg);;PNG (*.png)"));
        if (const QString problem = path.isEmpty() ? QString() : saveImage(path);
            !problem.isEmpty()) {
            QMessageBox::warning(this, text(layout::kSaveImage), problem);
        }
    });
    menu->addAction(text(layout::kExportData) + QChar(0x2026), this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, text(layout::kExportData),
                                                          QStringLiteral("curve.csv"),
                                                          QStringLiteral("CSV (*.csv)"));
        if (const QString problem = path.isEmpty() ? QString() : exportData(path);
            !problem.isEmpty()) {
            QMessageBox::warning(this, text(layout::kExportData), problem);
        }
    });
    menu->addSeparator();
    QAction* clear = menu->addAction(text(layout::kClearPoints), this, &ChartPanel::clearPoints);
    clear->setEnabled(session_.keptPoints() > 0);
    return menu;
}

QString ChartPanel::saveImage(const QString& path) const {
    const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    if (!svg && !path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        return text(layout::kImageNameEnding) + path;
    }
    const chart::ChartFile file = chart::renderChartFile(
        view_->chart(), svg ? chart::ChartFormat::Svg : chart::ChartFormat::Png, view_->size());
    if (!file.error.isEmpty()) {
        return file.error;
    }
    return writeWhole(path, file.bytes);
}

QString ChartPanel::exportData(const QString& path) const {
    return writeWhole(path, QByteArray::fromStdString(chart::curveDataCsv(view_->chart())));
}

}  // namespace roccalc::window
