#pragma once

#include <array>
#include <string>
#include <vector>

#include "detection/form1_fields.h"

namespace roccalc::saved {

// What a user typed and pressed in the calculator, kept as a session
// replays it: a box's text is logged only when a press reads it (or the
// session is saved), as its last text, so a word typed letter by letter
// is one line, not one a key.
class ActionLog {
  public:
    // The box's text now (any number of times between presses).
    void typed(TextBox box, std::string text);
    // A button pressed, after the texts it met.
    void pressed(Command command);
    // The chart's kept points cleared.
    void clearedPoints();
    // Everything logged, then the boxes' texts as they stand: a session's
    // actions.
    std::vector<std::string> actions() const;
    // Starts over, as a window that opened a session does before
    // replaying it.
    void clear();

  private:
    void flushTexts(std::vector<std::string>& into,
                    std::array<std::string, kTextBoxFields.size()>& logged) const;

    std::vector<std::string> lines_;
    std::array<std::string, kTextBoxFields.size()> shown_{};   // the boxes now
    std::array<std::string, kTextBoxFields.size()> logged_{};  // as the lines leave them
};

}  // namespace roccalc::saved
