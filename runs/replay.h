#pragma once

#include <string>

#include "runs/output.h"
#include "text/catalogue.h"

namespace roccalc::runs {

// What a replay reads and how its results are written.
struct ReplayRequest {
    std::string path;                                 // the session's file, "-" for standard input
    std::string separator;                            // the decimal separator of the results
    text::Language language = text::kSourceLanguage;  // of the words on stderr
};

// Plays a window session written as text: "TextN=..." sets a box to what
// follows the first '=', verbatim; "CommandN" clicks a button (Command2 and
// Command4 with their timer's tick); blank lines and '#' comments are
// skipped. Prints the window as JSON after each command, line by line as
// the input comes. Any other line stops the replay with a diagnostic.
// Returns the exit status; a failure of `out` is the caller's to report.
int runReplay(const ReplayRequest& request, Output& out);

}  // namespace roccalc::runs
