/*
 * Pairs each range-engine input key with the member of RadarForm or SonarForm that holds its typed
 * text. Code that reads or writes a form by key can then walk one table instead of naming each
 * box.
 */
#pragma once

#include <string>

#include "forms/range_form.h"
#include "range/range_fields.h"

namespace roccalc::forms {

// The "Portata" forms' boxes as the range engine names their inputs: one
// list for whoever reads or writes a form by its inputs' keys (a kept
// session, a report).
template <typename Form>
struct RangeFormText {
    range::RangeInput input;
    // Pointer to member: form.*text reaches this box's string in any instance of Form.
    std::string Form::*text;
};

// Eleven radar boxes; the loss lines and the design requirement are not plain strings, so they
// have no entry here.
inline constexpr RangeFormText<RadarForm> kRadarTexts[] = {
    {range::RangeInput::Frequency, &RadarForm::frequency},
    {range::RangeInput::Power, &RadarForm::power},
    {range::RangeInput::PulseWidth, &RadarForm::pulseWidth},
    {range::RangeInput::Gain, &RadarForm::gain},
    {range::RangeInput::RxGain, &RadarForm::rxGain},
    {range::RangeInput::Rcs, &RadarForm::rcs},
    {range::RangeInput::NoiseTemperature, &RadarForm::noiseTemperature},
    {range::RangeInput::NoiseFigure, &RadarForm::noiseFigure},
    {range::RangeInput::AntennaTemperature, &RadarForm::antennaTemperature},
    {range::RangeInput::SnrDb, &RadarForm::snrDb},
    {range::RangeInput::Range, &RadarForm::range},
};

// Frequency and Range appear in both tables; a key is unique only within one form's table.
inline constexpr RangeFormText<SonarForm> kSonarTexts[] = {
    {range::RangeInput::SourceLevel, &SonarForm::sourceLevel},
    {range::RangeInput::NoiseLevel, &SonarForm::noiseLevel},
    {range::RangeInput::Directivity, &SonarForm::directivity},
    {range::RangeInput::TargetStrength, &SonarForm::targetStrength},
    {range::RangeInput::ReverberationLevel, &SonarForm::reverberationLevel},
    {range::RangeInput::Frequency, &SonarForm::frequency},
    {range::RangeInput::TransitionRange, &SonarForm::transitionRange},
    {range::RangeInput::AbsorptionTyped, &SonarForm::typedAbsorption},
    {range::RangeInput::Temperature, &SonarForm::temperature},
    {range::RangeInput::Salinity, &SonarForm::salinity},
    {range::RangeInput::Depth, &SonarForm::depth},
    {range::RangeInput::Ph, &SonarForm::ph},
    {range::RangeInput::DetectionThreshold, &SonarForm::dt},
    {range::RangeInput::Range, &SonarForm::range},
};

}  // namespace roccalc::forms
