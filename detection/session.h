#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "detection/calculator.h"
#include "detection/form1.h"

namespace roccalc {

// A button's click, as the window delivers it: Command1 and Command3
// compute inside it, Command2 and Command4 only raise their request flag.
void click(Calculator& calculator, Command command);

// The tick of the timer that serves a button's request flag (Timer1 for
// Command2, Timer2 for Command4); nothing for a button without a timer.
void tick(Calculator& calculator, Command command);

// A click where there is no event loop: the tick follows at once.
void press(Calculator& calculator, Command command);

// The box texts of one session; a box without a text belongs to a
// calculation that does not run.
class SessionTexts {
  public:
    std::optional<std::string>& operator[](TextBox box) { return texts_[slot(box)]; }
    const std::optional<std::string>& operator[](TextBox box) const { return texts_[slot(box)]; }

    // A calculation runs when every box it reads has a text.
    bool runs(Calculation calculation) const;

  private:
    std::array<std::optional<std::string>, kTextBoxCount> texts_;
};

// Runs the calculations that have their texts in the window's order, each
// box filled just before its button (section 1 empties the others).
// `ran`, when given, is called after each calculation, while the state is
// still its own.
void runSession(const SessionTexts& texts, Form1& form, Calculator& calculator,
                const std::function<void(Calculation)>& ran = {});

}  // namespace roccalc
