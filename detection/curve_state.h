#pragma once

#include <optional>

namespace roccalc {

// The calculator's persistent values: all 0 at start, kept while the window
// is open, never saved. Sections pass values to each other only through here.
struct CurveState {
    double q = 0.0;             // threshold, written by section 1
    double pfaCalc = 0.0;       // p(FA) in percent reached at q
    double d = 0.0;             // detection index found by the section 2 search
    double pdCalc = 0.0;        // last p(D) in percent, from either box of section 2
    double pdFound = 0.0;       // the p(D) reached by the section 2 search, at d
    double pdOfSetIndex = 0.0;  // the p(D) the second box gave for dSet
    double dSet = 0.0;          // d last taken by the second box
    double lastY = 0.0;         // last 1 +/- E of the p(D) evaluation

    bool operator==(const CurveState&) const = default;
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
    // Section 3's S/N in dB as its caption shows it; none where it has no
    // value (or has not run).
    std::optional<double> signalToNoise;
};

}  // namespace roccalc
