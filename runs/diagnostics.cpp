/*
 * Prints messages to stderr under the "roccalc-cli: " prefix and warns about box texts that are
 * cut to fit a box or do not read whole as a number. needsBoxTextWarning lets plain decimals skip
 * the costlier checks, and warnAboutBoxText makes the same two checks and prints a message for
 * each that holds.
 */
#include "runs/diagnostics.h"

#include <cstdio>

#include "text/box_text.h"
#include "text/number_reader.h"
#include "text/number_text.h"

namespace roccalc::runs {

void printDiagnostic(std::string_view message) {
    std::string line = "roccalc-cli: ";
    line += message;
    line += '\n';
    // The prefix, the message and the line break go out in one write.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

namespace {

// "-12.5"-like: a sign, digits, at most one point. Such a text reads whole
// and fits a box, so the common cell needs no second reading.
bool plainDecimal(std::string_view text) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // "-12.5" passes, while "-" (no digit), "1.2.3" (a second point) and "+5" fail. A text of 64
    // characters or more always gets the full checks.
    return digit && text.size() < 64;
}

}  // namespace

bool needsBoxTextWarning(std::string_view text) {
    if (plainDecimal(text)) {
        return false;
    }
    return fitInBox(text).size() < text.size() || !readsEntirely(text);
}

bool warnAboutBoxText(std::string_view where, std::string_view given, text::Language language) {
    const std::string_view text = fitInBox(given);
    bool warned = false;
    if (text.size() < given.size()) {
        printDiagnostic(text::say(text::TextId::InputCut, language,
                                  {{"where", std::string(where)},
                                   {"text", quoted(given)},
                                   {"most", std::to_string(kBoxCapacity)}}));
        warned = true;
    }
    // The reading is checked on the cut text, the one the box would actually hold.
    if (!readsEntirely(text)) {
        printDiagnostic(text::say(text::TextId::InputReadsAs, language,
                                  {{"where", std::string(where)},
                                   {"text", quoted(text)},
                                   {"number", shortestGeneral(readNumber(text))}}));
        warned = true;
    }
    return warned;
}

}  // namespace roccalc::runs
