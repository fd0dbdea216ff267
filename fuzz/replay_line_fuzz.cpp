// The replay line parser against the line format: a text line written back
// as NAME=TEXT and a command as its name parse to the same; a skipped line
// is blank or a comment; and nothing else is taken.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/memory_lines.h"
#include "runs/replay_line.h"

using roccalc::runs::parseReplayLine;
using roccalc::runs::ReplayLine;

namespace {

// Prints which check failed and the offending line in quotes, then aborts so that the fuzzer keeps
// this input as a crash.
[[noreturn]] void fail(const char* what, const std::string& line) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, line.c_str());
    std::abort();
}

// True for an empty line or one of spaces, tabs, vertical tabs and form feeds only; carriage
// returns and newlines never reach it, since any line holding one has already failed.
bool blank(const std::string& line) {
    return line.find_first_not_of(" \t\v\f") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The read size, 1 to 13 bytes, follows the input's length: a 20-byte input is read 8 bytes at
    // a time, so line ends fall at varied places across reads.
    roccalc::runs::LineReader lines = memoryLines(text, 1 + size % 13);
    std::string line;
    while (lines.next(line) == roccalc::runs::LineReader::Status::Line) {
        if (line.find_first_of("\r\n") != std::string::npos) {
            fail("a line holds a line break", line);
        }
        const ReplayLine parsed = parseReplayLine(line);
        switch (parsed.kind) {
            case ReplayLine::Kind::Skip:
                // Only a '#' in the first column counts as a comment here: a skipped line with
                // blanks before its '#' fails.
                if (!blank(line) && !line.starts_with('#')) {
                    fail("skipped a line that is no comment", line);
                }
                break;
            case ReplayLine::Kind::Text: {
                // The line must be exactly NAME=TEXT, with no blanks around '=', since it is
                // compared to the rebuilt text byte for byte; reparsing must then give the same
                // box and text.
                const std::string written =
                    std::string(roccalc::field(parsed.box).name) + '=' + parsed.text;
                const ReplayLine again = parseReplayLine(written);
                if (written != line || again.kind != ReplayLine::Kind::Text ||
                    again.box != parsed.box || again.text != parsed.text) {
                    fail("a box text does not read back", line);
                }
                break;
            }
            case ReplayLine::Kind::Command: {
                const std::string name(roccalc::field(parsed.command).name);
                // A command only needs its name somewhere in the line, so blanks around it pass;
                // the bare name alone must parse to the same command.
                if (line.find(name) == std::string::npos ||
                    parseReplayLine(name).command != parsed.command) {
                    fail("a command does not read back", line);
                }
                break;
            }
            case ReplayLine::Kind::Bad:
                // The converse of the Skip check: a blank line or one starting with '#' must never
                // be refused.
                if (blank(line) || line.starts_with('#')) {
                    fail("refused a blank or comment line", line);
                }
                break;
        }
    }
    return 0;
}
