/*
 * Turns tables of OptionEntry and CommandEntry rows into every text about the options: the --help
 * usage lines and option list, the manual page's synopsis and tagged paragraphs in roff, and a
 * bash completion script. It also holds the two lookups a parser needs, splitAttached and
 * optionNamed. Help texts stay plain and are aligned or wrapped by column. Manual texts pass
 * through roff(), which escapes minus signs and characters beyond ASCII; an entry's own manual
 * text is written as it is given. completionScript groups each command's option names with
 * completionLists, makes one bash function per command from these groups, and adds a dispatcher
 * that chooses a function by the first word.
 */
#include "cli/option_table.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace roccalc::cli {
namespace {

// The column where each help text starts in --help: shorter names are padded out to it, and every
// further line of a help text is indented by it.
constexpr std::size_t kHelpColumn = 21;

// A text of the help as roff: a minus sign is "\-", as in an option's name,
// and a character beyond ASCII its escape "\[uXXXX]" (the page is read as
// Latin-1 otherwise).
std::string roff(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A byte below 0x80 is a whole character, and only '-' needs an escape.
        if (c < 0x80) {
            out += c == '-' ? std::string("\\-") : std::string(1, static_cast<char>(c));
            continue;
        }
        // A UTF-8 lead byte gives the number of continuation bytes that follow: three from 0xF0,
        // two from 0xE0, otherwise one, so 'é' (C3 A9) has one.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        // Only the lead byte's payload bits are kept: 0x3F >> extra is 0x1F, 0x0F or 0x07 for a
        // two-, three- or four-byte sequence.
        char32_t code = c & (0x3F >> extra);
        // Each continuation byte adds six bits, and a sequence cut short by the end of the text
        // stops with what it has. For '₀' (E2 82 80) the code goes 0x2, then 0x82, then 0x2080.
        for (int k = 0; k < extra && i + 1 < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
        }
        // The subscript digits U+2080 to U+2089 become plain digits, so the 0x2080 traced above is
        // written as '0'.
        if (code >= U'\u2080' && code <= U'\u2089') {
            out += static_cast<char>('0' + (code - U'\u2080'));  // r₀: groff has no subscripts
            continue;
        }
        char escape[16];
        // Every other character becomes groff's Unicode escape with at least four hex digits, so
        // 'é' becomes \[u00E9].
        std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(code));
        out += escape;
    }
    return out;
}

// Joins the names in order with `between` between them; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names, std::string_view between) {
    std::string out;
    for (const std::string& name : names) {
        out += (out.empty() ? "" : std::string(between)) + name;
    }
    return out;
}

// The calculator has an empty name and is the bare program; a subcommand follows the program name,
// as in roccalc-cli design.
std::string programName(const CommandEntry& command) {
    return command.name.empty() ? "roccalc-cli" : "roccalc-cli " + std::string(command.name);
}

// One usage form in roff: options bold, their values (capitals) italic,
// brackets, parentheses and bars as they are.
std::string roffUsage(std::string_view form) {
    std::string out;
    std::size_t at = 0;
    while (at < form.size()) {
        // Words are split at single blanks, and the last word runs to the end of the form.
        const std::size_t end = std::min(form.find(' ', at), form.size());
        std::string_view word = form.substr(at, end - at);
        // Leading '[' or '(' and trailing ']' or ')' are split off so that only the core takes a
        // font: "[--plot" becomes "[" followed by a bold "--plot".
        std::size_t first = word.find_first_not_of("[(");
        std::size_t last = word.find_last_not_of("])");
        if (!out.empty()) {
            out += ' ';
        }
        // A word made only of brackets is copied unchanged.
        if (first == std::string_view::npos) {
            out += word;
        } else {
            const std::string_view core = word.substr(first, last - first + 1);
            const bool option = core.starts_with('-');
            // A value is a core with no lowercase letter, such as FILE or TEXT. WxH and roc|snr
            // contain lowercase letters and so stay roman, and a lone bar is never a value.
            const bool value =
                !option &&
                core.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos &&
                core != "|";
            out += std::string(word.substr(0, first));
            out += option  ? "\\fB" + roff(core) + "\\fR"
                   : value ? "\\fI" + roff(core) + "\\fR"
                           : roff(core);
            out += std::string(word.substr(last + 1));
        }
        // Steps over the blank; after the last word this goes past the size and ends the loop.
        at = end + 1;
    }
    return out;
}

// Option names grouped by what bash completes after them, plus every long name and alias for the
// list offered when no arm matches. `words` holds finished case arms, one for each name of a Words
// option.
struct CompletionLists {
    std::vector<std::string> anyFile, chartFile, takesValue, all;
    std::string words;
};

CompletionLists completionLists(std::span<const OptionEntry> options) {
    CompletionLists lists;
    for (const OptionEntry& option : options) {
        // The spellings that can come just before a value: "-n" and "--n" for a one-letter option,
        // otherwise "--name".
        std::vector<std::string> names{optionName(option)};
        if (option.name.size() == 1) {
            names.push_back("--" + std::string(option.name));
        }
        // The offered list holds only long spellings and the alias, so a one-letter option is
        // offered as "--n".
        lists.all.push_back("--" + std::string(option.name));
        if (!option.alias.empty()) {
            lists.all.push_back("--" + std::string(option.alias));
        }
        for (const std::string& name : names) {
            switch (option.completion) {
                case Completion::AnyFile:
                    lists.anyFile.push_back(name);
                    break;
                case Completion::ChartFile:
                    lists.chartFile.push_back(name);
                    break;
                case Completion::Words:
                    // Each name of a Words option gets an arm of its own, because each such option
                    // has its own choices.
                    lists.words += "        " + name +
                                   ")\n            mapfile -t COMPREPLY < <(compgen -W \"" +
                                   std::string(option.words) +
                                   "\" -- \"$cur\")\n            return\n            ;;\n";
                    break;
                case Completion::Nothing:
                    // A switch gets no arm, so the option names are offered again after it. An
                    // option that takes a value but has nothing to complete offers nothing.
                    if (!option.value.empty()) {
                        lists.takesValue.push_back(name);
                    }
                    break;
            }
        }
    }
    return lists;
}

// A case arm matching any of `names` and running `body`. With no names there is no arm at all, so
// no arm with an empty pattern is written.
std::string caseArm(const std::vector<std::string>& names, std::string_view body) {
    if (names.empty()) {
        return {};
    }
    return "        " + joined(names, "|") + ")\n" + std::string(body) + "            ;;\n";
}

// One command's completion function: what follows an option, else the
// command's options (and, for the program itself, the subcommands).
std::string completionFunction(const CommandEntry& command, std::string_view extraWords) {
    const CompletionLists lists = completionLists(command.options);
    const std::string function =
        command.name.empty() ? "_roccalc_cli_main" : "_roccalc_cli_" + std::string(command.name);
    // When subcommand names are given, they come before the options in the offered words.
    std::string options = joined(lists.all, " ");
    if (!extraWords.empty()) {
        options = std::string(extraWords) + ' ' + options;
    }
    // The function takes the current and previous words. An arm for the previous word returns its
    // own completions, and the command's words are offered for the current word only when no arm
    // matched.
    return function +
           "() {\n"
           "    local cur=$1 prev=$2\n"
           "    case $prev in\n" +
           caseArm(lists.anyFile,
                   "            mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
                   "            compopt -o filenames 2>/dev/null\n"
                   "            return\n") +
           caseArm(lists.chartFile,
                   "            local name\n"
                   "            COMPREPLY=()\n"
                   "            while IFS= read -r name; do\n"
                   "                case $name in\n"
                   "                    *.svg|*.png|*.SVG|*.PNG) COMPREPLY+=(\"$name\") ;;\n"
                   "                    *) [ -d \"$name\" ] && COMPREPLY+=(\"$name\") ;;\n"
                   "                esac\n"
                   "            done < <(compgen -f -- \"$cur\")\n"
                   "            compopt -o filenames 2>/dev/null\n"
                   "            return\n") +
           lists.words +
           caseArm(lists.takesValue,
                   "            COMPREPLY=()\n"
                   "            return\n") +
           "    esac\n"
           "    mapfile -t COMPREPLY < <(compgen -W \"" +
           options +
           "\" -- \"$cur\")\n"
           "}\n";
}

}  // namespace

// A one-letter name takes one dash and any longer name two, so "plot" gives "--plot".
std::string optionName(const OptionEntry& option) {
    std::string name(option.name.size() == 1 ? "-" : "--");
    name += option.name;
    return name;
}

// Each usage form starts a new line: the first after "Usage: ", the others after seven blanks so
// the program names line up.
std::string helpUsage(const CommandEntry& command) {
    constexpr std::size_t kWidth = 80;
    std::string text;
    for (const std::string_view form : command.usage) {
        std::string line = (text.empty() ? "Usage: " : "       ") + programName(command);
        // The column just after the program name and its blank, 19 for "Usage: roccalc-cli".
        // Wrapped words start here so they stand under the form's first word.
        const std::size_t indent = line.size() + 1;
        std::size_t at = 0;
        while (at < form.size()) {
            const std::size_t end = std::min(form.find(' ', at), form.size());
            const std::string_view word = form.substr(at, end - at);
            // A word that would go past column 80 starts a new line, unless the line holds only
            // the program name; a first word wider than the page therefore stays on its line and
            // no empty line is left.
            if (line.size() + 1 + word.size() > kWidth && line.size() > indent) {
                text += line + '\n';
                // indent - 1 blanks, because the blank added before the word puts it at column
                // indent.
                line = std::string(indent - 1, ' ');
            }
            line += ' ' + std::string(word);
            at = end + 1;
        }
        text += line + '\n';
    }
    return text;
}

std::string helpOptions(std::span<const OptionEntry> options) {
    std::string text;
    for (const OptionEntry& option : options) {
        if (option.help.empty()) {
            continue;
        }
        std::string names = "  ";
        // The short spelling is listed first, as in "  -h, --help".
        if (!option.shortName.empty()) {
            names += '-' + std::string(option.shortName) + ", ";
        }
        names += optionName(option);
        if (option.name.size() == 1) {
            names += ", --" + std::string(option.name);  // both spellings are taken
        }
        if (!option.value.empty()) {
            names += " <" + std::string(option.value) + '>';
        }
        // Pads the names to column 21 and always leaves at least two blanks. "  --pfa <TEXT>" (14
        // characters) is padded to 21; "  --curve-data <FILE>" (21 characters) becomes 23, so its
        // help starts two columns later.
        names.resize(std::max(names.size() + 2, kHelpColumn), ' ');
        text += names;
        // Every line break in the help is followed by 21 blanks, so further lines line up at the
        // help column even when the first line started later.
        for (const char c : option.help) {
            text += c;
            if (c == '\n') {
                text += std::string(kHelpColumn, ' ');
            }
        }
        text += '\n';
    }
    return text;
}

std::string manualSynopsis(std::span<const CommandEntry> commands) {
    std::string page;
    // Flush left: a justified line of options spreads them apart.
    for (const CommandEntry& command : commands) {
        // One roff line for each usage form of each command, in table order, with ".br" between
        // them so every form begins a new output line.
        for (const std::string_view form : command.usage) {
            page += (page.empty() ? "" : ".br\n") + std::string("\\fB") +
                    roff(programName(command)) + "\\fR " + roffUsage(form) + '\n';
        }
    }
    // .ad l turns off justification for the synopsis, and .ad b turns it back on for the rest of
    // the page.
    return ".ad l\n" + page + ".ad b\n";
}

std::string manualOptions(std::span<const OptionEntry> options) {
    std::string page;
    for (const OptionEntry& option : options) {
        // .TP starts a tagged paragraph: the next line is the tag, and the text after it is the
        // indented body.
        page += ".TP\n";
        const std::string name = roff(optionName(option));
        if (!option.shortName.empty()) {
            // .BR alternates bold and roman, so the names come out bold and each quoted ", "
            // between them roman, as in -h, --help, --help-all.
            page += ".BR \\-" + roff(option.shortName) + " \", \" " + name;
            if (!option.alias.empty()) {
                page += " \", \" " + roff("--" + std::string(option.alias));
            }
            page += '\n';
        } else if (option.completion == Completion::Words) {
            std::string words(option.words);
            std::replace(words.begin(), words.end(), ' ', '|');
            page += ".BR " + name + " \" " + words + "\"\n";
        } else if (option.value.empty()) {
            // A switch is only its name, set in bold.
            page += ".B " + name + '\n';
        } else {
            // .BI alternates bold and italic: the name in bold and the value's name in italic.
            page += ".BI " + name;
            if (option.name.size() == 1) {
                page += " \", \\-\\-" + roff(option.name) + '"';
            }
            page += " \" " + std::string(option.value) + "\"\n";
        }
        // A row's manual text is taken to be roff already and is written without escaping. Without
        // one, the help is escaped and its line breaks become blanks, which roff fills again.
        if (!option.manual.empty()) {
            page += std::string(option.manual) + '\n';
        } else {
            std::string help = roff(option.help);
            std::replace(help.begin(), help.end(), '\n', ' ');
            page += help + '\n';
        }
    }
    return page;
}

std::string completionScript(std::span<const CommandEntry> commands) {
    std::vector<std::string> subcommands;
    std::string functions;
    std::string dispatch;
    // First pass: each command with a name is a subcommand and gets a dispatch arm that hands
    // completion to its own function.
    for (const CommandEntry& command : commands) {
        if (!command.name.empty()) {
            subcommands.emplace_back(command.name);
            dispatch += "        " + std::string(command.name) + ")\n            _roccalc_cli_" +
                        std::string(command.name) +
                        " \"$cur\" \"$prev\"\n            return\n            ;;\n";
        }
    }
    // Only the calculator, the command with no name, gets the subcommand names among its words.
    // The joined string lives until the end of this statement, which covers the call.
    for (const CommandEntry& command : commands) {
        functions += completionFunction(command, command.name.empty()
                                                     ? std::string_view(joined(subcommands, " "))
                                                     : std::string_view());
    }
    // The dispatcher looks at the first word only from the second word on. A subcommand's arm
    // returns, and any other first word falls through to the calculator's function.
    return "# bash completion for roccalc-cli, made from its tables of options: option\n"
           "# names (and after the program, its subcommands), file names after the options\n"
           "# that read or write a file, .svg and .png names after --plot, the choices of\n"
           "# an option that has them, nothing after options that take a number or a text.\n" +
           functions +
           "_roccalc_cli() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    if [ \"$COMP_CWORD\" -gt 1 ]; then\n"
           "        case ${COMP_WORDS[1]} in\n" +
           dispatch +
           "        esac\n"
           "    fi\n"
           "    _roccalc_cli_main \"$cur\" \"$prev\"\n"
           "}\n"
           "complete -F _roccalc_cli roccalc-cli\n";
}

// Only an argument that starts with "--" is split, at its first '=': "--pfa=1=2" gives "--pfa" and
// "1=2", while "-d=5" and "--pfa" come back whole with nothing attached.
SplitArgument splitAttached(std::string_view argument) {
    if (const std::size_t equals = argument.find('=');
        equals != std::string_view::npos && argument.starts_with("--")) {
        return {argument.substr(0, equals), std::string(argument.substr(equals + 1))};
    }
    return {argument, std::nullopt};
}

// Returns the first entry whose "--name" or "-n" spelling matches, or whose short name matches a
// two-character "-x". The pointer points into `options`; nullptr when nothing matches.
const OptionEntry* optionNamed(std::span<const OptionEntry> options, std::string_view argument) {
    for (const OptionEntry& entry : options) {
        if (argument == optionName(entry) ||
            (!entry.shortName.empty() && argument.size() == 2 && argument[0] == '-' &&
             argument.substr(1) == entry.shortName)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace roccalc::cli
