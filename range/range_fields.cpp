/*
 * Describes each range input and output once, in two constant tables. Each row pairs an enum value
 * with its key, catalogue label and unit, plus an input's domain and system or an output's digits.
 * Input rows put the range's low end at kNearestM and take the S/N's domain from the design
 * engine. Lookups scan the tables by enum. boundText writes a domain bound for a refusal and
 * shownValue writes an output for display, both through pointNumber so the decimal mark is always
 * a point.
 */
#include "range/range_fields.h"

#include <cmath>
#include <cstdio>

#include "design/required_snr.h"
#include "range/sonar_equation.h"

namespace roccalc::range {
namespace {

using text::TextId;

// clang-format off
constexpr RangeInputRow kInputs[] = {
    {RangeInput::Frequency,          "frequency",           TextId::RangeInputFrequency,          "Hz",     1,      1e12, RangeSystem::Both},
    {RangeInput::Power,              "power",               TextId::RangeInputPower,              "W",      1e-9,   1e12, RangeSystem::Radar},
    {RangeInput::PulseWidth,         "pulse-width",         TextId::RangeInputPulseWidth,         "s",      1e-12,  10, RangeSystem::Radar},
    {RangeInput::Gain,               "gain",                TextId::RangeInputGain,               "dB",     -50,    100, RangeSystem::Radar},
    {RangeInput::RxGain,             "rx-gain",             TextId::RangeInputRxGain,             "dB",     -50,    100, RangeSystem::Radar},
    {RangeInput::Rcs,                "rcs",                 TextId::RangeInputRcs,                "m²",     1e-9,   1e9, RangeSystem::Radar},
    {RangeInput::NoiseTemperature,   "noise-temp",          TextId::RangeInputNoiseTemperature,   "K",      1e-3,   1e7, RangeSystem::Radar},
    {RangeInput::NoiseFigure,        "noise-figure",        TextId::RangeInputNoiseFigure,        "dB",     0,      50, RangeSystem::Radar},
    {RangeInput::AntennaTemperature, "antenna-temp",        TextId::RangeInputAntennaTemperature, "K",      0,      1e7, RangeSystem::Radar},
    {RangeInput::Loss,               "loss",                TextId::RangeInputLoss,               "dB",     -100,   100, RangeSystem::Radar},
    {RangeInput::SourceLevel,        "source-level",        TextId::RangeInputSourceLevel,        "dB",     -100,   400, RangeSystem::Sonar},
    {RangeInput::NoiseLevel,         "noise-level",         TextId::RangeInputNoiseLevel,         "dB",     -100,   400, RangeSystem::Sonar},
    {RangeInput::Directivity,        "directivity",         TextId::RangeInputDirectivity,        "dB",     -100,   100, RangeSystem::Sonar},
    {RangeInput::TargetStrength,     "target-strength",     TextId::RangeInputTargetStrength,     "dB",     -100,   100, RangeSystem::Sonar},
    {RangeInput::ReverberationLevel, "reverberation-level", TextId::RangeInputReverberationLevel, "dB",     -100,   400, RangeSystem::Sonar},
    {RangeInput::TransitionRange,    "transition-range",    TextId::RangeInputTransitionRange,    "m",      kNearestM, kFarthestM, RangeSystem::Sonar},
    {RangeInput::AbsorptionTyped,    "absorption",          TextId::RangeInputAbsorption,         "dB/km",  0,      1e4, RangeSystem::Sonar},
    {RangeInput::Temperature,        "temperature",         TextId::RangeInputTemperature,        "°C",     -5,     40, RangeSystem::Sonar},
    {RangeInput::Salinity,           "salinity",            TextId::RangeInputSalinity,           "ppt",    0,      45, RangeSystem::Sonar},
    {RangeInput::Depth,              "depth",               TextId::RangeInputDepth,              "m",      0,      12000, RangeSystem::Sonar},
    {RangeInput::Ph,                 "ph",                  TextId::RangeInputPh,                 "",       6,      9, RangeSystem::Sonar},
    {RangeInput::DetectionThreshold, "dt",                  TextId::RangeInputDetectionThreshold, "dB",     -100,   100, RangeSystem::Sonar},
    {RangeInput::SnrDb,              "snr-db",              TextId::RangeInputSnr,                "dB",     design::kLowestSnrDb, design::kHighestSnrDb, RangeSystem::Radar},
    {RangeInput::Range,              "range",               TextId::RangeInputRange,              "m",      kNearestM, 1e9, RangeSystem::Both},
};

// An output's digits count decimals after the point, or after the mantissa's point once the value
// is shown in exponent form. The detection threshold output reuses the DT input's label.
constexpr RangeOutputRow kOutputs[] = {
    {RangeOutput::DetectionRange,      "range_m",              TextId::RangeOutputDetectionRange,   "m",     1},
    {RangeOutput::SnrAtRange,          "snr_at_range_db",               TextId::RangeOutputSnrAtRange,       "dB",    4},
    {RangeOutput::SignalExcessAtRange, "se_db",                TextId::RangeOutputExcessAtRange,    "dB",    4},
    {RangeOutput::RequiredSnr,         "required_snr_db",      TextId::RangeOutputRequiredSnr,      "dB",    4},
    {RangeOutput::DetectionThreshold,  "dt_db",                TextId::RangeInputDetectionThreshold,"dB",    4},
    {RangeOutput::PowerForRange,       "power_w",              TextId::RangeOutputPowerForRange,    "W",     1},
    {RangeOutput::DetectionAtRange,    "pd",                   TextId::RangeOutputDetectionAtRange, "%",     6},
    {RangeOutput::FigureOfMerit,       "fom_db",               TextId::RangeOutputFigureOfMerit,    "dB",    4},
    {RangeOutput::TransmissionLoss,    "tl_db",                TextId::RangeOutputTransmissionLoss, "dB",    4},
    {RangeOutput::Absorption,          "absorption_db_per_km", TextId::RangeOutputAbsorption,       "dB/km", 4},
    {RangeOutput::SystemTemperature,   "system_temperature_k", TextId::RangeOutputSystemTemperature,"K",     2},
    {RangeOutput::TotalLoss,           "loss_db",              TextId::RangeOutputTotalLoss,        "dB",    4},
};
// clang-format on

template <typename Row, std::size_t N, typename Key>
const Row& rowOf(const Row (&table)[N], Key Row::*field, Key key) {
    // A linear scan compares the member named by the pointer `field`; the tables hold 24 and 12
    // rows.
    for (const Row& row : table) {
        if (row.*field == key) {
            return row;
        }
    }
    // A key found in no row yields the table's first row instead of failing.
    return table[0];
}

std::string withUnit(std::string number, std::string_view unit) {
    // pH has an empty unit, so its bound reads "6" with no trailing space.
    if (!unit.empty()) {
        number += ' ';
        number += unit;
    }
    return number;
}

// Digits with a point whatever the locale.
std::string pointNumber(const char* format, int digits, double value) {
    // 64 bytes hold every string these formats produce here: %.*f is used only below 1e9 in
    // magnitude, so it gives at most ten integer digits, a sign and the row's digits.
    char text[64];
    std::snprintf(text, sizeof text, format, digits, value);
    std::string shown = text;
    // printf writes the current C locale's decimal mark, which is a comma in some locales; none of
    // these formats groups digits, so any comma is that mark.
    for (char& c : shown) {
        c = c == ',' ? '.' : c;
    }
    return shown;
}

}  // namespace

// These spans cover the static tables and stay valid for the whole run of the program.
std::span<const RangeInputRow> rangeInputs() {
    return kInputs;
}
std::span<const RangeOutputRow> rangeOutputs() {
    return kOutputs;
}
const RangeInputRow& inputRow(RangeInput input) {
    return rowOf(kInputs, &RangeInputRow::input, input);
}
const RangeOutputRow& outputRow(RangeOutput output) {
    return rowOf(kOutputs, &RangeOutputRow::output, output);
}

std::string boundText(RangeInput input, double value) {
    // Prints ten significant digits in %g form, so the power's lowest bound, 1e-9, reads "1e-09 W"
    // and its highest reads "1e+12 W".
    return withUnit(pointNumber("%.*g", 10, value), inputRow(input).unit);
}

std::string shownValue(RangeOutput output, double value) {
    const RangeOutputRow& row = outputRow(output);
    // From 1e9 up, the value switches to exponent form: a power of 2.5e10 W at one digit reads
    // "2.5e+10 W", while 41056.6 m stays in fixed form.
    std::string shown = pointNumber(std::abs(value) >= 1e9 ? "%.*e" : "%.*f", row.digits, value);
    // A string made only of '-', '0' and '.' is a value that rounded to zero, such as −0.00001 at
    // four digits.
    if (shown.find_first_not_of("-0.") == std::string::npos) {
        shown.erase(0, shown[0] == '-' ? 1 : 0);  // no "-0.0000"
    }
    return withUnit(shown, row.unit);
}

}  // namespace roccalc::range
