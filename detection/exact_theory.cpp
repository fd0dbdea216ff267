/*
 * Computes the exact-theory value beside each caption that shows a result, each by its row's exact
 * formula. One Thresholds cache is shared across the rows of a call, so quantiles of a repeated
 * p(FA) or p(D) are computed once.
 */
#include "detection/exact_theory.h"

#include <array>
#include <cmath>

namespace roccalc {

std::optional<double> exactIndex(double pfa, double pd) {
    Thresholds threshold;
    return indexBetween(pfa, pd, threshold);
}

std::optional<double> exactDecibels(double d, double bandwidth, double rcTime) {
    // For example, d 20, B 1 and RC 1 give 5·log10(10) = 5 dB. A zero product gives no finite
    // value, so none.
    return finiteValue(5.0 * std::log10(d / (2.0 * bandwidth * rcTime)));
}

ExactValues exactValues(const Form1& form, const Calculator& calculator) {
    std::array<bool, kResultLabelCount> shown{};
    for (const ResultLabelField& row : kResultLabelFields) {
        shown[slot(row.label)] = showsResult(form, calculator, row.label);
    }
    return exactValues(calculator.state(), calculator.inputs(), shown);
}

ExactValues exactValues(const CurveState& state, const ReadInputs& in,
                        const std::array<bool, kResultLabelCount>& shown) {
    ExactValues values;
    Thresholds threshold;
    for (const ResultLabelField& row : kResultLabelFields) {
        // Labels that show no result keep an answer with no value and an empty question.
        if (shown[slot(row.label)]) {
            values[slot(row.label)] = row.exact(state, in, threshold);
        }
    }
    return values;
}

}  // namespace roccalc
