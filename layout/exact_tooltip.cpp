#include "layout/exact_tooltip.h"

#include "text/number_reader.h"
#include "text/number_text.h"

namespace roccalc::layout {

std::string exactTooltip(const ExactAnswer& exact, std::string_view caption,
                         std::string_view separator) {
    const std::size_t first = caption.find_first_not_of(' ');
    if (!exact.value || first == std::string_view::npos) {
        return {};
    }
    // The caption as the user reads it: its separator back to a point.
    const std::string_view shownText = caption.substr(first);
    const std::size_t at = separator.empty() ? std::string_view::npos : shownText.find(separator);
    std::string withPoint(shownText.substr(0, at));
    if (at != std::string_view::npos) {
        withPoint += '.';
        withPoint += shownText.substr(at + separator.size());
    }
    const double shown = readNumber(withPoint);
    std::string text = "valore esatto per ";
    for (std::size_t i = 0; i < exact.question.size(); ++i) {
        const QuestionTerm& term = exact.question[i];
        if (i > 0) {
            text += i + 1 == exact.question.size() ? " e " : ", ";
        }
        text.append(term.name).append(" ");
        text += withSeparator(significantNumber(term.value, 6), separator);
        text += term.percent ? " %" : "";
    }
    const double difference = shown - *exact.value;
    text += ": " + withSeparator(significantNumber(*exact.value, 6), separator);
    text += " (differenza ";
    text += difference >= 0.0 ? "+" : "";
    text += withSeparator(significantNumber(difference, 3), separator) + ")";
    return text;
}

}  // namespace roccalc::layout
