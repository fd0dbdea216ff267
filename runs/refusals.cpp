/*
 * Turns a calculation's outcome into words for stderr. refusalReason gives the outcome words, and
 * usesStoredThreshold detects a threshold reader that ran after section 1 was refused in the same
 * session. explainCalculation combines these with describeInputs into one line for each condition
 * found, each line starting with the boxes and their quoted texts. All of them read the
 * calculator's current outcomes, so they must be called right after the calculation ran.
 */
#include "runs/refusals.h"

#include "detection/calculation_steps.h"
#include "detection/outcome_words.h"
#include "runs/diagnostics.h"
#include "text/number_text.h"

namespace roccalc::runs {

std::optional<std::string> refusalReason(Calculation calculation, const Calculator& calculator,
                                         text::Language language) {
    return outcomeWords(calculation, calculator, language, ".");
}

bool usesStoredThreshold(Calculation calculation, const SessionTexts& texts,
                         const Calculator& calculator) {
    const Outcome section1 = calculator.outcome(Calculation::Section1);
    // Both parts are needed: section 1 must be among this session's texts, and its outcome must be
    // one of these two refusals; any other outcome of section 1 does not count.
    return readsThreshold(calculation) && texts.runs(Calculation::Section1) &&
           (section1 == Outcome::ReadsAsZero || section1 == Outcome::AboveLimit);
}

std::string describeInputs(Calculation calculation, const SessionTexts& texts,
                           const std::function<std::string(TextBox)>& where) {
    std::string out;
    // Boxes appear in kTextBoxFields order. A box with no text is quoted as an empty string, so
    // every box the calculation reads is named.
    for (const TextBoxField& row : kTextBoxFields) {
        if (row.calculation != calculation) {
            continue;
        }
        if (!out.empty()) {
            out += ", ";
        }
        out += where(row.box) + ' ' + quoted(texts[row.box].value_or(std::string()));
    }
    return out;
}

std::vector<std::string> explainCalculation(Calculation calculation, const SessionTexts& texts,
                                            const Calculator& calculator,
                                            const std::function<std::string(TextBox)>& where,
                                            text::Language language) {
    // What to say is decided first; the words (quoted inputs and all) are
    // built only when there is something to say, which is rare.
    const Outcome outcome = calculator.outcome(calculation);
    const Outcome section1 = calculator.outcome(Calculation::Section1);
    // The one rule of a plain run, which the quick session also follows.
    if (ranPlainly(calculation, outcome, section1, calculator.inputs())) {
        return {};
    }
    // Only a shown result or a run-out gives a number that may look plausible, so only these are
    // checked for a missing section 1 or a missing search.
    const bool answered = outcome == Outcome::Shown || outcome == Outcome::RanOut;
    const bool storedThreshold = usesStoredThreshold(calculation, texts, calculator);
    // A plausible number from a section that never ran is said in words.
    const bool noSection1 = answered && readsThreshold(calculation) &&
                            calculator.outcome(Calculation::Section1) == Outcome::NotRun;
    const bool noSearch =
        answered && calculation == Calculation::Section3 && !calculator.inputs().searched;
    std::optional<std::string> reason = refusalReason(calculation, calculator, language);
    std::vector<std::string> lines;
    // The cheap checks come first; describeInputs runs only when at least one line will be
    // written.
    if (!storedThreshold && !noSection1 && !noSearch && !reason) {
        return lines;
    }
    const std::string inputs = describeInputs(calculation, texts, where);
    using text::TextId;
    if (storedThreshold) {
        lines.push_back(
            text::say(TextId::RefusalStoredThreshold, language,
                      {{"inputs", inputs}, {"q", significantNumber(calculator.state().q, 6)}}));
    }
    if (noSection1) {
        lines.push_back(text::say(TextId::RefusalNoSection1, language, {{"inputs", inputs}}));
    }
    if (noSearch) {
        lines.push_back(text::say(TextId::RefusalNoSearch, language, {{"inputs", inputs}}));
    }
    if (reason) {
        // The refusal line is the inputs and then the reason, joined by one space.
        lines.push_back(inputs + ' ' + *reason);
    }
    return lines;
}

}  // namespace roccalc::runs
