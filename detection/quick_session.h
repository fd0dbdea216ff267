#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "detection/calculation_steps.h"
#include "detection/form1_fields.h"

namespace roccalc {

// The texts of one session's boxes by slot; none for a box not given.
using QuickTexts = std::array<std::optional<std::string_view>, kTextBoxCount>;

// What a fresh session leaves behind: the values, the questions asked, and
// the captions by slot (empty where a calculation did not run).
struct QuickSession {
    CurveState state;
    ReadInputs inputs;
    std::array<std::string, kResultLabelCount> captions;
    // Per label, whether its caption shows the result of its input.
    std::array<bool, kResultLabelCount> shown{};
};

// A fresh session run straight on the kernel, without a Form1: the common
// batch row, where section 1 is given and every calculation that runs shows
// the result of its input. It gives the captions, CurveState and inputs
// that runSession gives on a fresh MemoryForm1 and Calculator, which stays
// the reference (a test holds the two together on random and edge rows).
// False, with `session` unspecified, where anything else would happen (a
// refusal, a run-out, a section that runs at the stored or the start
// values and says so, a text longer than a box): the caller then runs the
// literal session. `session`'s strings are reused from call to call.
bool runQuickSession(const QuickTexts& texts, std::string_view decimalSeparator,
                     QuickSession& session);

}  // namespace roccalc
