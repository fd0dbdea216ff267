#pragma once

#include <string>
#include <string_view>

#include "detection/exact_theory.h"
#include "text/catalogue.h"

namespace roccalc::layout {

// The tooltip of a result label, in the chosen language: the question the
// exact value answers, the value to 6 significant digits and its difference
// from the shown caption ("valore esatto per p(FA) 1 % e p(D) 90 %: 13.0169
// (differenza +0.0143)"), numbers with `separator` for the point. Empty for
// an empty caption or where there is no exact value.
std::string exactTooltip(const ExactAnswer& exact, std::string_view caption,
                         std::string_view separator, text::Language language);

}  // namespace roccalc::layout
