#pragma once

#include <string>
#include <string_view>

#include "detection/calculator.h"
#include "detection/memory_form1.h"
#include "detection/session.h"
#include "runs/replay_line.h"

namespace roccalc::runs {

// A window session played line by line, as a replay writes it: every door
// that replays (the command line, the Node door, Python) plays it here.
class ReplaySession {
  public:
    explicit ReplaySession(std::string separator) : calculator_(form_, std::move(separator)) {}
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    struct Step {
        ReplayLine line;
        SessionTexts textsBefore;  // a command's: the boxes as it read them
        std::string json;          // a command's: the window after it
    };
    // Sets a box, clicks a button (with its tick), or skips; a Bad line
    // changes nothing.
    Step play(std::string_view line);

    const MemoryForm1& form() const { return form_; }
    const Calculator& calculator() const { return calculator_; }

  private:
    MemoryForm1 form_;
    Calculator calculator_;
};

}  // namespace roccalc::runs
