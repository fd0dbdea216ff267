#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/language_option.h"
#include "cli/option_table.h"
#include "detection/session.h"

namespace roccalc::cli {

// What the command line asks for, checked: one of the three modes with its
// input, the separator of the results and the output choices.
struct Options {
    enum class Mode { Flags, Replay, Batch, Session };

    Mode mode = Mode::Flags;
    SessionTexts texts;  // flags mode
    std::string path;    // replay, batch or session input, "-" for stdin
    std::string separator;
    bool separatorGiven = false;  // by --separator, not the locale
    bool json = false;
    bool exact = false;    // the exact values beside the captions
    bool numbers = false;  // --batch: values in full and a status, for programs
    std::string plotPath;  // the chart of the session (or batch) to this .svg or .png
    int plotWidth = 800;
    int plotHeight = 800;
    bool snrView = false;        // --plot-kind snr: p(D) against S/N
    std::string curvesText;      // --curves as given
    std::vector<double> curves;  // --curves read: instead of the family
    bool curvesLeftOut = false;  // an entry of --curves was not drawn (exit status 1)
    std::string curveDataPath;   // the chart's curves and points as CSV
    // Of the charts' words and of what stderr says of a refusal: --lang,
    // else the locale's.
    text::Language language = text::languageOfEnvironment();
    bool languageGiven = false;  // by --lang: a session's words are then these
};

// The command line read: a run with its options, a request for the help or
// the version, or a usage error with its reason.
struct CommandLine {
    enum class Kind { Run, Help, Version, UsageError };

    Kind kind = Kind::Run;
    Options options;
    std::string error;               // UsageError: the reason, one line
    std::vector<std::string> notes;  // Run: what to say on stderr (a repeated option)
};

// Reads the arguments after the program's name, bytes as given, in one
// scan; no I/O. `localeSeparator` is the separator when --separator is not
// given.
CommandLine parseCommandLine(std::span<const std::string_view> arguments,
                             std::string_view localeSeparator);

// The --help text, options from the field table.
std::string helpText();

// The calculator's options and usage forms, for the texts made from them.
CommandEntry calculatorCommand();

// The manual page's OPTIONS section (roff), from the same table as --help;
// made at build time by roccalc-cli-docs with the synopsis and the
// completion of every command.
std::string manualOptions();

// The line after a usage error.
inline constexpr std::string_view kTryHelp = "Try 'roccalc-cli --help'.";

// Why a text cannot be the decimal separator; no value when it can. One
// Unicode character of the category Po, other punctuation (. , ٫ · ' ...):
// anything else could change how a result reads.
std::optional<std::string> separatorProblem(const std::string& text);

}  // namespace roccalc::cli
