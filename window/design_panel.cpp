/*
 * A form panel that turns the design inputs and an optional detection chain into answers: every
 * user edit, spin, or combo change calls answer(), which rebuilds the answer rows, the all-models
 * table and the chart request from form() and chainForm(), then emits designChanged().
 * retranslate() only renames labels, items and accessible names, then calls answer() so the
 * answers follow the language. setForms() loads a session with signals blocked and answers exactly
 * once.
 */
#include "window/design_panel.h"

#include "window/catalogue_words.h"

#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "layout/window_texts.h"

namespace roccalc::window {
namespace {

// Takes the view's length explicitly, so the text needs no terminating null.
QString text(std::string_view words) {
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

// The CFAR list's items, in forms::ChainCfarChoice's order.
constexpr text::TextId kCfarChoices[] = {text::TextId::WindowChainNone, text::TextId::WindowChainCa,
                                         text::TextId::WindowChainGo, text::TextId::WindowChainSo,
                                         text::TextId::WindowChainOs};

// Sets the widget's accessible name and, when the row's label is a QLabel, its visible text too.
void nameRow(QFormLayout* rows, QWidget* field, const QString& name) {
    field->setAccessibleName(name);
    if (auto* label = qobject_cast<QLabel*>(rows->labelForField(field))) {
        label->setText(name);
    }
}

}  // namespace

DesignPanel::DesignPanel(text::Language language, QWidget* parent)
    : QWidget(parent), language_(language) {
    setObjectName(QStringLiteral("DesignPanel"));
    inputs_ = new QFormLayout;
    auto* inputs = inputs_;
    // A default-built form gives each box's starting text and the starting model.
    const forms::DesignForm start;
    // Index i keeps boxes_ aligned with kDesignFormBoxes; the pulses entry leaves boxes_[i] null,
    // which retranslate(), form() and setForms() test to reach the spin box instead.
    for (std::size_t i = 0; i < std::size(forms::kDesignFormBoxes); ++i) {
        const forms::DesignFormBox& box = forms::kDesignFormBoxes[i];
        QWidget* field = nullptr;
        // The pulses box is found by comparing member pointers, not by position.
        if (box.text == &forms::DesignForm::pulses) {
            // A spin box: whole pulses within the engine's range only.
            pulses_ = new QSpinBox(this);
            const design::DesignInputRow& range = design::inputRow(design::DesignInput::Pulses);
            pulses_->setRange(static_cast<int>(range.lowest), static_cast<int>(range.highest));
            pulses_->setValue(std::stoi(start.*box.text));
            connect(pulses_, &QSpinBox::valueChanged, this, &DesignPanel::answer);
            field = pulses_;
        } else {
            boxes_[i] = new QLineEdit(QString::fromStdString(start.*box.text), this);
            connect(boxes_[i], &QLineEdit::textEdited, this, &DesignPanel::answer);
            field = boxes_[i];
        }
        field->setObjectName(text(box.name));
        // An empty label whose text retranslate() sets.
        inputs->addRow(new QLabel(this), field);
    }
    model_ = new QComboBox(this);
    model_->setObjectName(text(forms::kDesignModelName));
    // Its items are named by retranslate(), a model each and every model.
    for (std::size_t i = 0; i <= std::size(design::kModels); ++i) {
        model_->addItem(QString());
    }
    // Set before the signal is connected, so this emits no answer.
    model_->setCurrentIndex(start.modelIndex);
    modelLabel_ = new QLabel(this);
    inputs->addRow(modelLabel_, model_);
    connect(model_, &QComboBox::currentIndexChanged, this, &DesignPanel::answer);

    // The chain, compact below the design's boxes; blank boxes ask nothing.
    chain_ = new QFormLayout;
    cfar_ = new QComboBox(this);
    cfar_->setObjectName(QStringLiteral("DesignCfar"));
    for (std::size_t i = 0; i < std::size(kCfarChoices); ++i) {
        cfar_->addItem(QString());  // named by retranslate()
    }
    connect(cfar_, &QComboBox::currentIndexChanged, this, &DesignPanel::answer);
    chain_->addRow(new QLabel(this), cfar_);
    // Every chain box calls answer() on user edits only, since textEdited does not fire for
    // setText().
    const auto chainBox = [this](const char* name, const char* shown) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setPlaceholderText(QString::fromLatin1(shown));  // what blank means
        connect(box, &QLineEdit::textEdited, this, &DesignPanel::answer);
        return box;
    };
    cells_ = chainBox("DesignCfarCells", "16");
    rank_ = chainBox("DesignCfarRank", "");
    chain_->addRow(new QLabel(this), cells_);
    chain_->addRow(new QLabel(this), rank_);
    confirm_ = chainBox("DesignConfirm", "1");
    dwells_ = chainBox("DesignDwells", "1");
    // M, the slash and N share one widget so the pair takes a single form row and a single label.
    mOfN_ = new QWidget(this);
    auto* mOfN = new QHBoxLayout(mOfN_);
    mOfN->setContentsMargins(0, 0, 0, 0);
    mOfN->addWidget(confirm_);
    mOfN->addWidget(new QLabel(QStringLiteral("/"), mOfN_));
    mOfN->addWidget(dwells_);
    chain_->addRow(new QLabel(this), mOfN_);
    scans_ = chainBox("DesignScans", "1");
    chain_->addRow(new QLabel(this), scans_);

    hint_ = new QLabel(this);
    hint_->setWordWrap(true);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("DesignMessage"));
    message_->setWordWrap(true);
    // Filled and emptied only by answer().
    answers_ = new QFormLayout;
    // The inputs and the answers side by side: the tab's area is often
    // wide and low (under the sections).
    auto* left = new QVBoxLayout;
    left->addLayout(inputs);
    left->addLayout(chain_);
    left->addWidget(hint_);
    left->addWidget(message_);
    left->addStretch(1);
    // Every model as a table: a row a model, copied whole as tab-separated
    // lines for a spreadsheet.
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("DesignTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->setWordWrap(true);
    // Hidden until showTable() receives rows.
    table_->hide();
    copyTable_ = new QPushButton(this);
    copyTable_->setObjectName(QStringLiteral("DesignCopyTable"));
    copyTable_->hide();
    connect(copyTable_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(tableText_); });
    auto* right = new QVBoxLayout;
    right->addLayout(answers_);
    right->addWidget(table_, 1);
    right->addWidget(copyTable_, 0, Qt::AlignLeft);
    right->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(left);
    row->addSpacing(12);
    row->addLayout(right);
    // Names everything and, through answer(), shows the first answers.
    retranslate();
}

// The same language returns early, so answers are not recomputed.
void DesignPanel::setLanguage(text::Language language) {
    if (language == language_) {
        return;
    }
    language_ = language;
    retranslate();
}

// The words of the inputs, then the answers asked again in the language.
void DesignPanel::retranslate() {
    for (std::size_t i = 0; i < std::size(forms::kDesignFormBoxes); ++i) {
        QWidget* field = boxes_[i] != nullptr ? static_cast<QWidget*>(boxes_[i]) : pulses_;
        const QString label = words(forms::kDesignFormBoxes[i].label, language_);
        field->setAccessibleName(label);
        if (auto* name = qobject_cast<QLabel*>(inputs_->labelForField(field))) {
            name->setText(label);
        }
    }
    modelLabel_->setText(words(layout::kDesignModel, language_));
    model_->setAccessibleName(words(layout::kDesignModel, language_));
    for (std::size_t i = 0; i < std::size(design::kModels); ++i) {
        model_->setItemText(static_cast<int>(i),
                            text(design::modelTitle(design::kModels[i], language_)));
    }
    // The last item, past the models, is the all-models choice.
    model_->setItemText(static_cast<int>(std::size(design::kModels)),
                        words(layout::kDesignAllModels, language_));
    for (std::size_t i = 0; i < std::size(kCfarChoices); ++i) {
        cfar_->setItemText(static_cast<int>(i), words(kCfarChoices[i], language_));
    }
    nameRow(chain_, cfar_, words(text::TextId::ChainCfar, language_));
    nameRow(chain_, cells_, words(text::TextId::WindowChainCells, language_));
    nameRow(chain_, rank_, words(text::TextId::WindowChainRank, language_));
    nameRow(chain_, mOfN_, words(text::TextId::ChainMOfN, language_));
    // M and N stay as letters in every language.
    confirm_->setAccessibleName(QStringLiteral("M"));
    dwells_->setAccessibleName(QStringLiteral("N"));
    nameRow(chain_, scans_, words(text::TextId::ChainScans, language_));
    hint_->setText(words(layout::kDesignHint, language_));
    copyTable_->setText(words(layout::kCopyTable, language_));
    // Answers carry language-dependent text, so they are asked again.
    answer();
}

// rows[0] is the header and each later row a table row; visibility and tableText_ are set before
// the empty case returns.
void DesignPanel::showTable(const std::vector<std::vector<std::string>>& rows) {
    table_->setVisible(!rows.empty());
    copyTable_->setVisible(!rows.empty());
    tableText_ = QString::fromStdString(forms::tableText(rows));
    if (rows.empty()) {
        return;
    }
    // The header's size sets the column count; every data row must have at least that many cells,
    // since each one is read by index.
    const int columns = static_cast<int>(rows.front().size());
    table_->setColumnCount(columns);
    // The header is not a row: four rows give three table rows, at r - 1.
    table_->setRowCount(static_cast<int>(rows.size()) - 1);
    QStringList header;
    for (const std::string& name : rows.front()) {
        header << QString::fromStdString(name);
    }
    table_->setHorizontalHeaderLabels(header);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* cell = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
            // The first column, the row's name, aligns left; the numbers align right.
            cell->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(static_cast<int>(r) - 1, c, cell);
        }
    }
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->resizeRowsToContents();
}

// Reads back each answer row as "label = value"; a row whose label or field is not a QLabel is
// skipped.
QStringList DesignPanel::answerTexts() const {
    QStringList lines;
    for (int row = 0; row < answers_->rowCount(); ++row) {
        const auto* label =
            qobject_cast<QLabel*>(answers_->itemAt(row, QFormLayout::LabelRole)
                                      ? answers_->itemAt(row, QFormLayout::LabelRole)->widget()
                                      : nullptr);
        const auto* value =
            qobject_cast<QLabel*>(answers_->itemAt(row, QFormLayout::FieldRole)
                                      ? answers_->itemAt(row, QFormLayout::FieldRole)->widget()
                                      : nullptr);
        if (label != nullptr && value != nullptr) {
            lines << label->text() + QStringLiteral(" = ") + value->text();
        }
    }
    return lines;
}

QMenu* DesignPanel::menuFor(const design::AnswerLine& line, QWidget* parent) {
    return copyMenu(line.shown, line.exact, language_, this, parent);
}

// The spin box's value goes back as decimal text, so every box returns a string.
forms::DesignForm DesignPanel::form() const {
    forms::DesignForm typed;
    for (std::size_t i = 0; i < std::size(forms::kDesignFormBoxes); ++i) {
        typed.*forms::kDesignFormBoxes[i].text = boxes_[i] != nullptr
                                                     ? boxes_[i]->text().toStdString()
                                                     : std::to_string(pulses_->value());
    }
    typed.modelIndex = model_->currentIndex();
    return typed;
}

forms::ChainForm DesignPanel::chainForm() const {
    // The combo's index maps straight onto ChainCfarChoice because its items follow kCfarChoices'
    // order.
    return {static_cast<forms::ChainCfarChoice>(cfar_->currentIndex()),
            cells_->text().toStdString(),
            rank_->text().toStdString(),
            confirm_->text().toStdString(),
            dwells_->text().toStdString(),
            scans_->text().toStdString()};
}

void DesignPanel::setForms(const forms::DesignForm& design, const forms::ChainForm& chain) {
    // Only the spin box and the combos are blocked: setText() on the line edits does not emit
    // textEdited, so none of these changes calls answer() before the one at the end.
    const QSignalBlocker quietPulses(pulses_);
    const QSignalBlocker quietModel(model_);
    const QSignalBlocker quietCfar(cfar_);
    for (std::size_t i = 0; i < std::size(forms::kDesignFormBoxes); ++i) {
        const QString typed = QString::fromStdString(design.*forms::kDesignFormBoxes[i].text);
        if (boxes_[i] != nullptr) {
            boxes_[i]->setText(typed);
        } else {
            // A non-numeric text gives 0 here, and setValue() clamps any value to the spin box's
            // range.
            pulses_->setValue(typed.toInt());
        }
    }
    model_->setCurrentIndex(design.modelIndex);
    cfar_->setCurrentIndex(static_cast<int>(chain.cfar));
    cells_->setText(QString::fromStdString(chain.cells));
    rank_->setText(QString::fromStdString(chain.rank));
    confirm_->setText(QString::fromStdString(chain.confirm));
    dwells_->setText(QString::fromStdString(chain.dwells));
    scans_->setText(QString::fromStdString(chain.scans));
    answer();
}

void DesignPanel::answer() {
    // removeRow() deletes each row's widgets, so the previous answer labels and their menus'
    // connections go with them.
    while (answers_->rowCount() > 0) {
        answers_->removeRow(0);
    }
    const forms::ChainForm chain = chainForm();
    // Cells apply to any CFAR; the rank only to the ordered-statistic kind.
    const bool withCfar = chain.cfar != forms::ChainCfarChoice::None;
    cells_->setEnabled(withCfar);
    rank_->setEnabled(chain.cfar == forms::ChainCfarChoice::OrderedStatistic);
    // Nothing of the chain asked: the design's answer, as it always was.
    const forms::DesignFormAnswer shown = forms::chainAsked(chain)
                                              ? forms::answerChainForm(form(), chain, language_)
                                              : forms::answerDesignForm(form(), language_);
    // The both-given message wins; otherwise the refusal text replaces the message, and an empty
    // refusal clears it.
    message_->setText(shown.bothGiven ? words(layout::kDesignEitherBox, language_)
                                      : QString::fromStdString(shown.refusal));
    showTable(shown.table);
    // With a table shown, no answer rows are added; the table holds them all.
    for (const design::AnswerLine& line :
         shown.table.empty() ? shown.lines : std::vector<design::AnswerLine>{}) {
        auto* value = new QLabel(QString::fromStdString(line.shown), this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->setFocusPolicy(Qt::StrongFocus);
        value->setAccessibleName(QString::fromStdString(line.label));
        value->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(value, &QWidget::customContextMenuRequested, this,
                [this, line, value](const QPoint& at) {
                    QMenu* menu = menuFor(line, value);
                    // Each right-click builds a fresh menu, deleted when it closes.
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    menu->popup(value->mapToGlobal(at));
                });
        answers_->addRow(QString::fromStdString(line.label), value);
    }
    // Stored before the signal, so a listener that calls chartRequest() gets the new request.
    chartRequest_ = shown.chart;
    emit designChanged();
}

}  // namespace roccalc::window
