/*
 * Connects Form1's controls to the calculation steps. Each handler reads its boxes' texts, runs
 * the matching step, stores the Outcome in the calculation's slot, and writes captions through the
 * result rows' patterns with the chosen separator. A button's back colour serves as a request
 * flag. The search and set-index clicks paint it red and clear their captions. The timer ticks run
 * the calculation only while the flag is red, then paint it green. Section 1 and section 3 run
 * inside their clicks.
 */
#include "detection/calculator.h"

#include <utility>

#include "text/number_reader.h"
#include "text/result_pattern.h"

namespace roccalc {
Calculator::Calculator(Form1& form, std::string decimalSeparator, Evaluation evaluation)
    : form_(form), separator_(std::move(decimalSeparator)), kernel_(kernelPaths(evaluation)) {}

bool showsResult(const Form1& form, const Calculator& calculator, ResultLabel label) {
    // A run-out counts as a result: its captions hold the search's last values.
    const Outcome outcome = calculator.outcome(field(label).calculation);
    return (outcome == Outcome::Shown || outcome == Outcome::RanOut) &&
           !form.caption(label).empty();
}

void Calculator::show(ResultLabel label, std::optional<double> value) {
    // The pattern shape is indexed by the label's slot, which relies on the rows being in enum
    // order.
    form_.setCaption(label, formatPattern(value, kResultPatternShapes[slot(label)], separator_));
}

void Calculator::showResults(Calculation calculation) {
    // Driven by the table, so a new result row is shown without changing this loop.
    for (const ResultLabelField& row : kResultLabelFields) {
        if (row.calculation == calculation) {
            show(row.label, row.value(state_, inputs_));
        }
    }
}

void Calculator::Command1_Click() {
    // A new threshold: every other section starts again.
    for (const ResultLabelField& row : kResultLabelFields) {
        if (row.calculation != Calculation::Section1) {
            form_.setCaption(row.label, "");
        }
    }
    for (const TextBoxField& row : kTextBoxFields) {
        if (row.calculation != Calculation::Section1) {
            form_.setText(row.box, "");
        }
    }
    form_.setBackColor(FlagButton::ComputeThreshold, kRed);
    form_.setCaption(ResultLabel::FalseAlarmReached, "");
    form_.setCaption(ResultLabel::Threshold, "");
    s1();
}

void Calculator::s1() {
    const double v = readNumber(form_.text(TextBox::FalseAlarmSet));
    const Outcome outcome = runSection1(v, kernel_, state_, inputs_);
    outcomes_[slot(Calculation::Section1)] = outcome;
    // Only an input above the limit empties the box; a zero input keeps its text.
    if (outcome == Outcome::AboveLimit) {
        form_.setText(TextBox::FalseAlarmSet, "");
    }
    // Shown on every path: a refused input redisplays the stored values.
    showResults(Calculation::Section1);
    form_.setBackColor(FlagButton::ComputeThreshold, kGreen);
}

void Calculator::Command2_Click() {
    form_.setBackColor(FlagButton::SearchIndex, kRed);
    form_.setCaption(ResultLabel::DetectionReached, "");
    form_.setCaption(ResultLabel::DetectionIndex, "");
}

void Calculator::Timer1_Timer() {
    // Painting the flag green in s2 means one click gives one search, however many ticks follow.
    if (form_.backColor(FlagButton::SearchIndex) == kRed) {
        s2();
    }
}

void Calculator::s2() {
    const double v = readNumber(form_.text(TextBox::DetectionSet));
    const Outcome outcome = runIndexSearch(v, kernel_, state_, inputs_);
    outcomes_[slot(Calculation::IndexSearch)] = outcome;
    if (outcome == Outcome::BelowReached) {
        form_.setText(TextBox::DetectionSet, "");
    }
    // On a refusal, the captions that Command2_Click emptied stay empty.
    if (outcome == Outcome::Shown || outcome == Outcome::RanOut) {
        showResults(Calculation::IndexSearch);
    }
    form_.setBackColor(FlagButton::SearchIndex, kGreen);
}

void Calculator::Command4_Click() {
    form_.setBackColor(FlagButton::ComputeSetIndex, kRed);
    form_.setCaption(ResultLabel::DetectionForSetIndex, "");
}

void Calculator::Timer2_Timer() {
    if (form_.backColor(FlagButton::ComputeSetIndex) == kRed) {
        s3();
    }
}

void Calculator::s3() {
    const double v = readNumber(form_.text(TextBox::SetIndex));
    const Outcome outcome = runSetIndex(v, kernel_, state_, inputs_);
    outcomes_[slot(Calculation::SetIndex)] = outcome;
    // Unlike the search, this has no run-out case, so only Shown writes the caption.
    if (outcome == Outcome::Shown) {
        showResults(Calculation::SetIndex);
    }
    form_.setBackColor(FlagButton::ComputeSetIndex, kGreen);
}

void Calculator::Command3_Click() {
    form_.setCaption(ResultLabel::SignalToNoise, "");
    const double bandwidth = readNumber(form_.text(TextBox::Bandwidth));
    const double rcTime = readNumber(form_.text(TextBox::RcTime));
    const std::optional<double> value = runSection3(bandwidth, rcTime, state_, inputs_);
    // No value becomes NoValue, and showResults then writes the empty caption.
    outcomes_[slot(Calculation::Section3)] = value ? Outcome::Shown : Outcome::NoValue;
    showResults(Calculation::Section3);
}

}  // namespace roccalc
