/*
 * Runs the window's four calculations on numbers already read from their boxes. Each run writes
 * its results into CurveState, records in ReadInputs the inputs it read, and returns an Outcome.
 * Section 1 stores q and the p(FA) it reached. The index search and the set-index box work at that
 * stored q, and section 3 works at the stored d. Until section 1 has searched, they work at q 0
 * with pfaOfThreshold at 50.
 */
#include "detection/calculation_steps.h"

#include "detection/signal_to_noise.h"

namespace roccalc {

Outcome runSection1(double v, const KernelPaths& kernel, CurveState& state, ReadInputs& inputs) {
    // Recorded before any check, so a refused click still counts as the last p(FA) typed.
    inputs.pfaSet = v;
    // A zero or unreadable input returns before the search and leaves q and pfaCalc as they were.
    if (v == 0.0) {
        return Outcome::ReadsAsZero;
    }
    if (v > kHighestFalseAlarm) {
        return Outcome::AboveLimit;
    }
    const ThresholdSearchResult found = kernel.searchThreshold(v);
    state.q = found.q;
    state.pfaCalc = found.pfaCalc;
    // Updated only when a search actually ran, so later sections report the p(FA) whose q they
    // use.
    inputs.pfaOfThreshold = v;
    return state.q > kThresholdLimit ? Outcome::RanOut : Outcome::Shown;
}

Outcome runIndexSearch(double v, const KernelPaths& kernel, CurveState& state, ReadInputs& inputs) {
    // Written as a negated test so that NaN is refused as well.
    if (!(v >= 0.0)) {
        return Outcome::Negative;
    }
    // For example, with pfaCalc 1.0 a p(D) of 0.5 is refused and CurveState is left untouched.
    if (v < state.pfaCalc) {
        return Outcome::BelowReached;
    }
    const IndexSearchResult found = kernel.searchIndex(state.q, v);
    state.d = found.d;
    state.pdCalc = found.last.percent;
    state.pdFound = found.last.percent;
    state.lastY = found.last.y;
    inputs.searched = true;
    // Snapshot of the p(FA) behind the q this search used.
    inputs.searchPfa = inputs.pfaOfThreshold;
    inputs.searchPd = v;
    return state.d > kIndexLimit ? Outcome::RanOut : Outcome::Shown;
}

Outcome runSetIndex(double v, const KernelPaths& kernel, CurveState& state, ReadInputs& inputs) {
    // The negated test also refuses NaN.
    if (!(v >= 0.0 && v <= kHighestSetIndex)) {
        return Outcome::OutsideRange;
    }
    state.dSet = v;
    inputs.setIndexPfa = inputs.pfaOfThreshold;
    const DetectionValue value = detectionPercent(state.q, state.dSet, kFineStep, kernel.erf);
    state.pdCalc = value.percent;
    state.pdOfSetIndex = value.percent;
    state.lastY = value.y;
    return Outcome::Shown;
}

bool ranPlainly(Calculation calculation, Outcome outcome, Outcome section1,
                const ReadInputs& inputs) {
    return outcome == Outcome::Shown &&
           (!readsThreshold(calculation) || section1 == Outcome::Shown) &&
           (calculation != Calculation::Section3 || inputs.searched);
}

std::optional<double> runSection3(double bandwidth, double rcTime, const CurveState& state,
                                  ReadInputs& inputs) {
    inputs.bandwidth = bandwidth;
    inputs.rcTime = rcTime;
    // Copies the search snapshot, so a later search does not change which d section 3's result
    // refers to.
    inputs.section3Searched = inputs.searched;
    inputs.section3Pfa = inputs.searchPfa;
    inputs.section3Pd = inputs.searchPd;
    inputs.signalToNoise = signalToNoiseDb(state.d, bandwidth, rcTime);
    return inputs.signalToNoise;
}

}  // namespace roccalc
