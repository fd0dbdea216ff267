/*
 * Turns a calculation's outcome, as the calculator reports it, into the catalogue's refusal
 * sentence. Each placeholder is filled with a number from the curve state or a limit, written to 6
 * significant digits with the given separator.
 */
#include "detection/outcome_words.h"

#include "detection/calculation_steps.h"
#include "detection/index_search.h"
#include "detection/threshold_search.h"
#include "text/number_text.h"

namespace roccalc {

std::optional<std::string> outcomeWords(Calculation calculation, const Calculator& calculator,
                                        text::Language language, std::string_view separator) {
    using text::TextId;
    const CurveState& state = calculator.state();
    auto n = [&](double value) { return withSeparator(significantNumber(value, 6), separator); };
    // The sentence naming the stored q and false-alarm probability. It is built only by the cases
    // that embed it under the key "stored".
    auto stored = [&] {
        return text::say(TextId::RefusalStored, language,
                         {{"q", n(state.q)}, {"pfa", n(state.pfaCalc)}});
    };
    switch (calculator.outcome(calculation)) {
        // A calculation that did not run, or that showed its result, needs no words, so it gets no
        // value.
        case Outcome::NotRun:
        case Outcome::Shown:
            return std::nullopt;
        case Outcome::ReadsAsZero:
            return text::say(TextId::RefusalReadsAsZero, language, {{"stored", stored()}});
        case Outcome::AboveLimit:
            return text::say(TextId::RefusalAboveLimit, language,
                             {{"limit", n(kHighestFalseAlarm)}, {"stored", stored()}});
        case Outcome::RanOut:
            // A run-out in section 1 names the threshold limit with q and pfa. A run-out in any
            // other calculation names the index limit with the d and p(D) reached.
            if (calculation == Calculation::Section1) {
                return text::say(
                    TextId::RefusalRanOutThreshold, language,
                    {{"limit", n(kThresholdLimit)}, {"q", n(state.q)}, {"pfa", n(state.pfaCalc)}});
            }
            return text::say(
                TextId::RefusalRanOutIndex, language,
                {{"limit", n(kIndexLimit)}, {"d", n(state.d)}, {"pd", n(state.pdCalc)}});
        case Outcome::Negative:
            return std::string(text::say(TextId::RefusalNegative, language));
        case Outcome::BelowReached:
            return text::say(TextId::RefusalBelowReached, language, {{"pfa", n(state.pfaCalc)}});
        case Outcome::OutsideRange:
            return text::say(TextId::RefusalOutsideRange, language,
                             {{"limit", n(kHighestSetIndex)}});
        case Outcome::NoValue:
            return std::string(text::say(TextId::RefusalNoValue, language));
    }
    // Reached only for an outcome value outside the listed cases.
    return std::nullopt;
}

}  // namespace roccalc
