#pragma once

#include <optional>
#include <string>
#include <variant>

#include "design/model.h"
#include "range/absorption.h"
#include "range/detection_law.h"
#include "range/radar_equation.h"
#include "range/range_fields.h"
#include "range/sonar_equation.h"
#include "text/catalogue.h"

namespace roccalc::range {

// An input outside its domain (or a required S/N the design engine cannot
// give), with the bounds it broke; refusalWords says it.
struct RangeRefusal {
    text::TextId reason;
    text::TextId subject;  // the input, as its label
    std::string low;
    std::string high;
};
std::string refusalWords(const RangeRefusal& refusal, text::Language language);

// The S/N (radar) or DT (sonar) the design engine requires for p(D) at
// p(FA) (both in percent, as the design command takes them) with N pulses.
// Through the detection chain where one is asked: "from the design" is the
// design's whole chain, as the design tab and `design` answer it.
struct RequiredFromDesign {
    double falseAlarmPercent = 1e-4;
    double detectionPercent = 90;
    double pulses = 1;
    design::Model model = design::Model::Swerling0;
    ChainStages chain = {};
};

struct RadarQuestion {
    RadarSystem radar;
    std::optional<double> snrDb;  // typed; else from `design`
    std::optional<RequiredFromDesign> design;
    std::optional<double> atRangeM;
};

struct RadarAnswer {
    RadarSystem radar;
    double requiredSnrDb = 0;
    double rangeM = 0;  // the detection range: where the required S/N is reached
    double systemTemperatureK = 0;
    double lossDb = 0;
    std::optional<double> snrAtRangeDb;
    std::optional<double> powerForRangeW;
    std::optional<double> detectionAtRangePercent;  // with the design engine's law
    DetectionLaw law;
};

enum class AbsorptionModel { Thorp, FrancoisGarrison, Typed };

struct SonarQuestion {
    Sonar sonar;  // its path's absorption is filled in from `absorption`
    AbsorptionModel absorption = AbsorptionModel::Thorp;
    double typedAbsorptionDbPerKm = 0;
    SeaWater sea;
    double frequencyHz = 10000;
    bool transitionGiven = false;              // practical spreading needs r₀
    std::optional<double> dtDb;                // typed, or the calculator's S/N
    DetectionLaw law;                          // the theory behind a calculator DT
    std::optional<RequiredFromDesign> design;  // else DT from the design engine
    std::optional<double> atRangeM;
};

struct SonarAnswer {
    Sonar sonar;  // as solved: DT and α in place
    Absorption absorption;
    SonarRange detection;
    double figureOfMeritDb = 0;
    std::optional<double> lossAtRangeDb;  // TL at the detection range
    std::optional<double> snrAtRangeDb;
    std::optional<double> excessAtRangeDb;
    std::optional<double> detectionAtRangePercent;
    DetectionLaw law;
};

using RadarResult = std::variant<RadarAnswer, RangeRefusal>;
using SonarResult = std::variant<SonarAnswer, RangeRefusal>;

// Each input checked against its domain in the order a user fixes them,
// then answered. Never NaN or inf in an answer.
RadarResult answerRadar(const RadarQuestion& question);
SonarResult answerSonar(const SonarQuestion& question);

}  // namespace roccalc::range
