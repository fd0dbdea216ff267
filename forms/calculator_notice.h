#pragma once

#include <optional>
#include <string>

#include "detection/calculator.h"
#include "text/catalogue.h"

namespace roccalc::forms {

// The notice line beside the calculator's form, in the window and on the
// page: in words, what became of the calculation just run when it gave no
// result of its input (a refusal and its bound, a search that ran out), and
// a result on screen that belongs to an earlier input. The captions
// themselves stay as the form writes them; this line only says why.
// Numbers are written with the form's decimal separator.
std::string calculatorNotice(Calculation ran, const Calculator& calculator,
                             text::Language language);

// "S/N dB" shows the S/N of an earlier search's d: section 2 has searched
// again since section 3 ran.
bool signalToNoiseIsStale(const Calculator& calculator);
std::string staleSignalToNoiseNotice(text::Language language);

// The notice line after `ran` has run: why it gave no result, then (on a
// line of its own) an S/N that belongs to an earlier d.
std::string noticeAfter(Calculation ran, const Calculator& calculator, text::Language language);

// A click that left its request flag red: the next tick runs it, and the
// notice waits for that tick.
bool requestPending(const Form1& form, Command command);

// A comma typed into a box whose filter drops it (the boxes take a point).
std::string droppedCommaNotice(text::Language language);

}  // namespace roccalc::forms
