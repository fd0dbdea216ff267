#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_fields.h"
#include "design/design_query.h"

namespace roccalc::design {

using text::Language;

// Why a number with a comma is not read, for any door to show.
std::string_view commaWords(Language language);

// One line of an answer as every door shows it: the output it gives (none
// for the model's and the inputs' lines), its label, the value with its
// digits and unit for eyes, and every digit for a copy.
struct AnswerLine {
    std::optional<DesignOutput> output;
    std::string label;
    std::string shown;
    std::string exact;
};

// The answer's lines in order: model, p(FA), N, p(D) and S/N (the one found
// marked exact), T, the estimates (marked where outside their fitted
// ranges), the gain and the loss.
std::vector<AnswerLine> answerLines(const DesignAnswer& answer, bool snrGiven, Language language);

}  // namespace roccalc::design
