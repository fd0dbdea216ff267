#include "design/design_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "text/double_chars.h"

namespace roccalc::design {
namespace {

std::string everyDigit(double value) {
    std::array<char, 40> buffer{};
    return std::string(buffer.data(), writeShortest(buffer, value));
}

}  // namespace

std::string_view commaWords(Language language) {
    return language == Language::English
               ? "a comma is not read in a number: write decimals with a point, and no "
                 "thousands separators"
               : "la virgola non è letta in un numero: scrivere i decimali con il punto, "
                 "senza separatori delle migliaia";
}

std::vector<AnswerLine> answerLines(const DesignAnswer& answer, bool snrGiven, Language language) {
    const bool english = language == Language::English;
    auto label = [&](DesignOutput output) {
        const DesignOutputRow& row = outputRow(output);
        return std::string(english ? row.english : row.italian);
    };
    const std::string exactMark = english ? " (exact)" : " (esatto)";
    std::vector<AnswerLine> lines;
    lines.push_back({std::nullopt, english ? "model" : "modello",
                     std::string(modelTitle(answer.model)), std::string(modelName(answer.model))});
    lines.push_back(
        {std::nullopt, "p(FA)",
         everyDigit(answer.falseAlarmPercent) + " % (" + everyDigit(answer.falseAlarm) + ")",
         everyDigit(answer.falseAlarmPercent)});
    lines.push_back(
        {std::nullopt, "N", std::to_string(answer.pulses), std::to_string(answer.pulses)});
    auto valueLine = [&](DesignOutput output, double value, bool found) {
        lines.push_back({output, label(output),
                         shownValue(output, value) + (found ? exactMark : ""), everyDigit(value)});
    };
    if (snrGiven) {
        valueLine(DesignOutput::RequiredSnr, *answer.snrDb, false);
        valueLine(DesignOutput::Detection, *answer.detectionPercent, true);
    } else {
        valueLine(DesignOutput::Detection, *answer.detectionPercent, false);
        if (answer.snrDb) {
            valueLine(DesignOutput::RequiredSnr, *answer.snrDb, true);
        } else {
            lines.push_back({DesignOutput::RequiredSnr, label(DesignOutput::RequiredSnr),
                             english ? "none: " + answer.english : "nessuna: " + answer.italian,
                             ""});
        }
    }
    lines.push_back(
        {DesignOutput::Threshold, label(DesignOutput::Threshold),
         shownValue(DesignOutput::Threshold, answer.threshold) +
             (modelRow(answer.model).detector == Detector::Coherent
                  ? (english ? " (on the normalized output)" : " (sull'uscita normalizzata)")
                  : ""),
         everyDigit(answer.threshold)});
    for (const auto& [output, estimate] : {std::pair{DesignOutput::Albersheim, answer.albersheim},
                                           std::pair{DesignOutput::Shnidman, answer.shnidman}}) {
        if (estimate) {
            lines.push_back({output, label(output),
                             shownValue(output, estimate->snrDb) +
                                 (estimate->inRange ? ""
                                                    : (english ? " (outside its fitted range)"
                                                               : " (fuori dal suo campo)")),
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
