#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "detection/curve_state.h"
#include "detection/evaluation.h"
#include "detection/form1.h"

namespace roccalc {

// The highest d the second box takes.
inline constexpr double kHighestSetIndex = 40.0;

// How a calculation's last run ended. The window shows only the captions;
// the command line says in words why a calculation gave no result.
enum class Outcome {
    NotRun,
    Shown,         // the result of the input
    ReadsAsZero,   // section 1: the text reads as 0, the stored values are shown
    AboveLimit,    // section 1: above 49.5 %, the box is emptied
    RanOut,        // a search reached the end of its grid without stopping
    Negative,      // section 2: a p(D) below 0
    BelowReached,  // section 2: a p(D) below the p(FA) reached, the box is emptied
    OutsideRange,  // second box: a d outside 0 to 40
    NoValue,       // section 3: a bandwidth or RC of 0, or no finite value
};

// The questions the calculations last answered, as their inputs read them,
// for the exact values computed beside the kernel.
struct ReadInputs {
    // Section 1: the p(FA) of the last click, and the p(FA) typed in the
    // run that set CurveState's q (50 % while section 1 never searched: the
    // calculator works at q 0).
    double pfaSet = 0.0;
    double pfaOfThreshold = 50.0;
    // The section 2 search that set CurveState's d: the p(FA) whose q it
    // used and the p(D) typed; none until a search has run.
    bool searched = false;
    double searchPfa = 0.0;
    double searchPd = 0.0;
    // The second box: the p(FA) whose q it used (its d is CurveState's dSet).
    double setIndexPfa = 0.0;
    // Section 3: its boxes and the search whose d it used, as they were
    // when it ran.
    double bandwidth = 0.0;
    double rcTime = 0.0;
    bool section3Searched = false;
    double section3Pfa = 0.0;
    double section3Pd = 0.0;
};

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
