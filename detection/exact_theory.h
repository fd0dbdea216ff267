#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "detection/calculator.h"
#include "detection/exact_answer.h"
#include "detection/form1.h"
#include "numerics/normal_distribution.h"

namespace roccalc {

// The exact theory of the calculator's own model (a known signal in
// Gaussian noise, Phi the standard normal, Q = 1 - Phi), computed beside the
// kernel's digits and never instead of them. Each exact value answers the
// question whose answer its caption shows, asked of the inputs that the
// calculation read; probabilities in percent.

// By the label's slot.
using ExactValues = std::array<ExactAnswer, kResultLabelCount>;

// Per shown caption (showsResult), each the `exact` of its result row in
// form1_fields.h:
//   q       Phi^-1(1 - p(FA)) for the p(FA) typed;
//   p(FA)   Q(q) at the q shown;
//   d       (Phi^-1(1 - p(FA)) - Phi^-1(1 - p(D)))^2 for the p(FA) whose q
//           the search used and the p(D) typed; none where p(D) <= p(FA);
//   p(D)    Q(q - sqrt(d)) at the q and d shown;
//   p(D) for the set d   Q(Phi^-1(1 - p(FA)) - sqrt(d set)), the same p(FA);
//   S/N dB  5 log10(d / (2 B RC)) for the exact d of the search whose d
//           section 3 used (without the calculator's + 0.00001).
ExactValues exactValues(const Form1& form, const Calculator& calculator);
// The same from a session's values and questions, where `shown` says per
// label slot whether its caption shows the result of its input.
ExactValues exactValues(const CurveState& state, const ReadInputs& in,
                        const std::array<bool, kResultLabelCount>& shown);

// The exact value that stands beside a caption, if any.
inline std::optional<double> exactValueOf(const ExactValues& values, ResultLabel label) {
    return values[slot(label)].value;
}

// The exact d that a p(FA) and a p(D), in percent, need; none where p(D)
// is not above p(FA) or either is no probability.
std::optional<double> exactIndex(double pfa, double pd);

}  // namespace roccalc
