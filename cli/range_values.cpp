/*
 * Turns the texts of a range question into the engine's radar or sonar question, or into the words
 * of the first problem found. Every number is read through Numbers, which keeps only the first
 * problem. Reading therefore goes on past a problem, and the caller checks problem() once at the
 * end. A needed input that is missing becomes NaN, so every field is filled either way. Both kinds
 * share the design requirement (--pfa, --pd, pulses, model and chain). A sonar may instead fill
 * CalculatorThreshold and leave the calculator to the caller.
 */
#include "cli/range_values.h"

#include <cmath>

#include "cli/design_chain.h"
#include "design/design_text.h"
#include "numerics/point_number.h"
#include "text/quoted.h"

namespace roccalc::cli {
namespace {

using range::RangeInput;

// The last text given for a key, none where it is not given.
std::optional<std::string> last(const RangeValues& values, std::string_view key) {
    // A key present with an empty list counts as absent. When a key repeats, the last text wins:
    // --power 1 --power 2 gives "2".
    const auto found = values.find(key);
    if (found == values.end() || found->second.empty()) {
        return std::nullopt;
    }
    return found->second.back();
}

// Reads the numbers of a question, keeping the first problem in words.
class Numbers {
  public:
    Numbers(const RangeValues& values, text::Language language)
        : values_(values), language_(language) {}

    // An absent input gives none with no problem. A text that is not a number gives none and
    // records a problem.
    std::optional<double> optional(RangeInput input) {
        const std::string_view key = range::inputRow(input).key;
        return read(last(values_, key), key);
    }
    // A needed input: its absence is said; a value the engine refuses is its.
    double needed(RangeInput input) {
        const std::string_view key = range::inputRow(input).key;
        const std::optional<std::string> text = last(values_, key);
        // A missing input is recorded only as the first problem. NaN is returned so the question's
        // fields stay filled and reading goes on.
        if (!text && problem_.empty()) {
            problem_ = "--" + std::string(key) + " is needed";
        }
        return read(text, key).value_or(NAN);
    }
    // A text containing a comma gets the design command's words about commas. Any other unreadable
    // text gets the not-a-number words, in the run's language.
    std::optional<double> read(const std::optional<std::string>& text, std::string_view key) {
        if (!text) {
            return std::nullopt;
        }
        const std::optional<double> value = numerics::readPointNumber(*text);
        if (!value && problem_.empty()) {
            problem_ = "--" + std::string(key) + ": " + quoted(*text) + ": " +
                       std::string(numerics::hasComma(*text)
                                       ? design::commaWords(language_)
                                       : text::say(text::TextId::InputNotNumber, language_));
        }
        return value;
    }
    // Later problems are dropped, so the reported problem is the first one in reading order.
    void fail(std::string problem) {
        if (problem_.empty()) {
            problem_ = std::move(problem);
        }
    }
    const std::string& problem() const { return problem_; }

  private:
    // Only a reference is held, so a Numbers must not outlive the values it reads.
    const RangeValues& values_;
    text::Language language_;
    std::string problem_;
};

// The chain's options (--cfar, --cells, --rank, --m-of-n, --scans) as the
// design command reads them.
ChainFlags chainFlagsOf(const RangeValues& values) {
    ChainFlags flags;
    flags.cfar = last(values, "cfar");
    flags.cells = last(values, "cells");
    flags.rank = last(values, "rank");
    flags.mOfN = last(values, "m-of-n");
    flags.scans = last(values, "scans");
    return flags;
}

// The requirement's model through the chain asked, as `design` takes it.
void readChainStages(const RangeValues& values, Numbers& numbers,
                     range::RequiredFromDesign& wanted) {
    // The chain reads the model from wanted, so this must run after designOf has set wanted.model.
    // On a problem, wanted.chain is left unset.
    chain::ChainRequest request;
    request.model = wanted.model;
    if (const auto problem = readChain(chainFlagsOf(values), request)) {
        numbers.fail(*problem);
        return;
    }
    wanted.chain = range::stagesOf(request);
}

// --pfa --pd [--pulses N] [--model M] [the chain's options]: the design
// engine's requirement, through the chain where one is asked.
std::optional<range::RequiredFromDesign> designOf(const RangeValues& values, Numbers& numbers) {
    // Returns none only when neither --pfa nor --pd is given. Chain options without them are a
    // problem, since they would have nothing to apply to.
    const std::optional<std::string> pfa = last(values, "pfa");
    const std::optional<std::string> pd = last(values, "pd");
    if (!pfa && !pd) {
        if (chainAsked(chainFlagsOf(values))) {
            numbers.fail("the chain's options go with --pfa and --pd (the design engine's S/N)");
        }
        return std::nullopt;
    }
    range::RequiredFromDesign wanted;
    if (!pfa || !pd) {
        numbers.fail("--pfa and --pd go together");
        // Still returns a requirement, so the caller's one-source check sees one given. The
        // problem is already recorded.
        return wanted;
    }
    wanted.falseAlarmPercent = numbers.read(pfa, "pfa").value_or(NAN);
    wanted.detectionPercent = numbers.read(pd, "pd").value_or(NAN);
    // --pulses defaults to 1, and --model to the text "0", which design::readModel reads.
    wanted.pulses = numbers.read(last(values, "pulses"), "pulses").value_or(1);
    const std::string model = last(values, "model").value_or("0");
    if (const auto read = design::readModel(model)) {
        wanted.model = *read;
    } else {
        numbers.fail("--model: unknown model " + quoted(model) +
                     " (known: " + design::modelNames() + ")");
    }
    readChainStages(values, numbers, wanted);
    return wanted;
}

// "--loss 3", "--loss rain=1.5": each a line of the budget.
std::vector<range::Loss> lossesOf(const RangeValues& values, Numbers& numbers) {
    std::vector<range::Loss> losses;
    const auto found = values.find("loss");
    if (found == values.end()) {
        return losses;
    }
    for (const std::string& text : found->second) {
        // The name is everything before the last '=': "rain=1.5" gives the name "rain" and 1.5 dB,
        // "a=b=2" gives "a=b" and 2, and a plain "3" gives an unnamed 3 dB. Losses keep the order
        // they were given in.
        const std::size_t equals = text.rfind('=');
        std::string name = equals == std::string::npos ? "" : text.substr(0, equals);
        const std::string db = equals == std::string::npos ? text : text.substr(equals + 1);
        losses.push_back({std::move(name), numbers.read(db, "loss").value_or(NAN)});
    }
    return losses;
}

}  // namespace

std::variant<range::RadarQuestion, std::string> radarQuestionOf(const RangeValues& values,
                                                                text::Language language) {
    Numbers numbers(values, language);
    range::RadarQuestion question;
    range::RadarSystem& radar = question.radar;
    // Inputs are read in this order, so a missing --frequency is reported before a missing
    // --power.
    radar.frequencyHz = numbers.needed(RangeInput::Frequency);
    radar.peakPowerW = numbers.needed(RangeInput::Power);
    radar.pulseWidthS = numbers.needed(RangeInput::PulseWidth);
    radar.txGainDb = numbers.needed(RangeInput::Gain);
    // A missing --rx-gain takes the transmit gain, which may be NaN when --gain is missing too.
    radar.rxGainDb = numbers.optional(RangeInput::RxGain).value_or(radar.txGainDb);
    radar.rcsM2 = numbers.needed(RangeInput::Rcs);
    radar.noiseTemperatureK = numbers.optional(RangeInput::NoiseTemperature);
    const std::optional<double> figure = numbers.optional(RangeInput::NoiseFigure);
    // Giving both or neither is a problem. The figure stays 0 when a temperature is given.
    if (radar.noiseTemperatureK.has_value() == figure.has_value()) {
        numbers.fail("give --noise-temp K or --noise-figure DB: one of the two");
    }
    radar.noiseFigureDb = figure.value_or(0);
    radar.antennaTemperatureK =
        numbers.optional(RangeInput::AntennaTemperature).value_or(range::kReferenceTemperature);
    radar.losses = lossesOf(values, numbers);
    question.snrDb = numbers.optional(RangeInput::SnrDb);
    question.design = designOf(values, numbers);
    // The S/N comes from exactly one source: --snr-db, or the design engine's requirement.
    if (question.snrDb.has_value() == question.design.has_value()) {
        numbers.fail("give --snr-db X or --pfa P --pd P: one of the two");
    }
    question.atRangeM = numbers.optional(RangeInput::Range);
    // The check runs only after every input has been read, so one message covers whichever problem
    // came first.
    if (!numbers.problem().empty()) {
        return numbers.problem();
    }
    return question;
}

namespace {

// Only these exact lower-case words are accepted.
std::optional<range::Spreading> spreadingOf(std::string_view word) {
    if (word == "spherical") {
        return range::Spreading::Spherical;
    }
    if (word == "cylindrical") {
        return range::Spreading::Cylindrical;
    }
    if (word == "practical") {
        return range::Spreading::Practical;
    }
    return std::nullopt;
}

// Defaults to thorp. francois-garrison reads four sea inputs, each defaulting to a SeaWater's
// value. Any other word is read as a typed dB/km number, such as "0.05", and a word that is not a
// number becomes a not-a-number problem for --absorption.
void readAbsorption(const RangeValues& values, Numbers& numbers, range::SonarQuestion& question) {
    const std::string word = last(values, "absorption").value_or("thorp");
    if (word == "thorp") {
        question.absorption = range::AbsorptionModel::Thorp;
    } else if (word == "francois-garrison") {
        question.absorption = range::AbsorptionModel::FrancoisGarrison;
        const range::SeaWater sea;
        question.sea = {numbers.optional(RangeInput::Temperature).value_or(sea.temperatureC),
                        numbers.optional(RangeInput::Salinity).value_or(sea.salinityPpt),
                        numbers.optional(RangeInput::Depth).value_or(sea.depthM),
                        numbers.optional(RangeInput::Ph).value_or(sea.ph)};
    } else {
        question.absorption = range::AbsorptionModel::Typed;
        question.typedAbsorptionDbPerKm = numbers.read(word, "absorption").value_or(NAN);
    }
}

}  // namespace

std::variant<range::SonarQuestion, std::string> sonarQuestionOf(
    const RangeValues& values, std::optional<CalculatorThreshold>& calculator,
    text::Language language) {
    Numbers numbers(values, language);
    range::SonarQuestion question;
    range::Sonar& sonar = question.sonar;
    // A missing --mode reads as "" and fails. The source level is needed in both modes, and in
    // passive mode sonar.mode is left as the Sonar starts it.
    const std::string mode = last(values, "mode").value_or("");
    if (mode != "passive" && mode != "active") {
        numbers.fail("--mode: give passive or active");
    }
    sonar.sourceLevelDb = numbers.needed(RangeInput::SourceLevel);
    sonar.noiseLevelDb = numbers.needed(RangeInput::NoiseLevel);
    sonar.directivityDb = numbers.needed(RangeInput::Directivity);
    if (mode == "active") {
        sonar.targetStrengthDb = numbers.needed(RangeInput::TargetStrength);
        const std::optional<double> reverberation =
            numbers.optional(RangeInput::ReverberationLevel);
        // A given reverberation level selects the reverberation mode. Otherwise the level stays 0
        // and the mode is noise-limited.
        sonar.mode =
            reverberation ? range::SonarMode::ActiveReverberation : range::SonarMode::ActiveNoise;
        sonar.reverberationLevelDb = reverberation.value_or(0);
    }
    question.frequencyHz = numbers.needed(RangeInput::Frequency);
    // On an unknown word, path.spreading keeps its default, and that default decides whether a
    // transition range is read.
    const std::string spreading = last(values, "spreading").value_or("");
    if (const auto law = spreadingOf(spreading)) {
        sonar.path.spreading = *law;
    } else {
        numbers.fail("--spreading: give spherical, cylindrical or practical");
    }
    if (sonar.path.spreading == range::Spreading::Practical) {
        sonar.path.transitionRangeM = numbers.needed(RangeInput::TransitionRange);
    }
    readAbsorption(values, numbers, question);
    question.dtDb = numbers.optional(RangeInput::DetectionThreshold);
    const std::optional<std::string> band = last(values, "band");
    // Either --band or --rc chooses the calculator. The four texts are copied as they stand, with
    // absent ones empty, for the session to judge. On this path designOf is not called, so
    // --pulses, --model and the chain options go unread.
    if (band || last(values, "rc")) {
        calculator =
            CalculatorThreshold{last(values, "pfa").value_or(""), last(values, "pd").value_or(""),
                                band.value_or(""), last(values, "rc").value_or("")};
    } else {
        question.design = designOf(values, numbers);
    }
    // Exactly one source must be given. For example, --dt 10 with --pfa, --pd and --band counts
    // two and fails. calculator may already be set when this fails, so callers use it only after
    // success.
    if (int(question.dtDb.has_value()) + int(question.design.has_value()) +
            int(calculator.has_value()) !=
        1) {
        numbers.fail(
            "give --dt DB, or --pfa P --pd P --band HZ --rc S (the calculator's S/N), or --pfa P "
            "--pd P [--pulses N] [--model M] (the design engine's): one of the three");
    }
    question.atRangeM = numbers.optional(RangeInput::Range);
    if (!numbers.problem().empty()) {
        return numbers.problem();
    }
    return question;
}

}  // namespace roccalc::cli
