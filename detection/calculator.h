#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "detection/calculation_steps.h"
#include "detection/curve_state.h"
#include "detection/evaluation.h"
#include "detection/form1.h"

namespace roccalc {

// The calculator behind Form1: CurveState and every handler and procedure,
// named after the control and event they serve. Handlers work only through
// the Form1 model, so the same object runs in the window, the command line
// and the tests.
class Calculator {
  public:
    explicit Calculator(Form1& form, std::string decimalSeparator = ".",
                        Evaluation evaluation = Evaluation::Fast);

    // Section 1: threshold q from p(FA); runs inside the click.
    void Command1_Click();
    // Section 2 search: the click only raises the request flag (red), the
    // next tick runs the long search, so the red button is painted first.
    void Command2_Click();
    void Timer1_Timer();
    // Section 2, second box: p(D) for a set d, requested the same way.
    void Command4_Click();
    void Timer2_Timer();
    // Section 3: S/N in dB; short, runs inside the click.
    void Command3_Click();

    const CurveState& state() const { return state_; }
    Outcome outcome(Calculation calculation) const { return outcomes_[slot(calculation)]; }
    const ReadInputs& inputs() const { return inputs_; }
    const std::string& decimalSeparator() const { return separator_; }

  private:
    void s1();
    void s2();
    void s3();
    // A result's caption by its pattern; no value gives the empty text.
    void show(ResultLabel label, std::optional<double> value);
    // Each result of the calculation, with the value its row names.
    void showResults(Calculation calculation);

    Form1& form_;
    std::string separator_;
    KernelPaths kernel_;
    CurveState state_;
    std::array<Outcome, kCalculationsInWindowOrder.size()> outcomes_{};
    ReadInputs inputs_;
};

// Whether a result label shows the result of its calculation's input: the
// calculation ran on it (or its search ran out) and the caption is not
// empty. A refused input's redisplayed or emptied caption is not a result.
bool showsResult(const Form1& form, const Calculator& calculator, ResultLabel label);

}  // namespace roccalc
