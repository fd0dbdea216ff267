#include "detection/calculator.h"

#include <utility>

#include "text/number_reader.h"
#include "text/result_pattern.h"

namespace roccalc {
Calculator::Calculator(Form1& form, std::string decimalSeparator, Evaluation evaluation)
    : form_(form), separator_(std::move(decimalSeparator)), kernel_(kernelPaths(evaluation)) {}

bool showsResult(const Form1& form, const Calculator& calculator, ResultLabel label) {
    const Outcome outcome = calculator.outcome(field(label).calculation);
    return (outcome == Outcome::Shown || outcome == Outcome::RanOut) &&
           !form.caption(label).empty();
}

void Calculator::show(ResultLabel label, std::optional<double> value) {
    form_.setCaption(label, formatPattern(value, kResultPatternShapes[slot(label)], separator_));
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
    form_.setBackColor(FlagButton::Command1, kRed);
    form_.setCaption(ResultLabel::Label19, "");
    form_.setCaption(ResultLabel::Label11, "");
    s1();
}

void Calculator::s1() {
    const double v = readNumber(form_.text(TextBox::Text1));
    const Outcome outcome = runSection1(v, kernel_, state_, inputs_);
    outcomes_[slot(Calculation::Section1)] = outcome;
    if (outcome == Outcome::AboveLimit) {
        form_.setText(TextBox::Text1, "");
    }
    // Shown on every path: a refused input redisplays the stored values.
    show(ResultLabel::Label19, state_.pfaCalc);
    show(ResultLabel::Label11, state_.q);
    form_.setBackColor(FlagButton::Command1, kGreen);
}

void Calculator::Command2_Click() {
    form_.setBackColor(FlagButton::Command2, kRed);
    form_.setCaption(ResultLabel::Label14, "");
    form_.setCaption(ResultLabel::Label16, "");
}

void Calculator::Timer1_Timer() {
    if (form_.backColor(FlagButton::Command2) == kRed) {
        s2();
    }
}

void Calculator::s2() {
    const double v = readNumber(form_.text(TextBox::Text2));
    const Outcome outcome = runIndexSearch(v, kernel_, state_, inputs_);
    outcomes_[slot(Calculation::IndexSearch)] = outcome;
    if (outcome == Outcome::BelowReached) {
        form_.setText(TextBox::Text2, "");
    }
    if (outcome == Outcome::Shown || outcome == Outcome::RanOut) {
        show(ResultLabel::Label14, state_.pdCalc);
        show(ResultLabel::Label16, state_.d);
    }
    form_.setBackColor(FlagButton::Command2, kGreen);
}

void Calculator::Command4_Click() {
    form_.setBackColor(FlagButton::Command4, kRed);
    form_.setCaption(ResultLabel::Label27, "");
}

void Calculator::Timer2_Timer() {
    if (form_.backColor(FlagButton::Command4) == kRed) {
        s3();
    }
}

void Calculator::s3() {
    const double v = readNumber(form_.text(TextBox::Text5));
    const Outcome outcome = runSetIndex(v, kernel_, state_, inputs_);
    outcomes_[slot(Calculation::SetIndex)] = outcome;
    if (outcome == Outcome::Shown) {
        show(ResultLabel::Label27, state_.pdCalc);
    }
    form_.setBackColor(FlagButton::Command4, kGreen);
}

void Calculator::Command3_Click() {
    form_.setCaption(ResultLabel::Label20, "");
    const double bandwidth = readNumber(form_.text(TextBox::Text3));
    const double rcTime = readNumber(form_.text(TextBox::Text4));
    const std::optional<double> value = runSection3(bandwidth, rcTime, state_, inputs_);
    outcomes_[slot(Calculation::Section3)] = value ? Outcome::Shown : Outcome::NoValue;
    show(ResultLabel::Label20, value);
}

}  // namespace roccalc
