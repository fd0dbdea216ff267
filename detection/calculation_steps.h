#pragma once

#include <optional>

#include "detection/curve_state.h"
#include "detection/evaluation.h"
#include "detection/form1_fields.h"

namespace roccalc {

// The highest p(FA) section 1 takes (the window's hint says 49 %, its test
// is 49.5).
inline constexpr double kHighestFalseAlarm = 49.5;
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

// The four calculations on the numbers their boxes read: each updates
// CurveState and ReadInputs as the window's handler does and says how it
// ended. The Calculator wraps them in the window's texts and captions; a
// batch's quick session runs them directly. One place decides every bound.

// Section 1: threshold q from p(FA) v.
Outcome runSection1(double v, const KernelPaths& kernel, CurveState& state, ReadInputs& inputs);
// Section 2: the search for d from p(D) v at the stored q.
Outcome runIndexSearch(double v, const KernelPaths& kernel, CurveState& state, ReadInputs& inputs);
// Section 2, second box: p(D) for a set d v at the stored q.
Outcome runSetIndex(double v, const KernelPaths& kernel, CurveState& state, ReadInputs& inputs);
// Whether a calculation reads the threshold that section 1 stored.
inline bool readsThreshold(Calculation calculation) {
    return calculation == Calculation::IndexSearch || calculation == Calculation::SetIndex;
}

// Whether a calculation's run gave the plain result of its own input, with
// nothing to say beside its captions: shown, on a threshold that section 1
// found for its own p(FA) (for the calculations that read q), and for
// section 3 on a d that a search found. Anything else (a refusal, a
// run-out, a run at the stored or the start values) the doors say in words
// (runs/refusals.h), and the quick session leaves to the literal one.
bool ranPlainly(Calculation calculation, Outcome outcome, Outcome section1,
                const ReadInputs& inputs);

// Section 3: S/N in dB for the stored d; none gives Outcome::NoValue.
std::optional<double> runSection3(double bandwidth, double rcTime, const CurveState& state,
                                  ReadInputs& inputs);

}  // namespace roccalc
