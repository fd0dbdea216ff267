/*
 * Classifies one replay line, in this order: a blank line or a '#' comment is Skip; a box name
 * before the first '=' gives Text with the rest kept verbatim; a command name, with blanks
 * trimmed, gives Command; anything else is Bad.
 */
#include "runs/replay_line.h"

#include "runs/blanks.h"

namespace roccalc::runs {

ReplayLine parseReplayLine(std::string_view line) {
    ReplayLine parsed;
    // '#' counts only as the very first character, so an indented "#" line is not skipped here.
    if (trimBlanks(line).empty() || line.starts_with('#')) {
        return parsed;
    }
    const std::size_t equals = line.find('=');
    // A line with '=' whose left part names no box is still tried as a command before it is called
    // Bad.
    if (equals != std::string_view::npos) {
        if (const auto box = textBoxNamed(line.substr(0, equals))) {
            parsed.kind = ReplayLine::Kind::Text;
            parsed.box = *box;
            parsed.text = line.substr(equals + 1);
            return parsed;
        }
    }
    if (const auto command = commandNamed(trimBlanks(line))) {
        parsed.kind = ReplayLine::Kind::Command;
        parsed.command = *command;
        return parsed;
    }
    parsed.kind = ReplayLine::Kind::Bad;
    return parsed;
}

}  // namespace roccalc::runs
