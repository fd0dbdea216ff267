/*
 * Turns a finished session into values and a status for programs. It takes each calculation the
 * session ran, in window order. For each one it decides whether its values rest on a q or d that
 * no calculation gave, appends status words for its outcome, and copies each result the window
 * shows unless that result is left out. The index search's decision is carried to section 3 in
 * indexLeftOut, so the loop relies on the index search being visited before section 3.
 */
#include "runs/numbers.h"

#include "runs/refusals.h"

namespace roccalc::runs {
namespace {

// The first box of a calculation: the one a refusal names.
std::string_view boxKey(Calculation calculation) {
    // The first matching row wins; a calculation with no box gives an empty name.
    for (const TextBoxField& row : kTextBoxFields) {
        if (row.calculation == calculation) {
            return row.key;
        }
    }
    return {};
}

// The first result column of a calculation.
std::string_view resultColumn(Calculation calculation) {
    for (const ResultLabelField& row : kResultLabelFields) {
        if (row.calculation == calculation) {
            return row.column;
        }
    }
    return {};
}

}  // namespace

SessionNumbers sessionNumbers(const SessionTexts& texts, const Form1& form,
                              const Calculator& calculator) {
    SessionNumbers numbers;
    // Joins entries with ';', each as what:name. For example, a refused box X followed by a
    // run-out gives "refused:X;run-out:d".
    auto say = [&](std::string_view what, std::string_view name) {
        if (!numbers.status.empty()) {
            numbers.status += ';';
        }
        numbers.status.append(what);
        numbers.status += ':';
        numbers.status.append(name);
    };
    bool indexLeftOut = false;  // section 2's values, which section 3 reads
    const Outcome section1 = calculator.outcome(Calculation::Section1);
    for (const Calculation calculation : kCalculationsInWindowOrder) {
        if (!texts.runs(calculation)) {
            continue;
        }
        const Outcome outcome = calculator.outcome(calculation);
        // Values at a q or d that no calculation gave are left out.
        bool startValues = false;
        // A threshold reader whose section 1 never ran gets a no-result entry on the threshold
        // column, and its values are left out.
        if (readsThreshold(calculation) && section1 == Outcome::NotRun) {
            say("no-result", field(ResultLabel::Threshold).column);
            startValues = true;
        } else if (usesStoredThreshold(calculation, texts, calculator)) {
            startValues = true;  // section 1's refusal is said already
        } else if (calculation == Calculation::Section3 && !calculator.inputs().searched) {
            say("no-result", field(ResultLabel::DetectionIndex).column);
            startValues = true;
        } else if (calculation == Calculation::Section3 && indexLeftOut) {
            startValues = true;  // its d was found at a q that no calculation gave
        }
        // Only the index search sets the flag, and it stays as set until section 3 reads it.
        if (calculation == Calculation::IndexSearch) {
            indexLeftOut = startValues;
        }
        // The outcome words are added regardless of startValues, so one calculation can add two
        // entries, e.g. a no-result for the threshold and a run-out.
        switch (outcome) {
            case Outcome::ReadsAsZero:
            case Outcome::AboveLimit:
            case Outcome::Negative:
            case Outcome::BelowReached:
            case Outcome::OutsideRange:
                say("refused", boxKey(calculation));
                break;
            case Outcome::RanOut:
                // Section 1 runs out while searching q; every other calculation runs out on d.
                say("run-out", calculation == Calculation::Section1 ? "q" : "d");
                break;
            case Outcome::NoValue:
                say("no-result", resultColumn(calculation));
                break;
            case Outcome::NotRun:
            case Outcome::Shown:
                break;
        }
        // Only this calculation's labels are filled, and only when its values are not left out and
        // the window shows a result; every other slot stays an empty optional.
        for (const ResultLabelField& row : kResultLabelFields) {
            if (row.calculation == calculation && !startValues &&
                showsResult(form, calculator, row.label)) {
                numbers.values[slot(row.label)] =
                    row.value(calculator.state(), calculator.inputs());
            }
        }
    }
    // "ok" appears only when no entry was said at all.
    if (numbers.status.empty()) {
        numbers.status = "ok";
    }
    return numbers;
}

}  // namespace roccalc::runs
