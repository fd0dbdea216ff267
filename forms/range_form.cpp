/*
 * Reads the radar and sonar range forms into range-engine questions and turns the engine's answer
 * into text lines and two charts. A Reader keeps only the first refusal (a comma, two conflicting
 * boxes, a chain problem) while every box still gets read; blank or unreadable numbers become NaN
 * for the engine to refuse. Each answer function reads its boxes and returns the Reader's refusal
 * if there is one, else the engine's refusal, else the charted answer. requirementFromDesign and
 * chainWords carry the design tab's requirement into the range forms and describe it.
 */
#include "forms/range_form.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "design/design_text.h"
#include "numerics/point_number.h"
#include "range/range_curve.h"

namespace roccalc::forms {
namespace {

using range::RangeInput;

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// Reads the boxes; the first with a comma is said, never guessed at.
class Reader {
  public:
    explicit Reader(text::Language language) : language_(language) {}

    // A required box: unreadable or blank text goes to the engine as NaN,
    // which it refuses in words with the box's domain.
    double number(const std::string& typed, RangeInput input) {
        return optional(typed, input).value_or(NAN);
    }
    std::optional<double> optional(const std::string& typed, RangeInput input) {
        if (blank(typed)) {
            return std::nullopt;
        }
        // Only the first comma found sets the refusal; the box still yields a number or NaN, so
        // reading carries on and later boxes cannot overwrite it.
        if (numerics::hasComma(typed) && refusal_.empty()) {
            // Appended, not chained with +: GCC 12 warns falsely on the chain.
            refusal_ = text::say(range::inputRow(input).label, language_);
            refusal_ += ": ";
            refusal_ += design::commaWords(language_);
        }
        // Text that holds a comma or cannot be parsed gives NaN rather than an empty optional, so
        // a typed optional box still counts as given.
        return numerics::readPointNumber(typed).value_or(NAN);
    }
    // Two boxes that say the same thing in two ways: a pre-filled one must
    // never win in silence over one the user typed.
    void eitherOr(const std::string& first, RangeInput firstInput, const std::string& second,
                  RangeInput secondInput) {
        // Only a conflict is refused; with one box or neither typed, the caller's defaults decide.
        if (!blank(first) && !blank(second)) {
            refuse(text::say(
                text::TextId::RangeEitherOr, language_,
                {{"first", std::string(text::say(range::inputRow(firstInput).label, language_))},
                 {"second",
                  std::string(text::say(range::inputRow(secondInput).label, language_))}}));
        }
    }
    void refuse(std::string words) {
        if (refusal_.empty()) {
            refusal_ = std::move(words);
        }
    }
    const std::string& refusal() const { return refusal_; }
    text::Language language() const { return language_; }

  private:
    text::Language language_;
    std::string refusal_;
};

// The design's question, through its chain: the chain's own refusals are
// the form's, in its words.
range::RequiredFromDesign requirementOf(const DesignRequirement& typed, Reader& read) {
    range::RequiredFromDesign wanted;
    // These boxes are read without the Reader, so no comma check applies to them; unreadable text
    // goes on as NaN.
    wanted.falseAlarmPercent = numerics::readPointNumber(typed.falseAlarm).value_or(NAN);
    wanted.detectionPercent = numerics::readPointNumber(typed.detection).value_or(NAN);
    wanted.pulses = numerics::readPointNumber(typed.pulses).value_or(NAN);
    const int count = static_cast<int>(std::size(design::kModels));
    // An out-of-range index clamps to a real model; unlike the design form, there is no
    // every-model choice here.
    wanted.model = design::kModels[std::clamp(typed.modelIndex, 0, count - 1)];
    if (chainAsked(typed.chain)) {
        chain::ChainRequest request;
        request.model = wanted.model;
        // The chain is read against the requirement's model, and its refusal joins the Reader's
        // under first-wins; the stages are still taken from the request.
        if (auto problem = readChainForm(typed.chain, request, read.language())) {
            read.refuse(std::move(*problem));
        }
        wanted.chain = range::stagesOf(request);
    }
    return wanted;
}

RangeFormAnswer charted(std::vector<range::RangePoint> points, std::optional<double> rangeM,
                        bool sonar, double requiredDb, text::Language language) {
    RangeFormAnswer shown;
    // Both charts share the same points, range and required level; the first copies the points and
    // the second moves them, so these two assignments must stay in this order.
    shown.detectionChart = {
        chart::RangeChartRequest::Kind::Detection, points, rangeM, sonar, requiredDb, language};
    shown.levelChart = {chart::RangeChartRequest::Kind::Level,
                        std::move(points),
                        rangeM,
                        sonar,
                        requiredDb,
                        language};
    return shown;
}

}  // namespace

RangeFormAnswer answerRadarForm(const RadarForm& form, text::Language language) {
    Reader read(language);
    range::RadarQuestion question;
    range::RadarSystem& radar = question.radar;
    radar.frequencyHz = read.number(form.frequency, RangeInput::Frequency);
    radar.peakPowerW = read.number(form.power, RangeInput::Power);
    radar.pulseWidthS = read.number(form.pulseWidth, RangeInput::PulseWidth);
    radar.txGainDb = read.number(form.gain, RangeInput::Gain);
    // A blank receive gain takes the transmit gain: with only 30 typed in the gain box, both ways
    // get 30 dB.
    radar.rxGainDb = read.optional(form.rxGain, RangeInput::RxGain).value_or(radar.txGainDb);
    radar.rcsM2 = read.number(form.rcs, RangeInput::Rcs);
    read.eitherOr(form.noiseTemperature, RangeInput::NoiseTemperature, form.noiseFigure,
                  RangeInput::NoiseFigure);
    radar.noiseTemperatureK = read.optional(form.noiseTemperature, RangeInput::NoiseTemperature);
    // A blank noise figure counts as 0 dB, while a blank noise temperature stays empty.
    radar.noiseFigureDb = read.optional(form.noiseFigure, RangeInput::NoiseFigure).value_or(0);
    radar.antennaTemperatureK =
        read.optional(form.antennaTemperature, RangeInput::AntennaTemperature)
            .value_or(range::kReferenceTemperature);
    for (const LossLine& line : form.losses) {
        // A loss line is kept when either its name or its value is typed; a name with a blank
        // value goes on as NaN.
        if (!blank(line.db) || !blank(line.name)) {
            radar.losses.push_back({line.name, read.number(line.db, RangeInput::Loss)});
        }
    }
    // Either the design requirement or the typed S/N is set, never both, so the engine sees one
    // source for the required S/N.
    if (form.requiredFrom == RequiredFrom::Design) {
        question.design = requirementOf(form.design, read);
    } else {
        question.snrDb = read.number(form.snrDb, RangeInput::SnrDb);
    }
    question.atRangeM = read.optional(form.range, RangeInput::Range);
    // The Reader's refusals come before the engine is asked, so no question is sent with a comma
    // or a conflict in it.
    if (!read.refusal().empty()) {
        RangeFormAnswer shown;
        shown.refusal = read.refusal();
        return shown;
    }
    const range::RadarResult result = range::answerRadar(question);
    if (const auto* refusal = std::get_if<range::RangeRefusal>(&result)) {
        RangeFormAnswer shown;
        shown.refusal = range::refusalWords(*refusal, language);
        return shown;
    }
    const auto& answer = std::get<range::RadarAnswer>(result);
    RangeFormAnswer shown =
        charted(range::radarCurve(answer), answer.rangeM, false, answer.requiredSnrDb, language);
    shown.lines = range::radarLines(answer, language);
    return shown;
}

RangeFormAnswer answerSonarForm(const SonarForm& form, text::Language language) {
    Reader read(language);
    range::SonarQuestion question;
    range::Sonar& sonar = question.sonar;
    sonar.sourceLevelDb = read.number(form.sourceLevel, RangeInput::SourceLevel);
    sonar.noiseLevelDb = read.number(form.noiseLevel, RangeInput::NoiseLevel);
    sonar.directivityDb = read.number(form.directivity, RangeInput::Directivity);
    // Passive mode leaves target strength and reverberation unread, so a comma in those boxes is
    // not refused.
    if (form.mode == SonarModeChoice::Active) {
        sonar.targetStrengthDb = read.number(form.targetStrength, RangeInput::TargetStrength);
        const std::optional<double> reverberation =
            read.optional(form.reverberationLevel, RangeInput::ReverberationLevel);
        // A typed reverberation level, even an unreadable one, selects the reverberation mode,
        // because it arrives as NaN rather than empty.
        sonar.mode =
            reverberation ? range::SonarMode::ActiveReverberation : range::SonarMode::ActiveNoise;
        sonar.reverberationLevelDb = reverberation.value_or(0);
    }
    question.frequencyHz = read.number(form.frequency, RangeInput::Frequency);
    sonar.path.spreading = form.spreading;
    // The transition range is read only for practical spreading, and the sea's four values only
    // for the Francois-Garrison absorption.
    if (form.spreading == range::Spreading::Practical) {
        sonar.path.transitionRangeM =
            read.number(form.transitionRange, RangeInput::TransitionRange);
    }
    question.absorption = form.absorption;
    if (form.absorption == range::AbsorptionModel::Typed) {
        question.typedAbsorptionDbPerKm =
            read.number(form.typedAbsorption, RangeInput::AbsorptionTyped);
    }
    if (form.absorption == range::AbsorptionModel::FrancoisGarrison) {
        question.sea = {read.number(form.temperature, RangeInput::Temperature),
                        read.number(form.salinity, RangeInput::Salinity),
                        read.number(form.depth, RangeInput::Depth),
                        read.number(form.ph, RangeInput::Ph)};
    }
    // With the calculator as the source, the threshold is still typed, and the calculator's p(FA)
    // and bandwidth-time product go along as they stand.
    switch (form.dtFrom) {
        case RequiredFrom::Design:
            question.design = requirementOf(form.design, read);
            break;
        case RequiredFrom::Calculator:
            question.law = range::CalculatorLaw{form.calculatorFalseAlarmPercent,
                                                form.calculatorBandwidthTimesRc};
            question.dtDb = read.number(form.dt, RangeInput::DetectionThreshold);
            break;
        case RequiredFrom::Typed:
            question.dtDb = read.number(form.dt, RangeInput::DetectionThreshold);
            break;
    }
    question.atRangeM = read.optional(form.range, RangeInput::Range);
    if (!read.refusal().empty()) {
        RangeFormAnswer shown;
        shown.refusal = read.refusal();
        return shown;
    }
    const range::SonarResult result = range::answerSonar(question);
    if (const auto* refusal = std::get_if<range::RangeRefusal>(&result)) {
        RangeFormAnswer shown;
        shown.refusal = range::refusalWords(*refusal, language);
        return shown;
    }
    const auto& answer = std::get<range::SonarAnswer>(result);
    RangeFormAnswer shown =
        charted(range::sonarCurve(answer), answer.detection.rangeM, true, 0, language);
    shown.lines = range::sonarLines(answer, language);
    return shown;
}

DesignRequirement requirementFromDesign(const DesignForm& design, const ChainForm& chain) {
    // The chain form travels whole and as typed; requirementOf reads it later.
    return {design.falseAlarm, design.detection, design.pulses, design.modelIndex, chain};
}

std::string chainWords(const ChainForm& chain, text::Language language) {
    using text::TextId;
    auto say = [language](TextId id) { return std::string(text::say(id, language)); };
    auto orDefault = [](const std::string& typed, std::string fallback) {
        return blank(typed) ? fallback : typed;
    };
    std::vector<std::string> parts;
    if (chain.cfar != ChainCfarChoice::None) {
        static constexpr TextId kKinds[] = {TextId::WindowChainCa, TextId::WindowChainGo,
                                            TextId::WindowChainSo, TextId::WindowChainOs};
        // The CFAR kind indexes kKinds minus one, relying on None being the enum's first value:
        // GreatestOf (2) picks WindowChainGo. Blank cells read as 16.
        std::string part = say(TextId::ChainCfar) + ' ' +
                           say(kKinds[static_cast<std::size_t>(chain.cfar) - 1]) + ", " +
                           say(TextId::WindowChainCells) + ' ' + orDefault(chain.cells, "16");
        // A rank is named only for an ordered-statistic CFAR with a typed rank; a blank rank is
        // left unsaid.
        if (chain.cfar == ChainCfarChoice::OrderedStatistic && !blank(chain.rank)) {
            part += ", " + say(TextId::WindowChainRank) + ' ' + chain.rank;
        }
        parts.push_back(std::move(part));
    }
    if (!blank(chain.confirm) || !blank(chain.dwells)) {
        // M/N appears if either is typed, with the other shown as typed, even blank, as in "3/".
        parts.push_back(say(TextId::ChainMOfN) + ' ' + chain.confirm + '/' + chain.dwells);
    }
    if (!blank(chain.scans)) {
        parts.push_back(say(TextId::ChainScans) + ' ' + chain.scans);
    }
    std::string stages;
    for (const std::string& part : parts) {
        stages += (stages.empty() ? "" : "; ") + part;
    }
    // Parts are joined with "; ". With nothing asked the result is empty; otherwise the stages
    // fill the RangeThroughChain sentence.
    return stages.empty() ? stages
                          : text::say(TextId::RangeThroughChain, language, {{"stages", stages}});
}

}  // namespace roccalc::forms
