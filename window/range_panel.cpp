/*
 * RangePanel lays out a radar page and a sonar page of text boxes, and two checkable buttons
 * choose which page shows. After every change, answer() reads the shown page into a form
 * (radarForm or sonarForm), has forms::answerRadarForm or answerSonarForm answer it, rebuilds the
 * answer rows, the source note, the refusal message and the chart choice, and emits rangeChanged.
 * The required S/N or DT can be typed, taken from the calculator's section 3, or taken from the
 * design tab. radarFrom_ and sonarFrom_ keep which of these applies, and sourceNote() reports it.
 * Every label and list item starts empty and is named only by retranslate(). resizeEvent and
 * fitAnswers place the answers beside or under the inputs.
 */
#include "window/range_panel.h"

#include "window/catalogue_words.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <iterator>

#include "chart/range_chart.h"
#include "design/model.h"
#include "layout/window_texts.h"
#include "text/double_chars.h"
#include "window/design_panel.h"

namespace roccalc::window {
namespace {

using text::TextId;

// Uses the view's size rather than a terminating NUL, because a string_view's data need not end in
// one.
QString text(std::string_view words) {
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

// A box's words with its unit, as the engine describes the input.
QString labelOf(range::RangeInput input, text::Language language) {
    // The engine's row for the input gives the words and the unit. The unit is added after a space
    // only when it is not empty.
    const range::RangeInputRow& row = range::inputRow(input);
    QString label = words(row.label, language);
    if (!row.unit.empty()) {
        label += QChar(u' ') + text(row.unit);
    }
    return label;
}

// Every digit, so that a taken value reads back to the same bits.
QString everyDigit(double value) {
    // writeShortest fills the zeroed buffer and returns the length of the text it wrote. Only that
    // many characters are read.
    std::array<char, 40> buffer{};
    return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(writeShortest(buffer, value)));
}

QString fewDigits(double value) {
    // Six significant digits for notes and for the S/N taken from the design tab; for example,
    // 13.123456789 shows as 13.1235.
    return QString::number(value, 'g', 6);
}

// Buttons and lists a finger can hit.
constexpr int kTouchHeight = 30;

// A list's index is cast straight to its enum in sonarForm and showSonarRows, so each array's
// order must follow the matching enum's values.
constexpr std::array kModes{TextId::WindowRangePassive, TextId::WindowRangeActive};
constexpr std::array kSpreadings{TextId::WindowRangeSpherical, TextId::WindowRangeCylindrical,
                                 TextId::WindowRangePractical};
constexpr std::array kAbsorptions{TextId::WindowRangeThorp, TextId::WindowRangeFrancoisGarrison,
                                  TextId::WindowRangeTypedAbsorption};

// A wheel over a list the user has not chosen scrolls the form: it never
// changes the list's choice in passing.
class WheelPassesUnfocused : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning true keeps the wheel from the list. Leaving the event ignored lets Qt offer it
        // to the parent widgets, so the scroll area scrolls instead.
        if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QComboBox* choiceList(std::size_t items, int start, const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    // With StrongFocus a wheel does not give the list focus, so the filter keeps passing the wheel
    // on until the user clicks or tabs to the list.
    list->setFocusPolicy(Qt::StrongFocus);
    // The filter is parented to the list, so it is deleted with it.
    list->installEventFilter(new WheelPassesUnfocused(list));
    list->setObjectName(QString::fromLatin1(name));
    list->setMinimumHeight(kTouchHeight);
    for (std::size_t i = 0; i < items; ++i) {
        list->addItem(QString());  // named by retranslate()
    }
    // start is the default form's enum value cast to an index, which is valid only while the item
    // count covers the enum.
    list->setCurrentIndex(start);
    return list;
}

// Room for a number in scientific notation: a row whose label leaves less
// puts its box under the label.
int boxWidth(const QWidget* box) {
    // Measured in the box's own font, with 12 pixels added for the frame and margins.
    return box->fontMetrics().horizontalAdvance(QStringLiteral("-0.000000e-00")) + 12;
}

QPushButton* pushButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // The same touch height as the lists and boxes.
    button->setMinimumHeight(kTouchHeight);
    return button;
}

}  // namespace

// Builds the widgets in order: the kind buttons, both pages, the input scroll area, the answers
// and the body layout. retranslate() must come last, because it touches widgets from every part
// and ends in answer(), which reads every box.
RangePanel::RangePanel(text::Language language, QWidget* parent)
    : QWidget(parent), language_(language) {
    setObjectName(QStringLiteral("RangePanel"));
    radarButton_ = pushButton("RangeRadar", this);
    sonarButton_ = pushButton("RangeSonar", this);
    // A button group is exclusive by default, so exactly one of radar and sonar is checked; radar
    // starts.
    auto* kinds = new QButtonGroup(this);
    for (QPushButton* kind : {radarButton_, sonarButton_}) {
        kind->setCheckable(true);
        kinds->addButton(kind);
    }
    radarButton_->setChecked(true);
    // buttonClicked fires only on a user click, not when code calls setChecked.
    connect(kinds, &QButtonGroup::buttonClicked, this, [this] { chooseKind(); });
    auto* top = new QHBoxLayout;
    top->addWidget(radarButton_);
    top->addWidget(sonarButton_);
    top->addStretch(1);

    radarPage_ = buildRadar();
    sonarPage_ = buildSonar();
    // Both pages share one column and only one of them is visible; chooseKind swaps them.
    sonarPage_->hide();
    pages_ = new QWidget(this);
    auto* pages = pages_;
    auto* pagesColumn = new QVBoxLayout(pages);
    pagesColumn->setContentsMargins(0, 0, 0, 0);
    pagesColumn->addWidget(radarPage_);
    pagesColumn->addWidget(sonarPage_);
    pagesColumn->addStretch(1);
    // The inputs scroll where the tab is low; the answers stay in sight.
    inputsArea_ = new QScrollArea(this);
    inputsArea_->setObjectName(QStringLiteral("RangeInputs"));
    inputsArea_->setWidget(pages);
    // With a resizable widget the page follows the area's width, and only the height scrolls.
    inputsArea_->setWidgetResizable(true);
    inputsArea_->setFrameShape(QFrame::NoFrame);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("RangeMessage"));
    message_->setWordWrap(true);
    // The same colour answer() gives a note that reports a refused action.
    message_->setStyleSheet(QStringLiteral("QLabel { color: #8a3b00; }"));
    answers_ = new QFormLayout;
    detectionChart_ = pushButton("RangeChartDetection", this);
    levelChart_ = pushButton("RangeChartLevel", this);
    charts_ = new QButtonGroup(this);
    for (QPushButton* which : {detectionChart_, levelChart_}) {
        which->setCheckable(true);
        charts_->addButton(which);
    }
    detectionChart_->setChecked(true);
    connect(charts_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* which) {
        // detectionWanted_ keeps the user's pick, so showChartChoice can check the detection chart
        // again once it becomes available.
        detectionWanted_ = which == detectionChart_;
        emit rangeChanged();
    });
    auto* chartRow = new QHBoxLayout;
    chartRow->addWidget(detectionChart_);
    chartRow->addWidget(levelChart_);
    chartRow->addStretch(1);
    // The answers in sight as far as there is room; they scroll too where
    // the tab is very low, nothing is squeezed.
    auto* answersPage = new QWidget(this);
    auto* right = new QVBoxLayout(answersPage);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(message_);
    right->addLayout(answers_);
    right->addLayout(chartRow);
    right->addStretch(1);
    answersArea_ = new QScrollArea(this);
    answersArea_->setObjectName(QStringLiteral("RangeAnswers"));
    answersArea_->setWidget(answersPage);
    answersArea_->setWidgetResizable(true);
    answersArea_->setFrameShape(QFrame::NoFrame);
    answersArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Where a label and its value do not fit on one line, the value goes under the label.
    answers_->setRowWrapPolicy(QFormLayout::WrapLongRows);

    // resizeEvent switches this layout's direction. The inputs take all the spare space unless
    // fitAnswers sets the answers a minimum height.
    body_ = new QBoxLayout(QBoxLayout::TopToBottom);
    body_->addWidget(inputsArea_, 1);
    body_->addWidget(answersArea_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addLayout(body_, 1);
    retranslate();
}

// Records the box as both the labelled widget and the form field. The label is added empty, and
// retranslate() finds it again through labelForField(field).
QLineEdit* RangePanel::addBox(QFormLayout* form, const char* name, range::RangeInput input,
                              const std::string& start) {
    auto* box = new QLineEdit(QString::fromStdString(start), this);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumHeight(kTouchHeight);
    box->setMinimumWidth(boxWidth(box));
    // textEdited fires only on the user's typing, never on setText, so the texts that
    // takeFromCalculator and answer() put into boxes do not re-enter here.
    connect(box, &QLineEdit::textEdited, this, &RangePanel::edited);
    labelled_.push_back({box, box, form, input});
    form->addRow(new QLabel(this), box);
    return box;
}

// The required S/N or DT with the buttons that take it from elsewhere, one
// row; a note under it says where it came from.
QLineEdit* RangePanel::addRequired(QFormLayout* form, const char* name, range::RangeInput input,
                                   const std::string& start, QPushButton* fromCalculator,
                                   QPushButton* fromDesign) {
    // Like addBox, except that the form's field is a row holding the box and the buttons that take
    // the value from elsewhere.
    auto* box = new QLineEdit(QString::fromStdString(start), this);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumHeight(kTouchHeight);
    // Half the usual width, because the buttons share the row.
    box->setMinimumWidth(boxWidth(box) / 2);
    // Typing here makes the value the user's own, through typedRequired.
    connect(box, &QLineEdit::textEdited, this, &RangePanel::typedRequired);
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(box, 1);
    // The radar page passes no calculator button, so only the design button is added there.
    if (fromCalculator != nullptr) {
        line->addWidget(fromCalculator);
        connect(fromCalculator, &QPushButton::clicked, this, &RangePanel::takeFromCalculator);
    }
    line->addWidget(fromDesign);
    connect(fromDesign, &QPushButton::clicked, this, &RangePanel::takeFromDesign);
    // field is the row widget, because labelForField knows the row; box still receives the
    // accessible name and the label's buddy.
    labelled_.push_back({box, row, form, input});
    form->addRow(new QLabel(this), row);
    return box;
}

void RangePanel::edited() {
    // Any edit clears the message of a refused action before answering again.
    actionRefused_.reset();
    answer();
}

QWidget* RangePanel::buildRadar() {
    auto* page = new QWidget(this);
    radarInputs_ = new QFormLayout(page);
    radarInputs_->setContentsMargins(0, 0, 0, 0);
    radarInputs_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    radarInputs_->setRowWrapPolicy(QFormLayout::WrapLongRows);
    auto* form = radarInputs_;
    using range::RangeInput;
    // A default RadarForm supplies each box's starting text, so the panel opens on the forms' own
    // defaults.
    const forms::RadarForm start;
    frequency_ = addBox(form, "RangeRadarFrequency", RangeInput::Frequency, start.frequency);
    power_ = addBox(form, "RangeRadarPower", RangeInput::Power, start.power);
    pulseWidth_ = addBox(form, "RangeRadarPulseWidth", RangeInput::PulseWidth, start.pulseWidth);
    gain_ = addBox(form, "RangeRadarGain", RangeInput::Gain, start.gain);
    rxGain_ = addBox(form, "RangeRadarRxGain", RangeInput::RxGain, start.rxGain);
    rcs_ = addBox(form, "RangeRadarRcs", RangeInput::Rcs, start.rcs);
    noiseTemperature_ = addBox(form, "RangeRadarNoiseTemperature", RangeInput::NoiseTemperature,
                               start.noiseTemperature);
    noiseFigure_ =
        addBox(form, "RangeRadarNoiseFigure", RangeInput::NoiseFigure, start.noiseFigure);
    antennaTemperature_ = addBox(form, "RangeRadarAntennaTemperature",
                                 RangeInput::AntennaTemperature, start.antennaTemperature);

    // The loss budget: a line a loss, named as the user likes.
    auto* budget = new QWidget(page);
    lossColumn_ = new QVBoxLayout(budget);
    // The add button stays the column's last item; addLoss inserts each new line just before it.
    lossColumn_->setContentsMargins(0, 0, 0, 0);
    addLoss_ = pushButton("RangeAddLoss", budget);
    lossColumn_->addWidget(addLoss_, 0, Qt::AlignLeft);
    connect(addLoss_, &QPushButton::clicked, this, [this] {
        // An empty new line takes focus at its name, and the answer is recomputed with it.
        addLoss({});
        losses_.back().name->setFocus();
        answer();
    });
    lossesLabel_ = new QLabel(page);
    form->addRow(lossesLabel_, budget);
    // The default form's loss lines are added after the button, so each of them lands above it.
    for (const forms::LossLine& line : start.losses) {
        addLoss(line);
    }

    radarFromDesign_ = pushButton("RangeRadarFromDesign", page);
    snr_ = addRequired(form, "RangeRadarSnr", RangeInput::SnrDb, start.snrDb, nullptr,
                       radarFromDesign_);
    radarNote_ = new QLabel(page);
    radarNote_->setObjectName(QStringLiteral("RangeRadarNote"));
    radarNote_->setWordWrap(true);
    // A row with one widget spans both columns, so the note can wrap across the full width.
    form->addRow(radarNote_);
    radarRange_ = addBox(form, "RangeRadarRange", RangeInput::Range, start.range);
    return page;
}

QWidget* RangePanel::buildSonar() {
    auto* page = new QWidget(this);
    sonarInputs_ = new QFormLayout(page);
    sonarInputs_->setContentsMargins(0, 0, 0, 0);
    sonarInputs_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    sonarInputs_->setRowWrapPolicy(QFormLayout::WrapLongRows);
    auto* form = sonarInputs_;
    using range::RangeInput;
    const forms::SonarForm start;
    // A change in any list can show or hide rows, so the rows are updated before the answer reads
    // the form.
    const auto changed = [this] {
        actionRefused_.reset();
        showSonarRows();
        answer();
    };
    mode_ = choiceList(kModes.size(), static_cast<int>(start.mode), "RangeSonarMode", page);
    connect(mode_, &QComboBox::currentIndexChanged, this, changed);
    form->addRow(new QLabel(page), mode_);
    sourceLevel_ =
        addBox(form, "RangeSonarSourceLevel", RangeInput::SourceLevel, start.sourceLevel);
    noiseLevel_ = addBox(form, "RangeSonarNoiseLevel", RangeInput::NoiseLevel, start.noiseLevel);
    directivity_ =
        addBox(form, "RangeSonarDirectivity", RangeInput::Directivity, start.directivity);
    targetStrength_ =
        addBox(form, "RangeSonarTargetStrength", RangeInput::TargetStrength, start.targetStrength);
    reverberation_ = addBox(form, "RangeSonarReverberation", RangeInput::ReverberationLevel,
                            start.reverberationLevel);
    sonarFrequency_ = addBox(form, "RangeSonarFrequency", RangeInput::Frequency, start.frequency);
    spreading_ = choiceList(kSpreadings.size(), static_cast<int>(start.spreading),
                            "RangeSonarSpreading", page);
    connect(spreading_, &QComboBox::currentIndexChanged, this, changed);
    form->addRow(new QLabel(page), spreading_);
    transition_ =
        addBox(form, "RangeSonarTransition", RangeInput::TransitionRange, start.transitionRange);
    absorption_ = choiceList(kAbsorptions.size(), static_cast<int>(start.absorption),
                             "RangeSonarAbsorption", page);
    connect(absorption_, &QComboBox::currentIndexChanged, this, changed);
    form->addRow(new QLabel(page), absorption_);
    typedAbsorption_ = addBox(form, "RangeSonarTypedAbsorption", RangeInput::AbsorptionTyped,
                              start.typedAbsorption);
    temperature_ =
        addBox(form, "RangeSonarTemperature", RangeInput::Temperature, start.temperature);
    salinity_ = addBox(form, "RangeSonarSalinity", RangeInput::Salinity, start.salinity);
    depth_ = addBox(form, "RangeSonarDepth", RangeInput::Depth, start.depth);
    ph_ = addBox(form, "RangeSonarPh", RangeInput::Ph, start.ph);
    sonarFromCalculator_ = pushButton("RangeSonarFromCalculator", page);
    sonarFromDesign_ = pushButton("RangeSonarFromDesign", page);
    dt_ = addRequired(form, "RangeSonarDt", RangeInput::DetectionThreshold, start.dt,
                      sonarFromCalculator_, sonarFromDesign_);
    sonarNote_ = new QLabel(page);
    sonarNote_->setObjectName(QStringLiteral("RangeSonarNote"));
    sonarNote_->setWordWrap(true);
    form->addRow(sonarNote_);
    sonarRange_ = addBox(form, "RangeSonarRange", RangeInput::Range, start.range);
    // Called here so that the first visibility matches the start choices before the page is shown.
    showSonarRows();
    return page;
}

// Adds a name box, a dB box and a remove button on one line, then renumbers every line.
void RangePanel::addLoss(const forms::LossLine& line) {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLineEdit(QString::fromStdString(line.name), row);
    auto* db = new QLineEdit(QString::fromStdString(line.db), row);
    db->setPlaceholderText(QStringLiteral("dB"));
    auto* remove = new QToolButton(row);
    // The multiplication sign stands as the remove button's text.
    remove->setText(QStringLiteral("\u00d7"));
    remove->setMinimumSize(kTouchHeight, kTouchHeight);
    for (QLineEdit* box : {name, db}) {
        box->setMinimumHeight(kTouchHeight);
        connect(box, &QLineEdit::textEdited, this, &RangePanel::edited);
    }
    // The name and the dB boxes share the width 3 to 2, and the remove button keeps its size.
    layout->addWidget(name, 3);
    layout->addWidget(db, 2);
    layout->addWidget(remove);
    // The row pointer captured here is looked up again in removeLoss, which returns quietly if the
    // row is no longer listed.
    connect(remove, &QToolButton::clicked, this, [this, row] { removeLoss(row); });
    // count() - 1 is the add button's position, so the new line goes just above it.
    lossColumn_->insertWidget(lossColumn_->count() - 1, row);
    losses_.push_back({row, name, db, remove});
    nameLosses();
}

void RangePanel::removeLoss(QWidget* row) {
    const auto at = std::find_if(losses_.begin(), losses_.end(),
                                 [row](const LossRow& each) { return each.row == row; });
    if (at == losses_.end()) {
        return;
    }
    // The line leaves losses_ first, so nameLosses numbers only the lines that remain.
    losses_.erase(at);
    // Gone at once for every reader; deleted once its button's click is over.
    row->hide();
    lossColumn_->removeWidget(row);
    // The row lives on until deleteLater runs, so its names are cleared. For example, with two
    // lines, removing the first renames the second to RangeLossName1 while the removed row still
    // exists; without the clearing, two objects would share that name.
    for (QObject* part : row->findChildren<QObject*>()) {
        part->setObjectName(QString());
    }
    // Deleting later matters because this runs inside the click of the row's own remove button.
    row->deleteLater();
    nameLosses();
    // edited() clears a refusal and answers without the removed loss.
    edited();
}

// Numbered in order, so that a line keeps a name a test or a screen reader
// can find after one above it is removed.
void RangePanel::nameLosses() {
    const QString lossName = words(TextId::WindowRangeLossName, language_);
    const QString lossDb = labelOf(range::RangeInput::Loss, language_);
    const QString remove = words(TextId::WindowRangeRemoveLoss, language_);
    for (std::size_t i = 0; i < losses_.size(); ++i) {
        // Numbered from 1, following the order of losses_, which is the order on screen.
        const QString number = QString::number(i + 1);
        LossRow& line = losses_[i];
        line.name->setObjectName(QStringLiteral("RangeLossName") + number);
        line.db->setObjectName(QStringLiteral("RangeLossDb") + number);
        // The placeholder is the loss name's words, while the accessible names add the line's
        // number so lines can be told apart.
        line.name->setPlaceholderText(lossName);
        line.name->setAccessibleName(lossName + QChar(u' ') + number);
        line.db->setAccessibleName(lossDb + QChar(u' ') + number);
        line.remove->setObjectName(QStringLiteral("RangeLossRemove") + number);
        line.remove->setAccessibleName(remove + QChar(u' ') + number);
        line.remove->setToolTip(remove);
    }
}

bool RangePanel::sonarShown() const {
    // The sonar button's check state alone decides which page, form and source every other method
    // uses.
    return sonarButton_->isChecked();
}

void RangePanel::chooseKind() {
    actionRefused_.reset();
    // retranslate() follows because the level chart button's words depend on the kind, and it also
    // recomputes the answer for the page now shown.
    radarPage_->setVisible(!sonarShown());
    sonarPage_->setVisible(sonarShown());
    retranslate();
}

void RangePanel::showSonarRows() {
    // Target strength and reverberation apply only to an active sonar.
    const bool active = mode_->currentIndex() == static_cast<int>(forms::SonarModeChoice::Active);
    sonarInputs_->setRowVisible(targetStrength_, active);
    sonarInputs_->setRowVisible(reverberation_, active);
    // The transition range shows only for practical spreading.
    sonarInputs_->setRowVisible(
        transition_, spreading_->currentIndex() == static_cast<int>(range::Spreading::Practical));
    // A typed absorption shows its own box, and Francois-Garrison shows the four sea boxes. Thorp
    // shows neither.
    const int model = absorption_->currentIndex();
    sonarInputs_->setRowVisible(typedAbsorption_,
                                model == static_cast<int>(range::AbsorptionModel::Typed));
    for (QLineEdit* sea : {temperature_, salinity_, depth_, ph_}) {
        sonarInputs_->setRowVisible(
            sea, model == static_cast<int>(range::AbsorptionModel::FrancoisGarrison));
    }
}

void RangePanel::setLanguage(text::Language language) {
    // The same language returns without relabelling or answering again.
    if (language == language_) {
        return;
    }
    language_ = language;
    retranslate();
}

void RangePanel::retranslate() {
    radarButton_->setText(words(TextId::RangeRadar, language_));
    sonarButton_->setText(words(TextId::RangeSonar, language_));
    for (const Labelled& each : labelled_) {
        const QString label = labelOf(each.input, language_);
        each.box->setAccessibleName(label);
        // The QLabel that addRow created for the field; its buddy is the box itself, even when the
        // field is the row from addRequired.
        if (auto* name = qobject_cast<QLabel*>(each.form->labelForField(each.field))) {
            name->setText(label);
            name->setBuddy(each.box);
        }
    }
    // What a blank box means, also as a tooltip where the box is too narrow.
    const std::array<std::pair<QLineEdit*, TextId>, 5> blanks{
        {{rxGain_, TextId::WindowRangeBlankRxGain},
         {noiseTemperature_, TextId::WindowRangeBlankTemperature},
         {reverberation_, TextId::WindowRangeBlankReverberation},
         {radarRange_, TextId::WindowRangeBlankRange},
         {sonarRange_, TextId::WindowRangeBlankRange}}};
    // The tooltip copies the placeholder, so a box too narrow for the placeholder still tells what
    // leaving it blank means.
    for (const auto& [box, meaning] : blanks) {
        box->setPlaceholderText(words(meaning, language_));
        box->setToolTip(box->placeholderText());
    }
    lossesLabel_->setText(words(TextId::WindowRangeLosses, language_));
    addLoss_->setText(words(TextId::WindowRangeAddLoss, language_));
    // The loss lines take their names and accessible names in the new language.
    nameLosses();
    const std::array<std::pair<QComboBox*, TextId>, 3> lists{
        {{mode_, TextId::WindowRangeMode},
         {spreading_, TextId::WindowRangeSpreading},
         {absorption_, TextId::WindowRangeAbsorptionModel}}};
    for (const auto& [list, name] : lists) {
        list->setAccessibleName(words(name, language_));
        // Each list's label in the sonar form takes the same words as the list's accessible name.
        if (auto* label = qobject_cast<QLabel*>(sonarInputs_->labelForField(list))) {
            label->setText(words(name, language_));
        }
    }
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        mode_->setItemText(static_cast<int>(i), words(kModes[i], language_));
    }
    for (std::size_t i = 0; i < kSpreadings.size(); ++i) {
        spreading_->setItemText(static_cast<int>(i), words(kSpreadings[i], language_));
    }
    for (std::size_t i = 0; i < kAbsorptions.size(); ++i) {
        absorption_->setItemText(static_cast<int>(i), words(kAbsorptions[i], language_));
    }
    for (QPushButton* button : {radarFromDesign_, sonarFromDesign_}) {
        button->setText(words(TextId::WindowRangeFromDesign, language_));
    }
    sonarFromCalculator_->setText(words(TextId::WindowRangeFromCalculator, language_));
    detectionChart_->setText(words(TextId::WindowRangeChartDetection, language_));
    // The level chart is an excess for sonar and an S/N for radar, so its button's words follow
    // the kind.
    levelChart_->setText(words(
        sonarShown() ? TextId::WindowRangeChartExcess : TextId::WindowRangeChartSnr, language_));
    // The engine's answer lines carry words too, so the panel answers again in the new language.
    answer();
}

// Only the shown kind's source changes; the other kind keeps where its value came from.
void RangePanel::typedRequired() {
    actionRefused_.reset();
    (sonarShown() ? sonarFrom_ : radarFrom_) = forms::RequiredFrom::Typed;
    answer();
}

// Copies the boxes' texts unparsed, because the engine reads and checks them. The source and the
// design requirement are passed along with them.
forms::RadarForm RangePanel::radarForm() const {
    forms::RadarForm form;
    form.frequency = frequency_->text().toStdString();
    form.power = power_->text().toStdString();
    form.pulseWidth = pulseWidth_->text().toStdString();
    form.gain = gain_->text().toStdString();
    form.rxGain = rxGain_->text().toStdString();
    form.rcs = rcs_->text().toStdString();
    form.noiseTemperature = noiseTemperature_->text().toStdString();
    form.noiseFigure = noiseFigure_->text().toStdString();
    form.antennaTemperature = antennaTemperature_->text().toStdString();
    for (const LossRow& line : losses_) {
        form.losses.push_back({line.name->text().toStdString(), line.db->text().toStdString()});
    }
    form.requiredFrom = radarFrom_;
    form.snrDb = snr_->text().toStdString();
    form.design = radarDesign_;
    form.range = radarRange_->text().toStdString();
    return form;
}

forms::SonarForm RangePanel::sonarForm() const {
    forms::SonarForm form;
    // The list indices are cast to the enums here, which depends on the item orders kept by
    // kModes, kSpreadings and kAbsorptions.
    form.mode = static_cast<forms::SonarModeChoice>(mode_->currentIndex());
    form.sourceLevel = sourceLevel_->text().toStdString();
    form.noiseLevel = noiseLevel_->text().toStdString();
    form.directivity = directivity_->text().toStdString();
    form.targetStrength = targetStrength_->text().toStdString();
    form.reverberationLevel = reverberation_->text().toStdString();
    form.frequency = sonarFrequency_->text().toStdString();
    form.spreading = static_cast<range::Spreading>(spreading_->currentIndex());
    form.transitionRange = transition_->text().toStdString();
    form.absorption = static_cast<range::AbsorptionModel>(absorption_->currentIndex());
    form.typedAbsorption = typedAbsorption_->text().toStdString();
    form.temperature = temperature_->text().toStdString();
    form.salinity = salinity_->text().toStdString();
    form.depth = depth_->text().toStdString();
    form.ph = ph_->text().toStdString();
    form.dtFrom = sonarFrom_;
    form.dt = dt_->text().toStdString();
    form.design = sonarDesign_;
    // These two calculator values are stored by takeFromCalculator and are sent whatever the DT's
    // source is.
    form.calculatorFalseAlarmPercent = calculatorFalseAlarmPercent_;
    form.calculatorBandwidthTimesRc = calculatorBandwidthTimesRc_;
    form.range = sonarRange_->text().toStdString();
    return form;
}

// DT is the S/N section 3 shows (every digit), p(D) along the range by
// the calculator's theory at the p(FA) section 1 reached and B·RC.
void RangePanel::takeFromCalculator() {
    // The S/N is taken only when the calculator is set and section 3 shows a result; otherwise
    // there is nothing to take.
    const std::optional<double> snr =
        calculator_ != nullptr && calculator_->outcome(Calculation::Section3) == Outcome::Shown
            ? calculator_->inputs().signalToNoise
            : std::nullopt;
    if (!snr) {
        // The refusal stays in the note until the next edit, list change, kind change or action
        // clears it.
        actionRefused_ = TextId::WindowRangeNoCalculatorSnr;
        answer();
        return;
    }
    actionRefused_.reset();
    // The p(FA) and B·RC are kept from the moment of taking; for example, a bandwidth of 1000 and
    // an RC time of 0.01 give a product of 10.
    calculatorFalseAlarmPercent_ = calculator_->state().pfaCalc;
    calculatorBandwidthTimesRc_ = calculator_->inputs().bandwidth * calculator_->inputs().rcTime;
    // setText does not emit textEdited, so the source stays Calculator and is not reset to Typed.
    dt_->setText(everyDigit(*snr));
    dt_->setCursorPosition(0);  // the leading digits in sight
    sonarFrom_ = forms::RequiredFrom::Calculator;
    answer();
}

// The design tab's question as it is now; later edits there are not followed.
void RangePanel::takeFromDesign() {
    // Without a design tab the click does nothing, not even a note.
    if (design_ == nullptr) {
        return;
    }
    const forms::DesignForm typed = design_->form();
    // Only an index inside kModels names one model; any other index, such as a negative one, is
    // refused with a note.
    if (typed.modelIndex < 0 || typed.modelIndex >= static_cast<int>(std::size(design::kModels))) {
        actionRefused_ = TextId::WindowRangeEveryModel;
        answer();
        return;
    }
    actionRefused_.reset();
    const forms::DesignRequirement wanted =
        forms::requirementFromDesign(typed, design_->chainForm());
    if (sonarShown()) {
        sonarDesign_ = wanted;
        sonarFrom_ = forms::RequiredFrom::Design;
    } else {
        radarDesign_ = wanted;
        radarFrom_ = forms::RequiredFrom::Design;
    }
    answer();
}

QString RangePanel::sourceNote() const {
    // A refused action's words take the place of the note on where the value came from.
    if (actionRefused_) {
        return words(*actionRefused_, language_);
    }
    const bool sonar = sonarShown();
    switch (sonar ? sonarFrom_ : radarFrom_) {
        case forms::RequiredFrom::Design: {
            const forms::DesignRequirement& wanted = sonar ? sonarDesign_ : radarDesign_;
            // The chain's words follow after "; " only when there are any.
            const QString through =
                QString::fromStdString(forms::chainWords(wanted.chain, language_));
            return words(
                       TextId::WindowRangeNoteDesign, language_,
                       {{"pfa", wanted.falseAlarm},
                        {"pd", wanted.detection},
                        {"pulses", wanted.pulses},
                        {"model", std::string(design::modelTitle(
                                      design::kModels[static_cast<std::size_t>(wanted.modelIndex)],
                                      language_))}}) +
                   (through.isEmpty() ? QString() : QStringLiteral("; ") + through);
        }
        case forms::RequiredFrom::Calculator:
            return words(TextId::WindowRangeNoteCalculator, language_,
                         {{"snr", fewDigits(dt_->text().toDouble()).toStdString()},
                          {"pfa", fewDigits(calculatorFalseAlarmPercent_).toStdString()},
                          {"product", fewDigits(calculatorBandwidthTimesRc_).toStdString()}});
        case forms::RequiredFrom::Typed:
            // A typed value has no note; the empty text makes answer() hide the note row.
            break;
    }
    return {};
}

QStringList RangePanel::answerTexts() const {
    QStringList shown;
    for (const range::RangeLine& line : answer_.lines) {
        // Each line reads as "label = value", built from the engine's shown text.
        shown << QString::fromStdString(line.label) + QStringLiteral(" = ") +
                     QString::fromStdString(line.shown);
    }
    return shown;
}

QString RangePanel::refusal() const {
    return QString::fromStdString(answer_.refusal);
}

chart::ChartData RangePanel::chart() const {
    // Follows whichever chart button is checked, which showChartChoice may have changed from the
    // user's pick.
    return chart::buildRangeChart(detectionChart_->isChecked() ? answer_.detectionChart
                                                               : answer_.levelChart);
}

// p(D) along the range only with the law that gave the required S/N (none
// for a typed one): its button is off then, the choice kept for later.
void RangePanel::showChartChoice() {
    const auto& points = answer_.detectionChart.points;
    // The detection chart exists only when the first point carries a detection percentage.
    const bool detection = !points.empty() && points.front().detectionPercent.has_value();
    detectionChart_->setEnabled(detection);
    (detection && detectionWanted_ ? detectionChart_ : levelChart_)->setChecked(true);
}

QMenu* RangePanel::menuFor(const range::RangeLine& line, QWidget* parent) {
    // The menu offers both the shown text and the exact one.
    return copyMenu(line.shown, line.exact, language_, this, parent);
}

void RangePanel::answer() {
    const bool sonar = sonarShown();
    // answer_ is replaced whole; answerTexts, refusal, chart and showChartChoice all read it
    // afterwards.
    answer_ = sonar ? forms::answerSonarForm(sonarForm(), language_)
                    : forms::answerRadarForm(radarForm(), language_);
    // Taken from the design tab: the box shows the S/N the engine gave, so
    // that an edit starts from it.
    if ((sonar ? sonarFrom_ : radarFrom_) == forms::RequiredFrom::Design) {
        // The box is refilled after each answer, and setText does not emit textEdited, so the
        // source stays Design.
        const range::RangeOutput required =
            sonar ? range::RangeOutput::DetectionThreshold : range::RangeOutput::RequiredSnr;
        for (const range::RangeLine& line : answer_.lines) {
            if (line.output == required && !line.exact.empty()) {
                (sonar ? dt_ : snr_)->setText(fewDigits(std::stod(line.exact)));
            }
        }
    }
    QLabel* note = sonar ? sonarNote_ : radarNote_;
    note->setText(sourceNote());
    // An empty note takes no room.
    note->setVisible(!note->text().isEmpty());
    note->setStyleSheet(actionRefused_ ? QStringLiteral("QLabel { color: #8a3b00; }") : QString());
    message_->setText(refusal());
    message_->setVisible(!answer_.refusal.empty());
    // removeRow deletes each row's label and value, and with them their connections to the menu
    // lambdas.
    while (answers_->rowCount() > 0) {
        answers_->removeRow(0);
    }
    for (const range::RangeLine& line : answer_.lines) {
        auto* value = new QLabel(QString::fromStdString(line.shown), this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->setFocusPolicy(Qt::StrongFocus);
        value->setAccessibleName(QString::fromStdString(line.label));
        value->setWordWrap(true);
        value->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(value, &QWidget::customContextMenuRequested, this,
                [this, line, value](const QPoint& at) {
                    QMenu* menu = menuFor(line, value);
                    // The menu is deleted once it closes, so repeated right clicks do not pile up
                    // menus.
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    menu->popup(value->mapToGlobal(at));
                });
        // The label text creates a plain QLabel in the form's first column.
        answers_->addRow(QString::fromStdString(line.label), value);
    }
    showChartChoice();
    // The new lines show once the event loop has run; measured after that.
    QMetaObject::invokeMethod(this, &RangePanel::fitAnswers, Qt::QueuedConnection);
    // Emitted after every answer, so listeners read the new answer_ and chart.
    emit rangeChanged();
}

void RangePanel::resizeEvent(QResizeEvent* event) {
    // The answers beside the inputs where there is room, under them where not.
    int widestLabel = 0;
    // Both pages' labels are measured, hidden ones included, so switching the kind does not flip
    // the layout.
    for (const Labelled& each : labelled_) {
        if (const QWidget* label = each.form->labelForField(each.field)) {
            widestLabel = std::max(widestLabel, label->sizeHint().width());
        }
    }
    // For example, labels 150 wide, a box 120, a scroll bar 15 and answers 300 give 705. A panel
    // 800 wide puts the answers beside the inputs, and one 700 wide puts them under.
    const int wanted = widestLabel + 2 * boxWidth(this) +
                       inputsArea_->verticalScrollBar()->sizeHint().width() +
                       answersArea_->widget()->sizeHint().width();
    body_->setDirection(width() >= wanted ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Refitted at once, because the direction may just have changed.
    fitAnswers();
    QWidget::resizeEvent(event);
}

// Under the inputs, the answers keep the height they need (up to half the
// tab); the inputs scroll in the rest.
void RangePanel::fitAnswers() {
    // Beside the inputs the minimum is 0. Under them it is the answers' needed height, capped at
    // half the panel; for example, a panel 600 high whose answers need 420 gives 300.
    const bool under = body_->direction() == QBoxLayout::TopToBottom;
    // adjustSize brings the page's size hint up to date with the rows just rebuilt.
    answersArea_->widget()->adjustSize();
    answersArea_->setMinimumHeight(
        under ? std::min(answersArea_->widget()->sizeHint().height(), height() / 2) : 0);
}

}  // namespace roccalc::window
