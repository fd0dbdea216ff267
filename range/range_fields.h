#pragma once

#include <span>
#include <string>
#include <string_view>

#include "text/catalogue.h"

namespace roccalc::range {

// Each number a range question takes, and each it answers, described once:
// the key (the command line's --option and the batch's column, with '-'
// as '_' in JSON and Python), its words in the catalogue, its unit and
// the domain it is refused outside of.
enum class RangeInput {
    // radar
    Frequency,
    Power,
    PulseWidth,
    Gain,
    RxGain,
    Rcs,
    NoiseTemperature,
    NoiseFigure,
    AntennaTemperature,
    Loss,
    // sonar
    SourceLevel,
    NoiseLevel,
    Directivity,
    TargetStrength,
    ReverberationLevel,
    TransitionRange,
    AbsorptionTyped,
    Temperature,
    Salinity,
    Depth,
    Ph,
    DetectionThreshold,
    // both
    SnrDb,
    Range,
};

// The system an input belongs to: the other's refuses it.
enum class RangeSystem { Radar, Sonar, Both };

struct RangeInputRow {
    RangeInput input;
    std::string_view key;  // "pulse-width"
    text::TextId label;
    std::string_view unit;  // "s", "dB", "" …
    double lowest;
    double highest;
    RangeSystem system;
};

enum class RangeOutput {
    DetectionRange,
    SnrAtRange,
    SignalExcessAtRange,
    RequiredSnr,
    DetectionThreshold,
    PowerForRange,
    DetectionAtRange,
    FigureOfMerit,
    TransmissionLoss,
    Absorption,
    SystemTemperature,
    TotalLoss,
};

struct RangeOutputRow {
    RangeOutput output;
    std::string_view key;  // "range_m": JSON and the batch's column
    text::TextId label;
    std::string_view unit;
    int digits;  // shown to eyes; files carry every digit
};

std::span<const RangeInputRow> rangeInputs();
std::span<const RangeOutputRow> rangeOutputs();
const RangeInputRow& inputRow(RangeInput input);
const RangeOutputRow& outputRow(RangeOutput output);

// "from 1e-09 W to 1e+12 W": the domain in words for a refusal or the help.
std::string boundText(RangeInput input, double value);

// A value with its digits and unit for eyes ("41056.6 m").
std::string shownValue(RangeOutput output, double value);

}  // namespace roccalc::range
