/*
 * Renders a session in two ways. captionLines gives a readable line for each result label of every
 * calculation the session ran. sessionJson writes the whole window as one compact JSON object: the
 * flag-button colours, label captions, box texts, exact values and the calculator's curve state.
 * Each group comes from its field table, so the tables' orders decide the key order.
 */
#include "runs/session_view.h"

#include <cmath>
#include <utility>

#include "runs/json_text.h"

#include "text/number_text.h"
#include "text/result_pattern.h"

namespace roccalc::runs {

std::vector<std::string> captionLines(const SessionTexts& texts, const Form1& form,
                                      const ExactValues* exact, const std::string& separator) {
    std::vector<std::string> lines;
    for (const Calculation calculation : kCalculationsInWindowOrder) {
        if (!texts.runs(calculation)) {
            continue;
        }
        for (const ResultLabelField& row : kResultLabelFields) {
            if (row.calculation != calculation) {
                continue;
            }
            // The line is the row's title, then the caption if the window shows one.
            std::string line(row.title);
            const std::string caption = form.caption(row.label);
            if (!caption.empty()) {
                line += ' ' + caption;
            }
            if (exact != nullptr) {
                // An exact value is added only when one was asked for and one exists. It has 6
                // significant digits with the run's separator.
                if (const auto value = exactValueOf(*exact, row.label)) {
                    line += "   exact " + withSeparator(significantNumber(*value, 6), separator);
                }
            }
            lines.push_back(line);
        }
    }
    return lines;
}

std::string sessionJson(const Form1& form, const Calculator& calculator) {
    // Keys in the order QJsonObject sorts them; one line, no spaces.
    std::string json = "{";
    json.reserve(640);  // a typical line, so it is never copied as it grows
    // The comma logic sits in appendJsonKey, so the first key after each '{' gets none.
    auto key = [&](std::string_view name) { appendJsonKey(json, name); };
    for (const FlagButtonField& row : kFlagButtonFields) {
        key(field(row.command).name);
        appendJsonNumber(json, form.backColor(row.button));
    }
    for (const ResultLabel label : kResultLabelsByName) {
        key(field(label).name);
        appendJsonString(json, form.caption(label));
    }
    for (const TextBoxField& row : kTextBoxFields) {
        key(row.name);
        appendJsonString(json, form.text(row.box));
    }
    // Computed once and then looked up for each label.
    const ExactValues exact = exactValues(form, calculator);
    key("exact");
    json += '{';
    for (const ResultLabel label : kResultLabelsByExactKey) {
        key(field(label).exactKey);
        // A label without an exact value gets NaN, which appendJsonNumber writes as null.
        appendJsonNumber(json, exactValueOf(exact, label).value_or(NAN));
    }
    json += '}';
    const CurveState& state = calculator.state();
    key("state");
    json += '{';
    // The names are listed already sorted, so the state object needs no sorting.
    for (const auto& [name, value] : {std::pair<std::string_view, double>{"d", state.d},
                                      {"dSet", state.dSet},
                                      {"lastY", state.lastY},
                                      {"pdCalc", state.pdCalc},
                                      {"pfaCalc", state.pfaCalc},
                                      {"q", state.q}}) {
        key(name);
        appendJsonNumber(json, value);
    }
    // Closes the state object and then the outer object.
    json += "}}";
    return json;
}

}  // namespace roccalc::runs
