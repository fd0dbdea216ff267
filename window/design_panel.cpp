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
    falseAlarm_ = box("DesignFalseAlarm", layout::kDesignFalseAlarm, QStringLiteral("1e-4"));
    detection_ = box("DesignDetection", layout::kDesignDetection, QStringLiteral("90"));
    signalToNoise_ = box("DesignSignalToNoise", layout::kDesignSignalToNoise, QString());
    pulses_ = new QSpinBox(this);
    pulses_->setObjectName(QStringLiteral("DesignPulses"));
    pulses_->setAccessibleName(text(layout::kDesignPulses));
    pulses_->setRange(1, 10000);
    pulses_->setValue(10);
    inputs->addRow(text(layout::kDesignPulses), pulses_);
    connect(pulses_, &QSpinBox::valueChanged, this, &DesignPanel::answer);
    model_ = new QComboBox(this);
    model_->setObjectName(QStringLiteral("DesignModel"));
    model_->setAccessibleName(text(layout::kDesignModel));
    for (const design::Model model : design::kModels) {
        model_->addItem(text(design::modelTitle(model)));
    }
    model_->addItem(text(layout::kDesignAllModels));
    model_->setCurrentIndex(2);  // Swerling I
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
    message_->clear();
    chartRequest_ = {};
    const std::optional<double> pfa = design::readDesignNumber(falseAlarm_->text().toStdString());
    const std::string pdText = detection_->text().trimmed().toStdString();
    const std::string snrText = signalToNoise_->text().trimmed().toStdString();
    const int modelIndex = model_->currentIndex();
    const bool all = modelIndex >= static_cast<int>(std::size(design::kModels));
    std::vector<design::Model> models;
    if (all) {
        models.assign(std::begin(design::kModels), std::end(design::kModels));
    } else {
        models.push_back(design::kModels[std::max(0, modelIndex)]);
    }
    chartRequest_.models = models;
    chartRequest_.pulses = {pulses_->value()};
    chartRequest_.falseAlarmPercent = pfa.value_or(1);
    if (!pdText.empty() && !snrText.empty()) {
        message_->setText(text(layout::kDesignEitherBox));
        emit designChanged();
        return;
    }
    design::DesignRequest request;
    request.falseAlarmPercent = pfa.value_or(NAN);
    if (!pdText.empty()) {
        request.detectionPercent = design::readDesignNumber(pdText).value_or(NAN);
    } else if (!snrText.empty()) {
        request.snrDb = design::readDesignNumber(snrText).value_or(NAN);
    }
    request.pulses = pulses_->value();
    for (const design::Model model : models) {
        request.model = model;
        const design::DesignResult result = design::answerDesign(request);
        if (const auto* refusal = std::get_if<design::DesignRefusal>(&result)) {
            message_->setText(QString::fromStdString(refusal->italian));
            break;
        }
        const auto& found = std::get<design::DesignAnswer>(result);
        for (const design::AnswerLine& line :
             design::answerLines(found, request.snrDb.has_value(), design::Language::Italian)) {
            if (all && line.output == std::nullopt && line.label != "modello") {
                continue;  // p(FA) and N once would do; each model says its own
            }
            auto* value = new QLabel(QString::fromStdString(line.shown), this);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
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
        if (!all && found.snrDb && found.detectionPercent) {
            chartRequest_.operatingPoint =
                chart::Point{*found.snrDb, chart::probitOf(*found.detectionPercent)};
            chartRequest_.operatingDetectionPercent = found.detectionPercent;
            chartRequest_.operatingModel = found.model;
            chartRequest_.operatingPulses = found.pulses;
        }
    }
    emit designChanged();
}

}  // namespace roccalc::window
