/*
 * Turns a DesignAnswer into ordered AnswerLine rows for display. The rows are the model, p(FA), N,
 * then the given value before the found one, the threshold, any estimates, the integration gain
 * and the fluctuation loss. Each row carries an optional output key, a label and the shown text.
 * Its last field is everyDigit's text where the row has a number; the model row carries modelName
 * there instead.
 */
#include "design/design_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "text/double_chars.h"

namespace roccalc::design {
namespace {

// The text is written by writeShortest into a 40-character buffer, and its return value is used as
// the length.
std::string everyDigit(double value) {
    std::array<char, 40> buffer{};
    return std::string(buffer.data(), writeShortest(buffer, value));
}

}  // namespace

std::string_view commaWords(Language language) {
    return text::say(text::TextId::DesignComma, language);
}

std::vector<AnswerLine> answerLines(const DesignAnswer& answer, bool snrGiven, Language language) {
    using text::TextId;
    auto label = [&](DesignOutput output) {
        return std::string(text::say(outputRow(output).label, language));
    };
    // This wraps a shown value in a catalogue phrase through its "value" slot.
    auto marked = [&](TextId mark, std::string value) {
        return text::say(mark, language, {{"value", std::move(value)}});
    };
    std::vector<AnswerLine> lines;
    lines.push_back({std::nullopt, std::string(text::say(TextId::DesignInputModel, language)),
                     std::string(modelTitle(answer.model, language)),
                     std::string(modelName(answer.model))});
    lines.push_back(
        {std::nullopt, "p(FA)",
         everyDigit(answer.falseAlarmPercent) + " % (" + everyDigit(answer.falseAlarm) + ")",
         everyDigit(answer.falseAlarmPercent)});
    lines.push_back(
        {std::nullopt, "N", std::to_string(answer.pulses), std::to_string(answer.pulses)});
    // A value marked as found was computed rather than given.
    auto valueLine = [&](DesignOutput output, double value, bool found) {
        const std::string shown = shownValue(output, value);
        lines.push_back({output, label(output),
                         found ? marked(TextId::DesignAnswerFound, shown) : shown,
                         everyDigit(value)});
    };
    // When the S/N was given, answerDesign has also set p(D), so both dereferences hold.
    if (snrGiven) {
        valueLine(DesignOutput::RequiredSnr, *answer.snrDb, false);
        valueLine(DesignOutput::Detection, *answer.detectionPercent, true);
    } else {
        valueLine(DesignOutput::Detection, *answer.detectionPercent, false);
        if (answer.snrDb) {
            valueLine(DesignOutput::RequiredSnr, *answer.snrDb, true);
        } else {
            // An S/N that could not be found still gets a row, which says why through
            // missingSnrWords and has an empty last field.
            lines.push_back({DesignOutput::RequiredSnr, label(DesignOutput::RequiredSnr),
                             text::say(TextId::DesignAnswerNone, language,
                                       {{"why", missingSnrWords(answer, language)}}),
                             ""});
        }
    }
    const std::string threshold = shownValue(DesignOutput::Threshold, answer.threshold);
    // The coherent model's threshold is marked as normalized, while square-law thresholds are
    // shown plain.
    lines.push_back({DesignOutput::Threshold, label(DesignOutput::Threshold),
                     modelRow(answer.model).detector == Detector::Coherent
                         ? marked(TextId::DesignAnswerNormalized, threshold)
                         : threshold,
                     everyDigit(answer.threshold)});
    for (const auto& [output, estimate] : {std::pair{DesignOutput::Albersheim, answer.albersheim},
                                           std::pair{DesignOutput::Shnidman, answer.shnidman}}) {
        if (estimate) {
            const std::string shown = shownValue(output, estimate->snrDb);
            lines.push_back(
                {output, label(output),
                 estimate->inRange ? shown : marked(TextId::DesignAnswerOutsideFit, shown),
                 everyDigit(estimate->snrDb)});
        }
    }
    if (answer.integrationGainDb) {
        valueLine(DesignOutput::IntegrationGain, *answer.integrationGainDb, false);
    }
    if (answer.fluctuationLossDb) {
        valueLine(DesignOutput::FluctuationLoss, *answer.fluctuationLossDb, false);
    }
    return lines;
}

}  // namespace roccalc::design
