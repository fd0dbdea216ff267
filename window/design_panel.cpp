#include "window/design_panel.h"

#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QVBoxLayout>
#include <string>

#include "layout/window_texts.h"

namespace roccalc::window {
namespace {

QString text(std::string_view words) {
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

}  // namespace

DesignPanel::DesignPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DesignPanel"));
    auto* inputs = new QFormLayout;
    auto box = [&](const char* name, std::string_view label, const QString& start) {
        auto* edit = new QLineEdit(start, this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(text(label));
        inputs->addRow(text(label), edit);
        connect(edit, &QLineEdit::textEdited, this, &DesignPanel::answer);
        return edit;
    };
    const chart::DesignForm start;
    falseAlarm_ = box("DesignFalseAlarm", layout::kDesignFalseAlarm,
                      QString::fromStdString(start.falseAlarm));
    detection_ =
        box("DesignDetection", layout::kDesignDetection, QString::fromStdString(start.detection));
    signalToNoise_ = box("DesignSignalToNoise", layout::kDesignSignalToNoise,
                         QString::fromStdString(start.signalToNoise));
    pulses_ = new QSpinBox(this);
    pulses_->setObjectName(QStringLiteral("DesignPulses"));
    pulses_->setAccessibleName(text(layout::kDesignPulses));
    const design::DesignInputRow& pulseRange = design::inputRow(design::DesignInput::Pulses);
    pulses_->setRange(static_cast<int>(pulseRange.lowest), static_cast<int>(pulseRange.highest));
    pulses_->setValue(std::stoi(start.pulses));
    inputs->addRow(text(layout::kDesignPulses), pulses_);
    connect(pulses_, &QSpinBox::valueChanged, this, &DesignPanel::answer);
    model_ = new QComboBox(this);
    model_->setObjectName(QStringLiteral("DesignModel"));
    model_->setAccessibleName(text(layout::kDesignModel));
    for (const design::Model model : design::kModels) {
        model_->addItem(text(design::modelTitle(model)));
    }
    model_->addItem(text(layout::kDesignAllModels));
    model_->setCurrentIndex(start.modelIndex);
    inputs->addRow(text(layout::kDesignModel), model_);
    connect(model_, &QComboBox::currentIndexChanged, this, &DesignPanel::answer);

    auto* hint = new QLabel(text(layout::kDesignHint), this);
    hint->setWordWrap(true);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("DesignMessage"));
    message_->setWordWrap(true);
    answers_ = new QFormLayout;
    // The inputs and the answers side by side: the tab's area is often
    // wide and low (under the sections).
    auto* left = new QVBoxLayout;
    left->addLayout(inputs);
    left->addWidget(hint);
    left->addWidget(message_);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(answers_);
    right->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(left);
    row->addSpacing(12);
    row->addLayout(right);
    answer();
}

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
    auto* menu = new QMenu(parent);
    const QString shown = QString::fromStdString(line.shown);
    const QString exact = QString::fromStdString(line.exact);
    menu->addAction(text(layout::kCopy), this,
                    [shown] { QGuiApplication::clipboard()->setText(shown); });
    QAction* copyExact = menu->addAction(text(layout::kCopyExactValue), this,
                                         [exact] { QGuiApplication::clipboard()->setText(exact); });
    copyExact->setEnabled(!exact.isEmpty());
    return menu;
}

void DesignPanel::answer() {
    while (answers_->rowCount() > 0) {
        answers_->removeRow(0);
    }
    chart::DesignForm form;
    form.falseAlarm = falseAlarm_->text().toStdString();
    form.detection = detection_->text().toStdString();
    form.signalToNoise = signalToNoise_->text().toStdString();
    form.pulses = std::to_string(pulses_->value());
    form.modelIndex = model_->currentIndex();
    const chart::DesignFormAnswer shown = chart::answerDesignForm(form, design::Language::Italian);
    message_->setText(shown.bothGiven ? text(layout::kDesignEitherBox)
                                      : QString::fromStdString(shown.refusal));
    for (const design::AnswerLine& line : shown.lines) {
        auto* value = new QLabel(QString::fromStdString(line.shown), this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        value->setFocusPolicy(Qt::StrongFocus);
        value->setAccessibleName(QString::fromStdString(line.label));
        value->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(value, &QWidget::customContextMenuRequested, this,
                [this, line, value](const QPoint& at) {
                    QMenu* menu = menuFor(line, value);
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    menu->popup(value->mapToGlobal(at));
                });
        answers_->addRow(QString::fromStdString(line.label), value);
    }
    chartRequest_ = shown.chart;
    emit designChanged();
}

}  // namespace roccalc::window
