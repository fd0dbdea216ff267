#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "chart/chart_data.h"
#include "detection/calculator.h"
#include "forms/range_form.h"
#include "text/catalogue.h"

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace roccalc::window {

class DesignPanel;

// The "Portata" tab's form: a radar or a sonar, its boxes as typed, the
// radar's loss budget as lines to add and remove, and the answer's lines (each
// copyable, as shown or every digit) or the refusal in words. The required
// S/N or DT is typed, or taken from the design tab or from the calculator's
// section 3. It asks the range engine on every edit; chart() is the chart
// chosen of the two against the range.
class RangePanel : public QWidget {
    Q_OBJECT

  public:
    RangePanel(text::Language language, QWidget* parent);

    // Every word again in `language`; the inputs stay as typed.
    void setLanguage(text::Language language);
    // Where the two actions read: the calculator the window drives (none
    // before its first click) and the design tab.
    void setCalculator(const Calculator* calculator) { calculator_ = calculator; }
    void setDesign(const DesignPanel* design) { design_ = design; }

    bool sonarShown() const;
    // The forms as the boxes hold them now.
    forms::RadarForm radarForm() const;
    forms::SonarForm sonarForm() const;
    // Every box, list and source as a kept session has them, the radar or
    // the sonar shown; answered once.
    void setForms(const forms::RadarForm& radar, const forms::SonarForm& sonar, bool sonarShown);
    // The answer's lines as shown ("label = value"), and their exact digits.
    QStringList answerTexts() const;
    std::vector<range::RangeLine> lines() const { return answer_.lines; }
    QString refusal() const;
    // The chart chosen by the switch under the answers.
    chart::ChartData chart() const;

    // The two actions of the buttons beside the required S/N (or DT).
    void takeFromCalculator();
    void takeFromDesign();

  signals:
    void rangeChanged();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct LossRow {
        QWidget* row;
        QLineEdit* name;
        QLineEdit* db;
        QToolButton* remove;
    };
    // A box, the field its label names (its row, for a required box with
    // its buttons), and the input whose words and unit the label says.
    struct Labelled {
        QLineEdit* box;
        QWidget* field;
        QFormLayout* form;
        range::RangeInput input;
    };

    QWidget* buildRadar();
    QWidget* buildSonar();
    QLineEdit* addBox(QFormLayout* form, const char* name, range::RangeInput input,
                      const std::string& start);
    QLineEdit* addRequired(QFormLayout* form, const char* name, range::RangeInput input,
                           const std::string& start, QPushButton* fromCalculator,
                           QPushButton* fromDesign);
    void edited();
    void addLoss(const forms::LossLine& line);
    void removeLoss(QWidget* row);
    void setRadar(const forms::RadarForm& radar);
    void setSonar(const forms::SonarForm& sonar);
    void nameLosses();
    void chooseKind();
    void showSonarRows();
    void retranslate();
    // The required box edited: typed again.
    void typedRequired();
    void answer();
    QString sourceNote() const;
    void showChartChoice();
    void fitAnswers();
    QMenu* menuFor(const range::RangeLine& line, QWidget* parent);

    std::vector<Labelled> labelled_;
    QFormLayout* radarInputs_ = nullptr;
    QFormLayout* sonarInputs_ = nullptr;
    QWidget* radarPage_ = nullptr;
    QWidget* sonarPage_ = nullptr;
    QPushButton* radarButton_ = nullptr;
    QPushButton* sonarButton_ = nullptr;
    QWidget* pages_ = nullptr;
    QScrollArea* inputsArea_ = nullptr;
    QScrollArea* answersArea_ = nullptr;
    QBoxLayout* body_ = nullptr;

    // Radar
    QLineEdit* frequency_ = nullptr;
    QLineEdit* power_ = nullptr;
    QLineEdit* pulseWidth_ = nullptr;
    QLineEdit* gain_ = nullptr;
    QLineEdit* rxGain_ = nullptr;
    QLineEdit* rcs_ = nullptr;
    QLineEdit* noiseTemperature_ = nullptr;
    QLineEdit* noiseFigure_ = nullptr;
    QLineEdit* antennaTemperature_ = nullptr;
    QLabel* lossesLabel_ = nullptr;
    QVBoxLayout* lossColumn_ = nullptr;
    std::vector<LossRow> losses_;
    QPushButton* addLoss_ = nullptr;
    QLineEdit* snr_ = nullptr;
    QPushButton* radarFromDesign_ = nullptr;
    QLineEdit* radarRange_ = nullptr;
    forms::RequiredFrom radarFrom_ = forms::RequiredFrom::Typed;
    forms::DesignRequirement radarDesign_;

    // Sonar
    QComboBox* mode_ = nullptr;
    QLineEdit* sourceLevel_ = nullptr;
    QLineEdit* noiseLevel_ = nullptr;
    QLineEdit* directivity_ = nullptr;
    QLineEdit* targetStrength_ = nullptr;
    QLineEdit* reverberation_ = nullptr;
    QLineEdit* sonarFrequency_ = nullptr;
    QComboBox* spreading_ = nullptr;
    QLineEdit* transition_ = nullptr;
    QComboBox* absorption_ = nullptr;
    QLineEdit* typedAbsorption_ = nullptr;
    QLineEdit* temperature_ = nullptr;
    QLineEdit* salinity_ = nullptr;
    QLineEdit* depth_ = nullptr;
    QLineEdit* ph_ = nullptr;
    QLineEdit* dt_ = nullptr;
    QPushButton* sonarFromCalculator_ = nullptr;
    QPushButton* sonarFromDesign_ = nullptr;
    QLineEdit* sonarRange_ = nullptr;
    forms::RequiredFrom sonarFrom_ = forms::RequiredFrom::Typed;
    forms::DesignRequirement sonarDesign_;
    double calculatorFalseAlarmPercent_ = 1;
    double calculatorBandwidthTimesRc_ = 1;

    QLabel* radarNote_ = nullptr;
    QLabel* sonarNote_ = nullptr;
    // An action that could not be done, in words, until the next edit.
    std::optional<text::TextId> actionRefused_;
    QLabel* message_ = nullptr;
    QFormLayout* answers_ = nullptr;
    QButtonGroup* charts_ = nullptr;
    QPushButton* detectionChart_ = nullptr;
    QPushButton* levelChart_ = nullptr;
    bool detectionWanted_ = true;
    forms::RangeFormAnswer answer_;
    const Calculator* calculator_ = nullptr;
    const DesignPanel* design_ = nullptr;
    text::Language language_;
};

}  // namespace roccalc::window
