#pragma once

#include <string>
#include <vector>

#include "chart/range_chart.h"
#include "forms/chain_form.h"
#include "range/range_query.h"
#include "range/range_text.h"

namespace roccalc::forms {

// The "Portata" tab's forms as the window and the page hold them: every box
// as typed. A blank optional box is not given; a blank required one is
// refused as not a number.

// One line of the radar's loss budget, as the user names it.
struct LossLine {
    std::string name;
    std::string db;
};

// Where the required S/N (radar) or DT (sonar) comes from.
enum class RequiredFrom { Typed, Design, Calculator };

// The design engine's question, as the design tab holds it (p(FA) and p(D)
// in percent; a model index into design::kModels).
struct DesignRequirement {
    std::string falseAlarm = "1e-4";
    std::string detection = "90";
    std::string pulses = "10";
    int modelIndex = 2;    // Swerling I
    ChainForm chain = {};  // none asked: the ideal detector
};

// What "from the design" takes: the design tab's question as it stands,
// its whole chain included.
DesignRequirement requirementFromDesign(const DesignForm& design, const ChainForm& chain);

// The chain a requirement goes through, in words ("through the chain: CFAR
// CA (cell averaging), reference cells 16; M of N 2/3; scans 2"); empty
// when none. Every door's note on a required S/N from the design ends so.
std::string chainWords(const ChainForm& chain, text::Language language);

struct RadarForm {
    std::string frequency = "10e9";
    std::string power = "1e6";
    std::string pulseWidth = "10e-6";
    std::string gain = "20";
    std::string rxGain;  // blank: the transmit gain
    std::string rcs = "1";
    std::string noiseTemperature = "290";  // blank: from the noise figure
    std::string noiseFigure;
    std::string antennaTemperature = "290";
    std::vector<LossLine> losses;
    RequiredFrom requiredFrom = RequiredFrom::Typed;
    std::string snrDb = "13";
    DesignRequirement design;
    std::string range;  // blank: no figures at a range
};

enum class SonarModeChoice { Passive, Active };

struct SonarForm {
    SonarModeChoice mode = SonarModeChoice::Passive;
    std::string sourceLevel = "140";
    std::string noiseLevel = "60";
    std::string directivity = "20";
    std::string targetStrength = "15";  // active
    std::string reverberationLevel;     // active; given: reverberation limits
    std::string frequency = "10000";
    range::Spreading spreading = range::Spreading::Practical;
    std::string transitionRange = "1000";
    range::AbsorptionModel absorption = range::AbsorptionModel::Thorp;
    std::string typedAbsorption = "1";
    std::string temperature = "10";
    std::string salinity = "35";
    std::string depth = "100";
    std::string ph = "8";
    RequiredFrom dtFrom = RequiredFrom::Typed;
    std::string dt = "10";
    DesignRequirement design;
    // DT taken from the calculator: its S/N then, and the p(FA) in percent
    // and B·RC it was computed for (the law of p(D) along the range).
    double calculatorFalseAlarmPercent = 1;
    double calculatorBandwidthTimesRc = 1;
    std::string range;
};

// What the tab shows: the answer's lines, or the refusal in words; and the
// two charts (p(D), and S/N or SE, against the range).
struct RangeFormAnswer {
    std::string refusal;
    std::vector<range::RangeLine> lines;
    chart::RangeChartRequest detectionChart;
    chart::RangeChartRequest levelChart;
};

RangeFormAnswer answerRadarForm(const RadarForm& form, text::Language language);
RangeFormAnswer answerSonarForm(const SonarForm& form, text::Language language);

}  // namespace roccalc::forms
