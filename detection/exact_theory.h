#pragma once

#include <array>
#include <optional>

#include "detection/calculator.h"
#include "detection/form1.h"
#include "detection/normal_distribution.h"

namespace roccalc {

// The exact theory of the calculator's own model (a known signal in
// Gaussian noise, the exact normal distribution), computed beside the
// kernel's digits and never instead of them. Everything in percent.

// The exact value of each result, by its label's slot; which question each
// answers is in exactValues().
using ExactValues = std::array<std::optional<double>, kResultLabelCount>;

// The exact value behind each caption: q for the p(FA) read, the p(FA) at
// the shown q, d for the p(D) read at the shown q, the p(D) at the found and
// at the set d, and the S/N for the exact d. A value exists only where its
// result is shown (showsResult) and only when it is finite.
ExactValues exactValues(const Form1& form, const Calculator& calculator);

// The exact value that stands beside a caption, if any.
inline std::optional<double> exactValueOf(const ExactValues& values, ResultLabel label) {
    return values[slot(label)];
}

}  // namespace roccalc
