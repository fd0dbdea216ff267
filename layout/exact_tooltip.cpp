/*
 * Builds a result label's tooltip. It reads the number shown in the caption back, turning the
 * separator into a point, and joins the question's terms into one phrase. It then fills the
 * catalogue's TooltipExact text with that phrase, the exact value to 6 significant digits and the
 * shown value's signed difference from it to 3.
 */
#include "layout/exact_tooltip.h"

#include "text/catalogue.h"
#include "text/number_reader.h"
#include "text/number_text.h"

namespace roccalc::layout {

std::string exactTooltip(const ExactAnswer& exact, std::string_view caption,
                         std::string_view separator, text::Language language) {
    const std::size_t first = caption.find_first_not_of(' ');
    // Leading blanks are skipped first, so a caption of blanks only, like a missing exact value,
    // gives the empty string.
    if (!exact.value || first == std::string_view::npos) {
        return {};
    }
    // The caption as the user reads it: its separator back to a point.
    const std::string_view shownText = caption.substr(first);
    // An empty separator is kept out of find, which would match it at position 0 and split the
    // caption at its start; only the first separator is swapped, so "13,0169" with "," reads as
    // "13.0169".
    const std::size_t at = separator.empty() ? std::string_view::npos : shownText.find(separator);
    std::string withPoint(shownText.substr(0, at));
    if (at != std::string_view::npos) {
        withPoint += '.';
        withPoint += shownText.substr(at + separator.size());
    }
    const double shown = readNumber(withPoint);
    std::string question;
    for (std::size_t i = 0; i < exact.question.size(); ++i) {
        const QuestionTerm& term = exact.question[i];
        std::string said = std::string(term.name) + " " +
                           withSeparator(significantNumber(term.value, 6), separator) +
                           (term.percent ? " %" : "");
        // Terms before the last are joined by ", ", and the last of two or more goes in through
        // ListLast: for a, b, c the phrase is ListLast with first "a, b" and last "c"; a single
        // term stands alone.
        if (i > 0 && i + 1 == exact.question.size()) {
            question = text::say(text::TextId::ListLast, language,
                                 {{"first", question}, {"last", std::move(said)}});
        } else {
            question += i > 0 ? ", " : "";
            question += said;
        }
    }
    // Shown minus exact: 13.0312 shown against 13.0169 exact gives +0.0143; only a zero or
    // positive difference gets a "+" put before it.
    const double difference = shown - *exact.value;
    // Appended, not "+" + …: GCC 12 warns falsely on that form.
    std::string signedDifference = difference >= 0.0 ? "+" : "";
    signedDifference += withSeparator(significantNumber(difference, 3), separator);
    const std::string text =
        text::say(text::TextId::TooltipExact, language,
                  {{"question", question},
                   {"value", withSeparator(significantNumber(*exact.value, 6), separator)},
                   {"difference", signedDifference}});
    return text;
}

}  // namespace roccalc::layout
