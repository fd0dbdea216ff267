/*
 * Answers radar and sonar range questions in three steps. First, every input is checked against
 * its row's domain in a fixed order, so the first value outside is the one refused. Next, the
 * required S/N (radar) or DT (sonar) is taken as typed or asked of the design engine, and of the
 * chain when stages are asked. Last, the equations give the detection range and, at an asked
 * range, the S/N, the power or excess, and p(D). A refusal carries a catalogue reason, the
 * subject's label and two bound strings, which refusalWords puts into words.
 */
#include "range/range_query.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "design/design_query.h"
#include "design/required_snr.h"

namespace roccalc::range {
namespace {

using text::TextId;

// Non-finite values are refused along with the domain's limits; a power of 0 W reports "1e-09 W"
// and "1e+12 W" under the power's label.
std::optional<RangeRefusal> outside(RangeInput input, double value) {
    const RangeInputRow& row = inputRow(input);
    if (std::isfinite(value) && value >= row.lowest && value <= row.highest) {
        return std::nullopt;
    }
    return RangeRefusal{TextId::DesignRefusalRange, row.label, boundText(input, row.lowest),
                        boundText(input, row.highest)};
}

std::optional<RangeRefusal> firstOutside(
    std::initializer_list<std::pair<RangeInput, double>> values) {
    // Stops at the first value outside, so the list's order decides which value is reported.
    for (const auto& [input, value] : values) {
        if (auto refusal = outside(input, value)) {
            return refusal;
        }
    }
    return std::nullopt;
}

DesignLaw lawOf(const RequiredFromDesign& wanted) {
    return {wanted.falseAlarmPercent, static_cast<int>(wanted.pulses), wanted.model, wanted.chain};
}

// The chain's required S/N per pulse, once the design has judged the
// requirement; or why there is none.
std::variant<double, RangeRefusal> chainRequiredSnr(const RequiredFromDesign& wanted) {
    // A CFAR is accepted only after a square-law detector; any other model with a CFAR is refused
    // before the chain is asked.
    if (wanted.chain.cfar &&
        design::modelRow(wanted.model).detector != design::Detector::SquareLaw) {
        return RangeRefusal{TextId::ChainCoherent, TextId::RangeInputSnr, "", ""};
    }
    chain::ChainRequest request = chainRequestOf(lawOf(wanted));
    // Here p(D) is set and the S/N is not, so the chain answers backward with the S/N per pulse it
    // needs.
    request.detection = wanted.detectionPercent / 100;
    const chain::ChainAnswer answer = chain::answerChain(request);
    if (!answer.snrDb) {
        return RangeRefusal{TextId::ChainNoSnr, TextId::RangeInputSnr, "", ""};
    }
    return *answer.snrDb;
}

// The design engine's required S/N, or why there is none.
std::variant<double, RangeRefusal> requiredSnr(const RequiredFromDesign& wanted) {
    design::DesignRequest request;
    request.falseAlarmPercent = wanted.falseAlarmPercent;
    request.detectionPercent = wanted.detectionPercent;
    request.pulses = wanted.pulses;
    request.model = wanted.model;
    // The design engine judges the requirement even when a chain is asked, so its refusals come
    // first; its own S/N is used only when there is no chain.
    const design::DesignResult result = design::answerDesign(request);
    if (const auto* refusal = std::get_if<design::DesignRefusal>(&result)) {
        return RangeRefusal{refusal->reason, design::inputRow(refusal->input).label, refusal->low,
                            refusal->high};
    }
    if (wanted.chain.asked()) {
        return chainRequiredSnr(wanted);
    }
    const auto& answer = std::get<design::DesignAnswer>(result);
    if (!answer.snrDb) {
        // The one bound the design engine gives fills both bound slots.
        return RangeRefusal{*answer.snrMissing, TextId::RangeInputSnr, answer.snrBound,
                            answer.snrBound};
    }
    return *answer.snrDb;
}

}  // namespace

std::string refusalWords(const RangeRefusal& refusal, text::Language language) {
    // "bound" takes the high string, which for an S/N refusal equals the low one.
    return text::say(refusal.reason, language,
                     {{"input", std::string(text::say(refusal.subject, language))},
                      {"low", refusal.low},
                      {"high", refusal.high},
                      {"bound", refusal.high}});
}

RadarResult answerRadar(const RadarQuestion& question) {
    const RadarSystem& radar = question.radar;
    // Plain inputs are checked first, in this order, and the first one outside becomes the
    // refusal.
    if (auto refusal = firstOutside({{RangeInput::Frequency, radar.frequencyHz},
                                     {RangeInput::Power, radar.peakPowerW},
                                     {RangeInput::PulseWidth, radar.pulseWidthS},
                                     {RangeInput::Gain, radar.txGainDb},
                                     {RangeInput::RxGain, radar.rxGainDb},
                                     {RangeInput::Rcs, radar.rcsM2}})) {
        return *refusal;
    }
    // A typed Ts is checked alone; without one, the noise figure and antenna temperature it is
    // derived from are checked instead.
    if (auto refusal =
            radar.noiseTemperatureK
                ? outside(RangeInput::NoiseTemperature, *radar.noiseTemperatureK)
                : firstOutside({{RangeInput::NoiseFigure, radar.noiseFigureDb},
                                {RangeInput::AntennaTemperature, radar.antennaTemperatureK}})) {
        return *refusal;
    }
    // Ts from a noise figure of 0 dB and a cold antenna would be 0 K.
    if (auto refusal = outside(RangeInput::NoiseTemperature, systemTemperatureK(radar))) {
        return *refusal;
    }
    for (const Loss& loss : radar.losses) {
        if (auto refusal = outside(RangeInput::Loss, loss.db)) {
            return *refusal;
        }
    }
    if (question.atRangeM) {
        if (auto refusal = outside(RangeInput::Range, *question.atRangeM)) {
            return *refusal;
        }
    }
    RadarAnswer answer;
    answer.radar = radar;
    // A typed S/N takes precedence over a design requirement and sets no law; only the design
    // branch records a law for p(D).
    if (question.snrDb) {
        if (auto refusal = outside(RangeInput::SnrDb, *question.snrDb)) {
            return *refusal;
        }
        answer.requiredSnrDb = *question.snrDb;
    } else if (question.design) {
        const auto required = requiredSnr(*question.design);
        if (const auto* refusal = std::get_if<RangeRefusal>(&required)) {
            return *refusal;
        }
        answer.requiredSnrDb = std::get<double>(required);
        answer.law = lawOf(*question.design);
    }
    answer.systemTemperatureK = systemTemperatureK(radar);
    answer.lossDb = totalLossDb(radar);
    answer.rangeM = radarRangeM(radar, answer.requiredSnrDb);
    if (question.atRangeM) {
        answer.snrAtRangeDb = radarSnrDb(radar, *question.atRangeM);
        // The peak power that would reach the required S/N exactly at the asked range.
        answer.powerForRangeW = radarPowerW(radar, *question.atRangeM, answer.requiredSnrDb);
        answer.detectionAtRangePercent = detectionPercentAt(answer.law, *answer.snrAtRangeDb);
    }
    return answer;
}

namespace {

std::optional<RangeRefusal> checkSonar(const SonarQuestion& question) {
    const Sonar& sonar = question.sonar;
    if (auto refusal = firstOutside({{RangeInput::SourceLevel, sonar.sourceLevelDb},
                                     {RangeInput::NoiseLevel, sonar.noiseLevelDb},
                                     {RangeInput::Directivity, sonar.directivityDb},
                                     {RangeInput::TargetStrength, sonar.targetStrengthDb},
                                     {RangeInput::ReverberationLevel, sonar.reverberationLevelDb},
                                     {RangeInput::Frequency, question.frequencyHz}})) {
        return refusal;
    }
    // The transition range is read only under practical spreading.
    if (sonar.path.spreading == Spreading::Practical) {
        if (auto refusal = outside(RangeInput::TransitionRange, sonar.path.transitionRangeM)) {
            return refusal;
        }
    }
    if (question.absorption == AbsorptionModel::Typed) {
        if (auto refusal = outside(RangeInput::AbsorptionTyped, question.typedAbsorptionDbPerKm)) {
            return refusal;
        }
    }
    if (question.absorption == AbsorptionModel::FrancoisGarrison) {
        if (auto refusal = firstOutside({{RangeInput::Temperature, question.sea.temperatureC},
                                         {RangeInput::Salinity, question.sea.salinityPpt},
                                         {RangeInput::Depth, question.sea.depthM},
                                         {RangeInput::Ph, question.sea.ph}})) {
            return refusal;
        }
    }
    if (question.atRangeM) {
        if (auto refusal = outside(RangeInput::Range, *question.atRangeM)) {
            return refusal;
        }
        // Practical spreading needs the asked range at or beyond the transition: with a 1000 m
        // transition, a range of 500 m is refused, and the range is shown as the high bound.
        if (sonar.path.spreading == Spreading::Practical &&
            sonar.path.transitionRangeM > *question.atRangeM) {
            const RangeInputRow& row = inputRow(RangeInput::TransitionRange);
            return RangeRefusal{TextId::RangeRefusalTransition, row.label, "",
                                boundText(RangeInput::Range, *question.atRangeM)};
        }
    }
    if (question.dtDb) {
        // This is the last check, and its result is returned whether it is a refusal or none.
        return outside(RangeInput::DetectionThreshold, *question.dtDb);
    }
    return std::nullopt;
}

Absorption absorptionOf(const SonarQuestion& question) {
    switch (question.absorption) {
        case AbsorptionModel::Thorp:
            return thorpAbsorption(question.frequencyHz);
        case AbsorptionModel::FrancoisGarrison:
            return francoisGarrisonAbsorption(question.frequencyHz, question.sea);
        case AbsorptionModel::Typed:
            return {question.typedAbsorptionDbPerKm, true};
    }
    // A value outside the three models gives zero absorption, flagged as fitted.
    return {};
}

}  // namespace

SonarResult answerSonar(const SonarQuestion& question) {
    if (auto refusal = checkSonar(question)) {
        return *refusal;
    }
    SonarAnswer answer;
    answer.sonar = question.sonar;
    // The question's own law, such as a calculator law, is kept unless a design requirement
    // supplies DT; in that case the design's law replaces it.
    answer.law = question.law;
    // A typed DT wins; otherwise the design's required S/N becomes DT, so SE = 0 where p(D) is the
    // one asked.
    if (question.dtDb) {
        answer.sonar.detectionThresholdDb = *question.dtDb;
    } else if (question.design) {
        const auto required = requiredSnr(*question.design);
        if (const auto* refusal = std::get_if<RangeRefusal>(&required)) {
            return *refusal;
        }
        answer.sonar.detectionThresholdDb = std::get<double>(required);
        answer.law = lawOf(*question.design);
    }
    answer.absorption = absorptionOf(question);
    // The chosen model's absorption goes into the path before the detection range and transmission
    // losses are computed from that path.
    answer.sonar.path.absorptionDbPerKm = answer.absorption.dbPerKm;
    answer.figureOfMeritDb = figureOfMeritDb(answer.sonar);
    answer.detection = sonarDetectionRange(answer.sonar);
    if (answer.detection.rangeM) {
        answer.lossAtRangeDb = transmissionLossDb(answer.sonar.path, *answer.detection.rangeM);
    }
    if (question.atRangeM) {
        answer.snrAtRangeDb = sonarSnrDb(answer.sonar, *question.atRangeM);
        // The excess is the S/N at the asked range minus DT.
        answer.excessAtRangeDb = *answer.snrAtRangeDb - answer.sonar.detectionThresholdDb;
        answer.detectionAtRangePercent = detectionPercentAt(answer.law, *answer.snrAtRangeDb);
    }
    return answer;
}

}  // namespace roccalc::range
