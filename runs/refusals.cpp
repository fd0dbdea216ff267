#include "runs/refusals.h"

#include "detection/calculation_steps.h"
#include "detection/index_search.h"
#include "detection/threshold_search.h"
#include "runs/diagnostics.h"
#include "text/number_text.h"

namespace roccalc::runs {
namespace {

// Numbers in messages: six significant digits, '.' as the separator.
std::string number(double value) {
    return significantNumber(value, 6);
}

std::string storedSection1(const CurveState& state) {
    return "the stored q " + number(state.q) + " and p(FA) " + number(state.pfaCalc) +
           " % are shown";
}

}  // namespace

std::optional<std::string> refusalReason(Calculation calculation, const Calculator& calculator) {
    const CurveState& state = calculator.state();
    switch (calculator.outcome(calculation)) {
        case Outcome::NotRun:
        case Outcome::Shown:
            return std::nullopt;
        case Outcome::ReadsAsZero:
            return "reads as 0: no threshold is searched; " + storedSection1(state);
        case Outcome::AboveLimit:
            return "is above " + number(kHighestFalseAlarm) + " %: refused, the box is emptied; " +
                   storedSection1(state);
        case Outcome::RanOut:
            if (calculation == Calculation::Section1) {
                return "is below every p(FA) reached up to q = " + number(kThresholdLimit) +
                       ": the search ran out at q " + number(state.q) + ", p(FA) " +
                       number(state.pfaCalc) + " %";
            }
            return "is not exceeded up to d = " + number(kIndexLimit) +
                   ": the search ran out at d " + number(state.d) + ", p(D) " +
                   number(state.pdCalc) + " %";
        case Outcome::Negative:
            return std::string("is below 0: refused, no search");
        case Outcome::BelowReached:
            return "is below the p(FA) reached, " + number(state.pfaCalc) +
                   " %: refused, the box is emptied (give a p(D) above it)";
        case Outcome::OutsideRange:
            return "is outside 0 to " + number(kHighestSetIndex) + ": refused";
        case Outcome::NoValue:
            return std::string(
                "give no S/N: a bandwidth or RC time of 0, or a quotient with no finite root");
    }
    return std::nullopt;
}

bool usesStoredThreshold(Calculation calculation, const SessionTexts& texts,
                         const Calculator& calculator) {
    const Outcome section1 = calculator.outcome(Calculation::Section1);
    return readsThreshold(calculation) && texts.runs(Calculation::Section1) &&
           (section1 == Outcome::ReadsAsZero || section1 == Outcome::AboveLimit);
}

std::string describeInputs(Calculation calculation, const SessionTexts& texts,
                           const std::function<std::string(TextBox)>& where) {
    std::string out;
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
                                            const std::function<std::string(TextBox)>& where) {
    // What to say is decided first; the words (quoted inputs and all) are
    // built only when there is something to say, which is rare.
    const Outcome outcome = calculator.outcome(calculation);
    const Outcome section1 = calculator.outcome(Calculation::Section1);
    // The one rule of a plain run, which the quick session also follows.
    if (ranPlainly(calculation, outcome, section1, calculator.inputs())) {
        return {};
    }
    const bool answered = outcome == Outcome::Shown || outcome == Outcome::RanOut;
    const bool storedThreshold = usesStoredThreshold(calculation, texts, calculator);
    // A plausible number from a section that never ran is said in words.
    const bool noSection1 = answered && readsThreshold(calculation) &&
                            calculator.outcome(Calculation::Section1) == Outcome::NotRun;
    const bool noSearch =
        answered && calculation == Calculation::Section3 && !calculator.inputs().searched;
    std::optional<std::string> reason = refusalReason(calculation, calculator);
    std::vector<std::string> lines;
    if (!storedThreshold && !noSection1 && !noSearch && !reason) {
        return lines;
    }
    const std::string inputs = describeInputs(calculation, texts, where);
    if (storedThreshold) {
        lines.push_back(inputs + ": section 1 was refused, so this runs at the stored q " +
                        number(calculator.state().q));
    }
    if (noSection1) {
        lines.push_back(inputs + ": section 1 did not run, so this runs at q 0 (p(FA) 50 %)");
    }
    if (noSearch) {
        lines.push_back(inputs + ": section 2 did not search, so this runs at d 0");
    }
    if (reason) {
        lines.push_back(inputs + ' ' + *reason);
    }
    return lines;
}

}  // namespace roccalc::runs
