#pragma once

#include <string>
#include <string_view>

#include "text/catalogue.h"
#include "text/quoted.h"

namespace roccalc::runs {

// One line on stderr, "roccalc-cli: " before it. Diagnostics go to stderr
// only, results to stdout only.
void printDiagnostic(std::string_view message);

// Input texts are shown by quoted() (text/quoted.h).

// Warnings for a box's text, where it comes from: when it is longer than
// a box holds (it is cut there, as in the window), and when it does not
// read as a number as a whole (the window would silently use its leading
// number), in `language` as the run's other words about its inputs. True
// when it warned.
bool warnAboutBoxText(std::string_view where, std::string_view text, text::Language language);
// Whether warnAboutBoxText would say anything: checked before its `where`
// is built.
bool needsBoxTextWarning(std::string_view text);

}  // namespace roccalc::runs
