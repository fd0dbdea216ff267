/*
 * Writes the program's messages to standard error behind its name. It also warns when a box's text
 * would be cut at the box's capacity, or read only in part as a number.
 */
#include "cli/diagnostics.h"

#include <cstdio>

#include "text/box_text.h"
#include "text/number_reader.h"
#include "text/number_text.h"

namespace roccalc::cli {

void printDiagnostic(std::string_view message) {
    std::string line = "roccalc-cli: ";
    line += message;
    line += '\n';
    // The whole line goes out in one write.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// True exactly when warnAboutBoxText would print something, but prints nothing itself.
bool needsBoxTextWarning(std::string_view text) {
    return fitInBox(text).size() < text.size() || !readsEntirely(text);
}

bool warnAboutBoxText(std::string_view where, std::string_view given) {
    const std::string_view text = fitInBox(given);
    bool warned = false;
    if (text.size() < given.size()) {
        printDiagnostic(std::string(where) + ' ' + quoted(given) + " is longer than a box holds (" +
                        std::to_string(kBoxCapacity) +
                        " characters): cut there, as the window does");
        warned = true;
    }
    // The reading is judged on the text after any cut, as the box would hold it, so one text can
    // earn both warnings.
    if (!readsEntirely(text)) {
        printDiagnostic(std::string(where) + ' ' + quoted(text) + " reads as " +
                        shortestGeneral(readNumber(text)));
        warned = true;
    }
    return warned;
}

}  // namespace roccalc::cli
