#pragma once

#include <array>
#include <optional>
#include <string>

#include "detection/calculator.h"
#include "detection/form1.h"
#include "detection/session.h"

namespace roccalc::runs {

// A session's results for programs rather than eyes: each value as the
// calculator holds it, none where the window shows nothing or where it was
// computed at a q or d that no calculation gave (after a refused section 1,
// without section 1, or section 3 without a search), and a status that
// names what happened: "ok", or "refused:<box>", "run-out:q", "run-out:d",
// "no-result:<column>", joined by ';' in the window's order.
struct SessionNumbers {
    std::array<std::optional<double>, kResultLabelCount> values{};
    std::string status;
};

SessionNumbers sessionNumbers(const SessionTexts& texts, const Form1& form,
                              const Calculator& calculator);

}  // namespace roccalc::runs
