/*
 * Turns the design form's typed boxes into the design engine's answer for one model or for every
 * model, along with the chart request. answerDesignForm reads p(FA) and the pulses first, so the
 * chart gets its settings even when the form is refused. It then stops on any comma in any box,
 * then on both p(D) and S/N being typed. Otherwise it asks the engine once per model and stops at
 * the first refusal. With every model it builds a table from tableOutputs, tableHeader and
 * tableRow; with one model it sets the chart's operating point.
 */
#include "forms/design_form.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <variant>

#include "chart/chart_data.h"
#include "numerics/point_number.h"

namespace roccalc::forms {

using namespace chart;
namespace {

// Only spaces and tabs count as blank; an empty text is blank too.
bool blank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// The table's answers, in their order; p(D) or the S/N, whichever was asked.
std::vector<design::DesignOutput> tableOutputs(bool snrGiven) {
    using design::DesignOutput;
    // The column order is fixed here and shared by the header and the rows, so both stay aligned;
    // the first column answers whichever of p(D) or S/N was not typed.
    return {snrGiven ? DesignOutput::Detection : DesignOutput::RequiredSnr,
            DesignOutput::Threshold,
            DesignOutput::Albersheim,
            DesignOutput::Shnidman,
            DesignOutput::IntegrationGain,
            DesignOutput::FluctuationLoss};
}

std::vector<std::string> tableHeader(bool snrGiven, text::Language language) {
    std::vector<std::string> header{
        std::string(text::say(text::TextId::DesignInputModel, language))};
    for (const design::DesignOutput output : tableOutputs(snrGiven)) {
        const design::DesignOutputRow& row = design::outputRow(output);
        std::string name(text::say(row.label, language));
        if (!row.unit.empty()) {
            name += " (" + std::string(row.unit) + ")";
        }
        header.push_back(std::move(name));
    }
    return header;
}

std::optional<double> answerValue(const design::DesignAnswer& answer, design::DesignOutput output) {
    using design::DesignOutput;
    switch (output) {
        case DesignOutput::RequiredSnr:
            return answer.snrDb;
        case DesignOutput::Detection:
            return answer.detectionPercent;
        case DesignOutput::Threshold:
            return answer.threshold;
        case DesignOutput::Albersheim:
            return answer.albersheim ? std::optional(answer.albersheim->snrDb) : std::nullopt;
        case DesignOutput::Shnidman:
            return answer.shnidman ? std::optional(answer.shnidman->snrDb) : std::nullopt;
        case DesignOutput::IntegrationGain:
            return answer.integrationGainDb;
        case DesignOutput::FluctuationLoss:
            return answer.fluctuationLossDb;
    }
    return std::nullopt;
}

std::vector<std::string> tableRow(const design::DesignAnswer& answer, bool snrGiven,
                                  text::Language language) {
    std::vector<std::string> row{std::string(design::modelTitle(answer.model, language))};
    for (const design::DesignOutput output : tableOutputs(snrGiven)) {
        const std::optional<double> value = answerValue(answer, output);
        const design::DesignOutputRow& field = design::outputRow(output);
        // Each cell is formatted with the digits and significant flag of its output's row; an
        // absent value leaves the cell empty.
        row.push_back(value ? design::pointNumber(*value, field.digits, field.significant) : "");
    }
    return row;
}

}  // namespace

DesignFormAnswer answerDesignForm(const DesignForm& form, text::Language language) {
    DesignFormAnswer shown;
    shown.chart.language = language;
    const std::optional<double> pfa = numerics::readPointNumber(form.falseAlarm);
    const int modelCount = static_cast<int>(std::size(design::kModels));
    // Any index at or past the model count means every model; a negative index is clamped to the
    // first model.
    const bool all = form.modelIndex >= modelCount;
    std::vector<design::Model> models;
    if (all) {
        models.assign(std::begin(design::kModels), std::end(design::kModels));
    } else {
        models.push_back(design::kModels[std::clamp(form.modelIndex, 0, modelCount - 1)]);
    }
    // The engine judges the pulses as typed; the chart draws the nearest it can.
    const std::optional<double> pulses = numerics::readPointNumber(form.pulses);
    const design::DesignInputRow& pulseRange = design::inputRow(design::DesignInput::Pulses);
    shown.chart.models = models;
    // The chart needs a whole pulse count within the input's range: typed 10.6 rounds to 11, and
    // unreadable text falls back to the lowest.
    shown.chart.pulses = {static_cast<int>(std::clamp(
        std::round(pulses.value_or(pulseRange.lowest)), pulseRange.lowest, pulseRange.highest))};
    // An unreadable p(FA) draws the chart at 1 percent, while the engine receives NaN.
    shown.chart.falseAlarmPercent = pfa.value_or(1);
    // A comma is said, never guessed at as a point or a thousands separator.
    for (const DesignFormBox& box : kDesignFormBoxes) {
        // The comma check runs over all four boxes before anything else, so a comma in a box whose
        // value is not asked still refuses the form.
        if (numerics::hasComma(form.*box.text)) {
            const design::DesignInputRow& row = design::inputRow(box.input);
            // Appended, not chained with +: GCC 12 warns falsely on the chain.
            shown.refusal = text::say(row.label, language);
            shown.refusal += ": ";
            shown.refusal += design::commaWords(language);
            shown.chart.refused = true;
            return shown;
        }
    }
    const bool detectionGiven = !blank(form.detection);
    const bool snrGiven = !blank(form.signalToNoise);
    // With both typed, the form returns with only bothGiven and the chart settings filled.
    if (detectionGiven && snrGiven) {
        shown.bothGiven = true;
        return shown;
    }
    // Unreadable text goes to the engine as NaN, which it refuses in words.
    design::DesignRequest request;
    request.falseAlarmPercent = pfa.value_or(NAN);
    // At most one of detection or S/N is set here; with neither typed, this code sets neither.
    if (detectionGiven) {
        request.detectionPercent = numerics::readPointNumber(form.detection).value_or(NAN);
    } else if (snrGiven) {
        request.snrDb = numerics::readPointNumber(form.signalToNoise).value_or(NAN);
    }
    request.pulses = pulses.value_or(NAN);
    for (const design::Model model : models) {
        request.model = model;
        const design::DesignResult result = design::answerDesign(request);
        // One refusal discards every answer gathered so far, so the form never shows a partial
        // table.
        if (const auto* refusal = std::get_if<design::DesignRefusal>(&result)) {
            shown.refusal = design::refusalWords(*refusal, language);
            shown.lines.clear();
            shown.table.clear();
            shown.chart.refused = true;
            break;
        }
        const auto& found = std::get<design::DesignAnswer>(result);
        if (all) {
            if (shown.table.empty()) {
                shown.table.push_back(tableHeader(snrGiven, language));
            }
            shown.table.push_back(tableRow(found, snrGiven, language));
        }
        bool modelLine = true;  // the first line of each answer names its model
        for (design::AnswerLine& line : design::answerLines(found, snrGiven, language)) {
            // With every model, p(FA) and N would repeat; each model says its own.
            if (!all || line.output.has_value() || modelLine) {
                shown.lines.push_back(std::move(line));
            }
            modelLine = false;
        }
        // The operating point exists only for a single model whose answer holds both S/N and p(D),
        // with its y taken as the probit of p(D).
        if (!all && found.snrDb && found.detectionPercent) {
            shown.chart.operatingPoint = Point{*found.snrDb, probitOf(*found.detectionPercent)};
            shown.chart.operatingDetectionPercent = found.detectionPercent;
            shown.chart.operatingModel = found.model;
            shown.chart.operatingPulses = found.pulses;
        }
    }
    return shown;
}

std::string tableText(const std::vector<std::vector<std::string>>& table) {
    std::string text;
    for (const std::vector<std::string>& row : table) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The first cell of each row has no leading tab, and every row ends with a newline, so
            // an empty table gives empty text.
            text += (i == 0 ? "" : "\t") + row[i];
        }
        text += '\n';
    }
    return text;
}

}  // namespace roccalc::forms
