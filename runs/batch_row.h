#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "detection/calculator.h"
#include "detection/exact_theory.h"
#include "detection/memory_form1.h"
#include "detection/quick_session.h"
#include "detection/session.h"
#include "runs/numbers.h"
#include "text/catalogue.h"

namespace roccalc::runs {

// Running a batch row: a fresh session on its cells, straight on the kernel
// where it runs plainly (the quick session), else the window's session,
// whose refusals are said with the row's place. Its objects are made once
// and reused from row to row. Every door with a batch runs its rows here.
class BatchRow {
  public:
    // `here` gives "FILE:LINE: " for a message (none: nothing is said, the
    // status tells); `literalOnly` when the row must run through the
    // window's session (its chart point needs one).
    BatchRow(std::string separator, std::function<std::string()> here, bool literalOnly,
             text::Language language);

    // Runs the row; false when an input was refused or a section had no
    // result (said on stderr).
    bool run(const std::vector<std::string>& fields, const std::vector<TextBox>& boxes);

    // The results of the row last run.
    std::string_view caption(ResultLabel label) const;
    ExactValues exact() const;
    SessionNumbers numbers() const;
    // The window's session of the row last run, where it ran one (always
    // when `literalOnly`); none for a quick row.
    const Calculator* sessionCalculator() const { return quick_ ? nullptr : &*calculator_; }
    const Form1& sessionForm() const { return form_; }

  private:
    std::string separator_;
    std::function<std::string()> here_;
    text::Language language_;
    bool literalOnly_;
    bool quick_ = false;
    bool refused_ = false;
    QuickTexts quickTexts_;
    QuickSession quickSession_;
    SessionTexts texts_;
    MemoryForm1 form_;
    std::optional<Calculator> calculator_;
    std::function<void(Calculation)> explain_;  // made once, not once a row
};

}  // namespace roccalc::runs
