#include "window/form1_window.h"

#include "window/catalogue_words.h"

#include <QClipboard>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "chart/chart_data.h"
#include "detection/exact_theory.h"
#include "detection/session.h"
#include "forms/calculator_notice.h"
#include "layout/exact_tooltip.h"
#include "layout/form_layout.h"
#include "layout/window_split.h"
#include "layout/window_texts.h"
#include "text/number_text.h"
#include "window/chart_panel.h"
#include "window/colour_button.h"
#include "window/colours.h"
#include "window/keystroke_filter.h"
#include "window/outline_shape.h"
#include "window/submarine_picture.h"
#include "window/twips.h"
#include "window/window_settings.h"

namespace roccalc::window {

using namespace layout;
namespace {

constexpr int kTickMilliseconds = 1000;

// The window's font; where "MS Sans Serif" is missing (as on Debian), the
// metric-compatible Liberation Sans is the nearest, then any sans serif.
QFont windowFont(double points, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString decimalSeparatorOf(const QLocale& locale) {
    return locale.decimalPoint();
}

const QString kLanguageKey = QString::fromLatin1(settings::kLanguage);

// The language chosen in an earlier run, else the locale's.
text::Language startLanguage() {
    const QString chosen = QSettings().value(kLanguageKey).toString();
    return text::languageOfTag(chosen.toStdString()).value_or(text::languageOfEnvironment());
}

// What each box takes and each button does, for those who do not read the
// form's own Italian: its tooltip and accessible description.
struct FormHelp {
    const char* name;
    text::TextId help;
};
constexpr FormHelp kFormHelp[] = {
    {"Text1", text::TextId::WindowHelpPfaBox},
    {"Text2", text::TextId::WindowHelpPdBox},
    {"Text5", text::TextId::WindowHelpIndexBox},
    {"Text3", text::TextId::WindowHelpBandBox},
    {"Text4", text::TextId::WindowHelpRcBox},
    {"Command1", text::TextId::WindowHelpThresholdButton},
    {"Command2", text::TextId::WindowHelpSearchButton},
    {"Command4", text::TextId::WindowHelpPdButton},
    {"Command3", text::TextId::WindowHelpSnrButton},
};

}  // namespace

Form1Window::Form1Window(const QLocale& locale, QWidget* parent)
    : QWidget(parent),
      locale_(locale),
      language_(startLanguage()),
      calculator_(std::in_place, *this, decimalSeparatorOf(locale).toStdString()) {
    setWindowTitle(QStringLiteral("Form1"));
    // The controls lie on a canvas in a scroll area: where the window is
    // smaller than the layout, scroll bars reach every control; where it is
    // larger, nothing moves.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // the specified tab order stays as it is
    scroll->setWidgetResizable(true);
    scroll->viewport()->setBackgroundRole(QPalette::Window);
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("canvas"));
    scroll->setWidget(canvas_);
    // The form and the chart panel share the window across a splitter the
    // user may move; its place is remembered from one run to the next.
    split_ = new QSplitter(this);
    split_->setObjectName(QStringLiteral("FormAndChart"));
    split_->setChildrenCollapsible(true);
    split_->addWidget(scroll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split_);

    const qreal dpi = logicalDpiX();
    createShapes(dpi);
    createLabels(dpi);
    createInputs(dpi);
    createButtons(dpi);
    createPicture(dpi);
    createTimers();
    setTabOrder();
    createChart();
    createSessionKeys();
    const QRect client = toPixels(kRestoredClientArea, dpi);
    resize(client.size());
    button(Command::ComputeThreshold)->setFocus();
}

void Form1Window::createChart() {
    QRect extent;
    for (const QWidget* child : canvas_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        extent = extent.united(child->geometry());
    }
    canvas_->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
    formExtent_ = QSize(extent.right() + 1 + kChartGap, extent.bottom() + 1 + kChartGap);
    chart_ = new ChartPanel(locale_, language_, split_);
    split_->addWidget(chart_);
    split_->setCollapsible(1, false);  // its tabs stay on screen
    // However small the window (restored, it is the form's top left only),
    // the panel shrinks with it rather than widen the window.
    chart_->setMinimumSize(1, 1);
    split_->setStretchFactor(1, 1);
    connect(split_, &QSplitter::splitterMoved, this, [this] {
        userSplit_ = true;
        besideFront_.clear();
        rememberSplit();
    });
    connect(chart_, &ChartPanel::frontRequested, this, &Form1Window::toggleChartInFront);
    connect(chart_, &ChartPanel::languageChosen, this, &Form1Window::chooseLanguage);
    connect(chart_, &ChartPanel::saveSessionRequested, this, &Form1Window::askSave);
    connect(chart_, &ChartPanel::openSessionRequested, this, &Form1Window::askOpen);
    connect(chart_, &ChartPanel::reportHtmlRequested, this, [this] { askReport(false); });
    connect(chart_, &ChartPanel::reportPdfRequested, this, [this] { askReport(true); });
    connect(chart_, &ChartPanel::printRequested, this, &Form1Window::askPrint);
    connect(chart_, &ChartPanel::pointsCleared, this, [this] { log_.clearedPoints(); });
    const QByteArray remembered = QSettings().value(settings::kSplit).toByteArray();
    userSplit_ = !remembered.isEmpty() && split_->restoreState(remembered);
    retranslate();
}

void Form1Window::chooseLanguage(text::Language language) {
    const std::string_view code = text::languageCode(language);
    QSettings().setValue(kLanguageKey,
                         QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
    setLanguage(language);
}

void Form1Window::setLanguage(text::Language language) {
    if (language == language_) {
        return;
    }
    language_ = language;
    retranslate();
}

void Form1Window::retranslate() {
    chart_->setLanguage(language_);
    // The form keeps its Italian captions; in another language its boxes and
    // buttons say what they are for.
    const bool formsOwn = language_ == text::kSourceLanguage;
    for (const FormHelp& entry : kFormHelp) {
        auto* widget = canvas_->findChild<QWidget*>(QString::fromUtf8(entry.name));
        const QString help = formsOwn ? QString() : words(entry.help, language_);
        widget->setToolTip(help);
        widget->setAccessibleDescription(help);
    }
    showNoticeAgain();
    showBesideCaptions();  // the exact tooltips
}

void Form1Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChart();
}

// Until the user moves the splitter, the window's size decides: the whole
// form beside or above a readable chart where there is room, else the
// chart beside the part of the form that fits (which scrolls).
void Form1Window::placeChart() {
    if (userSplit_ || !besideFront_.isEmpty()) {
        return;
    }
    const layout::WindowSplit split =
        layout::splitWindow(width(), height(), formExtent_.width(), formExtent_.height());
    split_->setOrientation(split.chartBeside ? Qt::Horizontal : Qt::Vertical);
    const int along = split.chartBeside ? width() : height();
    split_->setSizes({split.formPane, std::max(0, along - split.formPane - split_->handleWidth())});
}

void Form1Window::toggleChartInFront() {
    if (besideFront_.isEmpty()) {
        besideFront_ = split_->sizes();
        split_->setSizes({0, besideFront_.value(0) + besideFront_.value(1)});
    } else {
        split_->setSizes(besideFront_);
        besideFront_.clear();
        placeChart();
    }
}

void Form1Window::rememberSplit() const {
    QSettings().setValue(settings::kSplit, split_->saveState());
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
    if (takeSessionDrag(event)) {
        return true;  // a session file, not a text to type
    }
    // Enter in a box presses its section's button. It reaches no box: this
    // filter sees it before the keystroke filter, which drops it as a
    // typed character.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (const TextBoxField& box : kTextBoxFields) {
                if (watched == texts_[slot(box.box)]) {
                    pressSectionOf(box.box);
                    return true;
                }
            }
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // A box scrolled to its end would show a digit cut in half at its
        // left edge, which reads as another number.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            box->setCursorPosition(0);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1Window::createShapes(qreal dpi) {
    for (const ShapePlace& entry : shapePlaces()) {
        auto* shape = new OutlineShape(entry.rounded, canvas_);
        shape->setObjectName(QString::fromUtf8(entry.name));
        shape->setGeometry(toPixels(entry.place, dpi));
    }
}

void Form1Window::createLabels(qreal dpi) {
    auto addLabel = [&](const QString& name, const QString& text, const QRect& place, double points,
                        bool bold) {
        auto* label = new QLabel(text, canvas_);
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);  // keeps runs of blanks
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(windowFont(points, bold));
        label->setGeometry(place);
        return label;
    };
    for (const DecorationLabel& entry : decorationLabels()) {
        const QRect place = toPixels(entry.place, dpi);
        QLabel* label = addLabel(QString::fromUtf8(entry.name), QString::fromUtf8(entry.text),
                                 place, entry.points, entry.bold);
        if (entry.textColour) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, toQColor(*entry.textColour));
            label->setPalette(palette);
        }
        if (entry.autoSize) {
            label->adjustSize();
        } else if (label->sizeHint().width() > place.width()) {
            label->resize(label->sizeHint().width(), place.height());  // never cut a text off
        }
    }
    for (const ResultLabelPlace& entry : resultLabelPlaces()) {
        const QRect place = toPixels(entry.place, dpi);
        QLabel* result = addLabel(QString::fromUtf8(field(entry.label).name), QString(), place,
                                  kResultPoints, true);
        // Selectable and copied, never typed into; the tab order stays.
        result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        result->setFocusPolicy(Qt::NoFocus);
        result->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(result, &QWidget::customContextMenuRequested, this,
                [this, result, label = entry.label](const QPoint& at) {
                    QMenu* menu = resultMenu(label);
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    menu->popup(result->mapToGlobal(at));
                });
        results_[slot(entry.label)] = result;
        resultPlaces_[slot(entry.label)] = place;
        resultAutoSize_[slot(entry.label)] = entry.autoSize;
    }
}

void Form1Window::createInputs(qreal dpi) {
    auto* filter = new KeystrokeFilter(this);
    connect(filter, &KeystrokeFilter::commaDropped, this, [this] {
        noticeRan_.reset();
        commaNotice_ = true;
        showNoticeAgain();
    });
    for (const TextBoxPlace& entry : textBoxPlaces()) {
        auto* box = new QLineEdit(canvas_);
        box->setObjectName(QString::fromUtf8(field(entry.box).name));
        box->setFont(windowFont(kTextBoxPoints, true));
        box->setGeometry(toPixels(entry.place, dpi));
        box->setAccessibleName(QString::fromStdString(layout::accessibleName(entry)));
        if (entry.filtered) {
            box->installEventFilter(filter);
        }
        box->installEventFilter(this);  // shows the start of its text when left
        texts_[slot(entry.box)] = box;
        // Whoever changes it, the user or a calculation: the session keeps
        // the boxes as they stand at each press.
        connect(box, &QLineEdit::textChanged, this, [this, which = entry.box](const QString& now) {
            log_.typed(which, now.toStdString());
        });
    }
}

void Form1Window::createButtons(qreal dpi) {
    for (const ButtonPlace& entry : buttonPlaces()) {
        auto* widget = new ColourButton(QString::fromUtf8(entry.caption), canvas_);
        widget->setObjectName(QString::fromUtf8(field(entry.command).name));
        widget->setFont(windowFont(kButtonPoints, true));
        widget->setGeometry(toPixels(entry.place, dpi));
        widget->setBackColor(kGreen);
        buttons_[slot(entry.command)] = widget;
    }
    for (const CommandField& row : kCommandFields) {
        connect(button(row.command), &QPushButton::clicked, this, [this, row] {
            log_.pressed(row.command);
            click(*calculator_, row.command);
            showBesideCaptions();
            if (!forms::requestPending(*this, row.command)) {  // it ran inside the click
                showNotice(row.calculation);
            }
        });
    }
}

void Form1Window::createPicture(qreal dpi) {
    picture_ = new SubmarinePicture(canvas_);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setGeometry(toPixels(kPicturePlace, dpi));
}

void Form1Window::createTimers() {
    // The long calculations run on the tick after their click, so the red
    // request colour is painted before the window is busy.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &QTimer::timeout, this, [this] { timerTick(Command::SearchIndex); });
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    connect(timer2_, &QTimer::timeout, this, [this] { timerTick(Command::ComputeSetIndex); });
    timer1_->start(kTickMilliseconds);
    timer2_->start(kTickMilliseconds);
}

void Form1Window::timerTick(Command command) {
    const bool requested = forms::requestPending(*this, command);
    tick(*calculator_, command);
    showBesideCaptions();
    // A tick that served a request: the calculation ran now.
    if (requested && !forms::requestPending(*this, command)) {
        showNotice(field(command).calculation);
    }
}

void Form1Window::pressSectionOf(TextBox box) {
    for (const CommandField& row : kCommandFields) {
        if (row.calculation == field(box).calculation) {
            button(row.command)->click();
        }
    }
}

void Form1Window::showNotice(Calculation ran) {
    noticeRan_ = ran;
    commaNotice_ = false;
    showNoticeAgain();
}

void Form1Window::showNoticeAgain() {
    if (commaNotice_) {
        chart_->setNotice(QString::fromStdString(forms::droppedCommaNotice(language_)));
    } else if (noticeRan_) {
        chart_->setNotice(
            QString::fromStdString(forms::noticeAfter(*noticeRan_, *calculator_, language_)));
    }
}

// The exact theory of each caption as its tooltip, which a screen reader
// hears as the label's description.
void Form1Window::showBesideCaptions() {
    // The chart is drawn again only when what it shows has changed.
    std::vector<std::string> captions;
    for (const ResultLabelField& row : kResultLabelFields) {
        captions.push_back(caption(row.label));
    }
    if (captions != chartCaptions_ || calculator_->state() != chartState_) {
        chartCaptions_ = captions;
        chartState_ = calculator_->state();
        chart_->showSession(*calculator_, *this);
    }
    const ExactValues exact = exactValues(*this, *calculator_);
    for (const ResultLabelField& row : kResultLabelFields) {
        QLabel* label = results_[slot(row.label)];
        const QString tooltip = QString::fromStdString(
            exactTooltip(exact[slot(row.label)], label->text().toStdString(),
                         decimalSeparatorOf(locale_).toStdString(), language_));
        if (label->toolTip() != tooltip) {
            label->setToolTip(tooltip);
            label->setAccessibleDescription(tooltip);
        }
    }
}

void Form1Window::setTabOrder() {
    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        auto* widget = canvas_->findChild<QWidget*>(QString::fromUtf8(name));
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

QMenu* Form1Window::resultMenu(ResultLabel label) {
    QLabel* result = results_[slot(label)];
    auto* menu = new QMenu(result);
    menu->setLayoutDirection(text::rightToLeft(language_) ? Qt::RightToLeft : Qt::LeftToRight);
    QAction* copy = menu->addAction(words(layout::kCopy, language_), this, [result] {
        const QString text = result->hasSelectedText() ? result->selectedText() : result->text();
        QGuiApplication::clipboard()->setText(text.trimmed());
    });
    copy->setEnabled(!result->text().trimmed().isEmpty());
    const std::optional<double> exact = showsResult(*this, *calculator_, label)
                                            ? exactValueOf(exactValues(*this, *calculator_), label)
                                            : std::nullopt;
    const QString exactText = exact ? QString::fromStdString(shortestNumber(
                                          *exact, decimalSeparatorOf(locale_).toStdString()))
                                    : QString();
    QAction* copyExact =
        menu->addAction(words(layout::kCopyExactValue, language_), this,
                        [exactText] { QGuiApplication::clipboard()->setText(exactText); });
    copyExact->setEnabled(exact.has_value());
    return menu;
}

std::string Form1Window::text(TextBox box) const {
    return texts_[slot(box)]->text().toStdString();
}

void Form1Window::setText(TextBox box, std::string_view text) {
    texts_[slot(box)]->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string Form1Window::caption(ResultLabel label) const {
    return results_[slot(label)]->text().toStdString();
}

void Form1Window::setCaption(ResultLabel label, std::string_view caption) {
    results_[slot(label)]->setText(
        QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    fitResultLabel(label);
}

// An auto-size label takes the size of its text; the others keep their size
// but grow to the right where the text is wider, so no result is clipped.
void Form1Window::fitResultLabel(ResultLabel label) {
    QLabel* widget = results_[slot(label)];
    const QRect place = resultPlaces_[slot(label)];
    if (resultAutoSize_[slot(label)]) {
        widget->adjustSize();
    } else {
        widget->resize(std::max(place.width(), widget->sizeHint().width()), place.height());
    }
}

// The button keeps the colour: one place, read back exactly.
Colour Form1Window::backColor(FlagButton flag) const {
    return button(field(flag).command)->backColor();
}

void Form1Window::setBackColor(FlagButton flag, Colour colour) {
    button(field(flag).command)->setBackColor(colour);
}

}  // namespace roccalc::window
