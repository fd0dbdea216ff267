#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace roccalc::cli {

// What bash completes after an option.
enum class Completion { Nothing, AnyFile, ChartFile, Words };

// One option of a command as every text about it needs it: the parser's
// name, --help, the manual page and the bash completion are all made from
// these rows, so they cannot drift apart.
struct OptionEntry {
    std::string_view name;   // "--name"; a one-letter name is "-n" too
    std::string_view value;  // the value's name in the help; empty for a switch
    std::string_view help;   // lines after the first are indented under it; empty: not listed
    Completion completion = Completion::Nothing;
    std::string_view words = {};      // Completion::Words: the choices, blank-separated
    std::string_view manual = {};     // the manual page's roff text; empty: the help
    std::string_view shortName = {};  // "h": "-h" is taken too (and listed first)
    std::string_view alias = {};      // "help-all": another name, listed in the manual
};

// A command of roccalc-cli: the calculator (no name) or a subcommand, its
// usage forms ("--batch FILE [--exact]") and its options.
struct CommandEntry {
    std::string_view name;
    std::span<const std::string_view> usage;
    std::span<const OptionEntry> options;
};

// "--name" or "-n".
std::string optionName(const OptionEntry& option);

// An argument as its option's name and the value attached with '='
// ("--pfa=1"); any other argument whole, with none attached.
struct SplitArgument {
    std::string_view name;
    std::optional<std::string> attached;
};
SplitArgument splitAttached(std::string_view argument);

// The entry an argument names ("--name", or "-n" for its short name).
const OptionEntry* optionNamed(std::span<const OptionEntry> options, std::string_view argument);

// --help's "Usage:" lines and its list of options.
std::string helpUsage(const CommandEntry& command);
std::string helpOptions(std::span<const OptionEntry> options);

// The manual page's SYNOPSIS lines (every command's usage forms) and a
// list of options as roff tagged paragraphs.
std::string manualSynopsis(std::span<const CommandEntry> commands);
std::string manualOptions(std::span<const OptionEntry> options);

// The bash completion for every command: the calculator's options and the
// subcommands' names after the program, each subcommand's own options after it.
std::string completionScript(std::span<const CommandEntry> commands);

}  // namespace roccalc::cli
