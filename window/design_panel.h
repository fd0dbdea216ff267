#pragma once

#include <QWidget>
#include <array>
#include <iterator>
#include <vector>

#include "chart/design_chart.h"
#include "design/design_text.h"
#include "forms/chain_form.h"
#include "forms/design_form.h"
#include "text/catalogue.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace roccalc::window {

// The "Progetto" tab's form: the design's inputs (p(FA) %, p(D) % or S/N
// dB, pulses N, model) and its answers in the window's language, each
// answer copyable (its digits as shown, or every digit). It asks the design
// engine and shows what it says; the chart of the design is built from
// chartRequest().
class DesignPanel : public QWidget {
    Q_OBJECT

  public:
    DesignPanel(text::Language language, QWidget* parent);

    // Every word again in `language`; the inputs stay as typed.
    void setLanguage(text::Language language);

    // The chart of the design now asked: every model or the one chosen.
    chart::DesignChartRequest chartRequest() const { return chartRequest_; }
    // The answers as shown, one line each, for tests and for a copy of all.
    QStringList answerTexts() const;
    // With every model: the table as tab-separated lines; empty otherwise.
    QString tableText() const { return tableText_; }
    // The boxes as typed and the model chosen, for the range tab to copy.
    forms::DesignForm form() const;
    // The detection chain's boxes as typed, below the design's.
    forms::ChainForm chainForm() const;
    // The boxes, the model and the chain as a kept session has them (its
    // pulses checked to fit the spin box), answered once.
    void setForms(const forms::DesignForm& design, const forms::ChainForm& chain);

  signals:
    void designChanged();

  private:
    void answer();
    void retranslate();
    void showTable(const std::vector<std::vector<std::string>>& rows);
    QMenu* menuFor(const design::AnswerLine& line, QWidget* parent);

    // A line edit for each of the form's boxes but the pulses' spin box.
    std::array<QLineEdit*, std::size(forms::kDesignFormBoxes)> boxes_{};
    QSpinBox* pulses_ = nullptr;
    QComboBox* model_ = nullptr;
    QFormLayout* inputs_ = nullptr;
    QLabel* modelLabel_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* message_ = nullptr;
    // The chain: a CFAR (kind, cells, OS rank), M of N dwells, scans.
    QFormLayout* chain_ = nullptr;
    QComboBox* cfar_ = nullptr;
    QLineEdit* cells_ = nullptr;
    QLineEdit* rank_ = nullptr;
    QLineEdit* confirm_ = nullptr;
    QLineEdit* dwells_ = nullptr;
    QLineEdit* scans_ = nullptr;
    QWidget* mOfN_ = nullptr;
    QFormLayout* answers_ = nullptr;
    QTableWidget* table_ = nullptr;  // every model: a row each
    QPushButton* copyTable_ = nullptr;
    QString tableText_;
    chart::DesignChartRequest chartRequest_;
    text::Language language_;
};

}  // namespace roccalc::window
