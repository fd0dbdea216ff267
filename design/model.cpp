/*
 * Looks models up in the constexpr row table and reads them from text, ignoring case: by name, by
 * any language's title, by a '|'-separated spelling, or by a whole number equal to a name. Every
 * lookup walks kModelRows in order, so the first matching row wins.
 */
#include "design/model.h"

#include <cctype>
#include <cmath>

#include "numerics/point_number.h"
#include "text/trim.h"

namespace roccalc::design {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Empty strings never match, so a row's empty spellings and an empty input both find nothing.
    if (a.size() != b.size() || a.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool spelledAs(const ModelRow& row, std::string_view text) {
    if (sameIgnoringCase(text, row.name)) {
        return true;
    }
    for (const text::Language language : text::languages()) {
        if (sameIgnoringCase(text, text::say(row.title, language))) {
            return true;
        }
    }
    std::string_view rest = row.spellings;
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        if (sameIgnoringCase(text, rest.substr(0, bar))) {
            return true;
        }
        // When no bar remains, substr(0, npos) above has already taken the whole rest, and the
        // loop ends on the empty view.
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    return false;
}

}  // namespace

const ModelRow& modelRow(Model model) {
    for (const ModelRow& row : kModelRows) {
        if (row.model == model) {
            return row;
        }
    }
    // A model with no row gets the first row, the coherent one.
    return kModelRows[0];
}

std::string_view modelName(Model model) {
    return modelRow(model).name;
}

std::string_view modelTitle(Model model, text::Language language) {
    return text::say(modelRow(model).title, language);
}

std::optional<Model> readModel(std::string_view text) {
    text = trimSpaces(text);
    for (const ModelRow& row : kModelRows) {
        if (spelledAs(row, text)) {
            return row.model;
        }
    }
    // A number names the model whose name it is: "1.0" as "1", as a column
    // of floats brings it.
    const std::optional<double> number = numerics::readPointNumber(text);
    // The 1e9 bound keeps the cast to long long in range. An input such as "1e0" reads as 1 and is
    // matched against the name "1".
    if (!number || *number != std::floor(*number) || std::abs(*number) > 1e9) {
        return std::nullopt;
    }
    const std::string whole = std::to_string(static_cast<long long>(*number));
    for (const ModelRow& row : kModelRows) {
        if (row.name == whole) {
            return row.model;
        }
    }
    return std::nullopt;
}

std::optional<Model> modelAt(double index) {
    // NaN fails every comparison, so it gets none.
    if (index >= 0 && index < static_cast<double>(std::size(kModels)) &&
        index == std::floor(index)) {
        return kModels[static_cast<std::size_t>(index)];
    }
    return std::nullopt;
}

std::string modelNames() {
    std::string names;
    for (const ModelRow& row : kModelRows) {
        names += (names.empty() ? "" : ", ") + std::string(row.name);
    }
    return names;
}

std::optional<Model> steadyModelFor(Model model) {
    const Detector detector = modelRow(model).detector;
    for (const ModelRow& row : kModelRows) {
        // The coherent detector has no steady row, so the coherent model gets none, while every
        // square-law model gets Swerling0.
        if (row.steady && row.detector == detector) {
            return row.model;
        }
    }
    return std::nullopt;
}

}  // namespace roccalc::design
