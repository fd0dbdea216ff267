/*
 * Checks a DesignRequest against the input bounds, then answers it. The checks run in a fixed
 * order and stop at the first input out of bounds. Given an S/N, the answer is p(D). Given p(D),
 * the answer is the required S/N, plus the Albersheim and Shnidman estimates where the detector
 * allows them, the integration gain and the fluctuation loss.
 */
#include "design/design_query.h"

#include <cmath>

#include "design/detection_probability.h"
#include "design/required_snr.h"

namespace roccalc::design {
namespace {

DesignRefusal outside(DesignInput input) {
    const DesignInputRow& row = inputRow(input);
    const std::string low = boundText(input, row.lowest);
    const std::string high = boundText(input, row.highest);
    return {input, text::TextId::DesignRefusalRange, low, high};
}

// The isfinite test refuses NaN and infinity, which would otherwise slip past the comparisons.
bool within(double value, DesignInput input) {
    const DesignInputRow& row = inputRow(input);
    return std::isfinite(value) && value >= row.lowest && value <= row.highest;
}

}  // namespace

std::optional<DesignRefusal> checkDesign(const DesignRequest& request) {
    // The order of these checks decides which refusal a request with several bad inputs gets.
    if (!within(request.falseAlarmPercent, DesignInput::FalseAlarm)) {
        return outside(DesignInput::FalseAlarm);
    }
    // A pulse count of 2.5 lies inside the bounds but is refused with the whole-number reason,
    // over the same bounds.
    if (!within(request.pulses, DesignInput::Pulses) ||
        request.pulses != std::floor(request.pulses)) {
        DesignRefusal refusal = outside(DesignInput::Pulses);
        refusal.reason = text::TextId::DesignRefusalRangeWhole;
        return refusal;
    }
    if (request.detectionPercent) {
        const double pd = *request.detectionPercent;
        const DesignInputRow& row = inputRow(DesignInput::Detection);
        // p(D) must exceed p(FA), so the refusal's low bound is the request's own p(FA): with
        // p(FA) at 1 %, a p(D) of 1 % is refused.
        if (!std::isfinite(pd) || pd <= request.falseAlarmPercent || pd > row.highest) {
            const std::string high = boundText(DesignInput::Detection, row.highest);
            const std::string low = boundText(DesignInput::Detection, request.falseAlarmPercent);
            return DesignRefusal{DesignInput::Detection, text::TextId::DesignRefusalDetection, low,
                                 high};
        }
    }
    // The S/N is checked only when it was given.
    if (request.snrDb && !within(*request.snrDb, DesignInput::SignalToNoise)) {
        return outside(DesignInput::SignalToNoise);
    }
    return std::nullopt;
}

DesignResult answerDesign(const DesignRequest& request) {
    if (std::optional<DesignRefusal> refusal = checkDesign(request)) {
        return *std::move(refusal);
    }
    // A request with neither p(D) nor an S/N is refused as an S/N out of its range.
    if (!request.detectionPercent && !request.snrDb) {
        return outside(DesignInput::SignalToNoise);
    }

    const Model model = request.model;
    // After the checks the pulse count is whole and at most 10000, so the cast keeps its value.
    const int pulses = static_cast<int>(request.pulses);
    DesignAnswer answer{};
    answer.model = model;
    answer.falseAlarmPercent = request.falseAlarmPercent;
    answer.falseAlarm = request.falseAlarmPercent / 100;
    answer.pulses = pulses;
    const ModelRow& row = modelRow(model);
    answer.threshold = modelThreshold(model, answer.falseAlarm, pulses);
    if (request.snrDb) {
        answer.snrDb = request.snrDb;
        // The dB value is turned into a power ratio, so 13 dB becomes 10^1.3, about 19.95.
        answer.detectionPercent =
            100 * detectionProbability(model, answer.falseAlarm,
                                       std::pow(10.0, *request.snrDb / 10), pulses);
        // The S/N path returns without estimates, gain or loss.
        return answer;
    }
    answer.detectionPercent = request.detectionPercent;
    const double pd = *request.detectionPercent / 100;
    answer.snrDb = requiredSnrDb(model, answer.falseAlarm, pd, pulses);
    if (!answer.snrDb) {
        // With no S/N found, the side of the range is chosen this way: if the lowest S/N already
        // reaches p(D), the answer lies below the range, and otherwise above it.
        const bool below = detectionProbability(model, answer.falseAlarm,
                                                std::pow(10.0, kLowestSnrDb / 10), pulses) >= pd;
        answer.snrMissing = below ? text::TextId::DesignSnrBelow : text::TextId::DesignSnrAbove;
        answer.snrBound =
            boundText(DesignInput::SignalToNoise, below ? kLowestSnrDb : kHighestSnrDb);
    }
    const bool squareLaw = row.detector == Detector::SquareLaw;
    // Albersheim is computed only for a steady target with a square-law detector, and Shnidman for
    // any square-law model.
    if (row.steady && squareLaw) {
        answer.albersheim = albersheim(answer.falseAlarm, pd, pulses);
    }
    if (squareLaw) {
        answer.shnidman = shnidman(model, answer.falseAlarm, pd, pulses);
    }
    if (answer.snrDb) {
        const std::optional<double> onePulse = requiredSnrDb(model, answer.falseAlarm, pd, 1);
        if (onePulse) {
            // The integration gain is the one-pulse S/N minus the N-pulse S/N, so 13 dB for one
            // pulse against 3 dB for N pulses gives 10 dB.
            answer.integrationGainDb = *onePulse - *answer.snrDb;
        }
        // The fluctuation loss is measured against the model's steady reference at the same N, and
        // is omitted where either S/N is missing.
        if (const std::optional<Model> reference = steadyModelFor(model); reference && squareLaw) {
            const std::optional<double> steady =
                requiredSnrDb(*reference, answer.falseAlarm, pd, pulses);
            if (steady) {
                answer.fluctuationLossDb = *answer.snrDb - *steady;
            }
        }
    }
    return answer;
}

// The input's catalogue label and the two bound texts fill the refusal's message in the given
// language.
std::string refusalWords(const DesignRefusal& refusal, text::Language language) {
    return text::say(refusal.reason, language,
                     {{"input", std::string(text::say(inputRow(refusal.input).label, language))},
                      {"low", refusal.low},
                      {"high", refusal.high}});
}

// This gives an empty string when the S/N was found.
std::string missingSnrWords(const DesignAnswer& answer, text::Language language) {
    if (!answer.snrMissing) {
        return {};
    }
    return text::say(*answer.snrMissing, language, {{"bound", answer.snrBound}});
}

}  // namespace roccalc::design
