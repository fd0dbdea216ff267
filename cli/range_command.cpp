/*
 * Implements `range radar` and `range sonar`: the option table, help text, batch column names and
 * argument reading. The table is built once from the range engine's input rows, followed by the
 * word options, --lang and --help. A parallel list records which system each entry belongs to, so
 * the help, the columns and the parser all read the same entries. runRangeCommand checks the
 * system word and reads the rest into a RangeRun. It then hands that run to the batch runner or
 * the flags runner.
 */
#include "cli/range_command.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "chart/range_chart.h"
#include "cli/batch_reader.h"
#include "cli/chart_files.h"
#include "cli/language_option.h"
#include "cli/options.h"
#include "cli/plot_module.h"
#include "cli/range_run.h"
#include "cli/range_values.h"
#include "detection/calculator.h"
#include "detection/memory_form1.h"
#include "range/range_curve.h"
#include "range/range_text.h"
#include "runs/csv.h"
#include "runs/diagnostics.h"
#include "runs/exit_status.h"
#include "runs/json_text.h"
#include "runs/refusals.h"
#include "text/double_chars.h"
#include "text/quoted.h"

namespace roccalc::cli {
namespace {

using runs::printDiagnostic;

// The options that are words, switches or files; the numbers come from the
// range engine's own rows.
struct WordOption {
    // Like every other string_view field here, this points at a literal, so the entries built from
    // it never dangle.
    std::string_view name;
    std::string_view value;
    std::string_view help;
    Completion completion = Completion::Nothing;
    std::string_view words = {};
    // Both means radar and sonar each accept the option. The options marked Sonar are refused
    // under `range radar`.
    range::RangeSystem system = range::RangeSystem::Both;
};

using range::RangeSystem;

// These entries follow the engine's rows in the table and in the help, in this order. A "\n"
// inside a help text breaks the line in the help output.
constexpr WordOption kWordOptions[] = {
    {"mode", "MODE",
     "Sonar: passive or active (noise-limited; with\n--reverberation-level, "
     "reverberation-limited).",
     Completion::Words, "passive active", RangeSystem::Sonar},
    {"spreading", "LAW",
     "Sonar: spherical, cylindrical or practical\n(spherical to "
     "--transition-range, then cylindrical).",
     Completion::Words, "spherical cylindrical practical", RangeSystem::Sonar},
    {"absorption", "MODEL",
     "Sonar: thorp (default), francois-garrison (with\n--temperature, "
     "--salinity, --depth, --ph) or\nα in dB/km.",
     Completion::Words, "thorp francois-garrison", RangeSystem::Sonar},
    {"pfa", "P",
     "With --pd: p(FA) in % for the design engine (radar,\nsonar) or, with --band "
     "and --rc, the calculator's."},
    {"pd", "P", "p(D) in % the S/N or DT is required for."},
    {"pulses", "N", "Pulses integrated for the design engine (default 1)."},
    {"model", "M", "The design engine's target model (default 0)."},
    {"cfar", "KIND",
     "With --pfa --pd: the design's CFAR, ca, go, so or os;\nthe required S/N is the "
     "whole chain's.",
     Completion::Words, "ca go so os"},
    {"cells", "N", "The CFAR's reference cells (default 16)."},
    {"rank", "K", "OS-CFAR: the rank (default three quarters of\nthe cells)."},
    {"m-of-n", "M/N", "M of N dwells confirm a detection."},
    {"scans", "K", "Scans a detection is cumulated over."},
    {"band", "HZ", "Sonar: DT is the calculator's S/N for --pfa, --pd,\nthis bandwidth and --rc.",
     Completion::Nothing, "", RangeSystem::Sonar},
    {"rc", "S", "The calculator's RC time for --band.", Completion::Nothing, "",
     RangeSystem::Sonar},
    {"json", "", "One JSON object, every digit."},
    {"plot", "FILE", "The chart against the range (.svg or .png), the\ndetection range marked.",
     Completion::ChartFile},
    {"plot-size", "WxH", "The chart's size in pixels (default 800x800)."},
    {"plot-kind", "KIND",
     "pd: p(D) against the range (default, where a law\ngives p(D)); level: "
     "S/N (radar) or SE (sonar).",
     Completion::Words, "pd level"},
    {"batch", "FILE",
     "A CSV whose columns are these options' names; one\nanswer per row, "
     "streamed, with a status column (-\nfor stdin).",
     Completion::AnyFile},
};

// "dB/km" → "DB_PER_KM": a value's name in the help.
std::string valueName(std::string_view unit) {
    // Walks the unit's UTF-8 bytes. ² becomes '2' and ° is dropped, each skipping its second byte
    // through the extra ++i. Any other non-ASCII byte is skipped, so "m²" gives "M2" and "°C"
    // gives "C".
    std::string name;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(unit[i]);
        if (unit.substr(i).starts_with("\u00b2")) {
            name += '2';
            ++i;
        } else if (unit.substr(i).starts_with("\u00b0")) {
            ++i;
        } else if (c == '/') {
            name += "_PER_";
        } else if (c < 0x80) {
            name += static_cast<char>(std::toupper(c));
        }
    }
    // A unit with nothing usable still gives the help a value name.
    return name.empty() ? "X" : name;
}

struct OptionTexts {
    // The entries hold views into help and values. Those views are taken only after both vectors
    // are complete, so no later push_back moves a string out from under them.
    std::vector<std::string> help;  // kept alive for the entries' views
    std::vector<std::string> values;
    std::vector<OptionEntry> entries;
    // Same index as entries: systems[i] belongs to entries[i].
    std::vector<RangeSystem> systems;  // each entry's
};

const OptionTexts& optionTexts() {
    // Built on first use and kept for the whole run, which keeps the entries' views valid.
    static const OptionTexts texts = [] {
        OptionTexts made;
        const auto inputs = range::rangeInputs();
        made.help.reserve(inputs.size());
        made.values.reserve(inputs.size());
        for (const range::RangeInputRow& row : inputs) {
            made.help.push_back(std::string(text::say(row.label, text::english())) + ", " +
                                range::boundText(row.input, row.lowest) + " to " +
                                range::boundText(row.input, row.highest) +
                                (row.input == range::RangeInput::Loss
                                     ? "; repeated, one per line\nof the budget, NAME=DB names it."
                                     : "."));
            made.values.push_back(valueName(row.unit));
        }
        // help and values stay indexed like `inputs`, so index i still pairs them here even though
        // some rows are skipped.
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            if (inputs[i].input == range::RangeInput::AbsorptionTyped) {
                continue;  // --absorption is a word or a number: a word option
            }
            made.entries.push_back({inputs[i].key, made.values[i], made.help[i]});
            made.systems.push_back(inputs[i].system);
        }
        for (const WordOption& option : kWordOptions) {
            made.entries.push_back(
                {option.name, option.value, option.help, option.completion, option.words});
            made.systems.push_back(option.system);
        }
        made.entries.push_back(
            {"lang", "CODE", kLanguageHelp, Completion::Words, kLanguageCodes, kLanguageManual});
        made.entries.push_back(
            {"help", "", "Displays this help.", Completion::Nothing, "", "", "h"});
        // Fills in Both for the --lang and --help entries, which were added without a system.
        made.systems.resize(made.entries.size(), RangeSystem::Both);
        return made;
    }();
    return texts;
}

// One usage form for each system, plus the batch form.
constexpr std::string_view kRangeUsage[] = {
    "radar --frequency HZ --power W --pulse-width S --gain DB [--rx-gain DB] --rcs M2 "
    "(--noise-temp K | --noise-figure DB [--antenna-temp K]) [--loss [NAME=]DB]... (--snr-db X | "
    "--pfa P --pd P [--pulses N] [--model M]) [--range M] [--json] [--plot FILE]",
    "sonar --mode passive|active --source-level DB --noise-level DB --directivity DB "
    "[--target-strength DB] [--reverberation-level DB] --frequency HZ --spreading "
    "spherical|cylindrical|practical [--transition-range M] [--absorption "
    "thorp|francois-garrison|DB_PER_KM] (--dt DB | --pfa P --pd P --band HZ --rc S | --pfa P --pd "
    "P [--pulses N] [--model M]) [--range M] [--json] [--plot FILE]",
    "radar|sonar --batch FILE [options as defaults for every row]",
};

}  // namespace

CommandEntry rangeCommand() {
    return {"range", kRangeUsage, optionTexts().entries};
}

std::string rangeHelpText() {
    const CommandEntry command = rangeCommand();
    return helpUsage(command) +
           "The range engine: the radar equation (S/N per pulse against the range) and\n"
           "the sonar equation (Urick's terms in dB re 1 uPa and 1 m), the detection\n"
           "range for the S/N (or DT) required, typed or from the design engine or the\n"
           "calculator, and p(D) along the range through the same theory.\n\n"
           "Options:\n" +
           helpOptions(command.options) +
           "\nNumbers are written with a point; a comma is refused.\n\n"
           "Exit status: 0 answered; 1 an input outside its domain, or no detection\n"
           "range (said on stderr); 2 a usage error or a malformed row; 3 the output\n"
           "could not be written; 4 the chart module is missing; 5 not enough memory.\n";
}

namespace {

// Whether the option is one of `kind`'s (or both systems').
bool belongsTo(std::string_view name, RangeKind kind) {
    // A name missing from the table counts as belonging to neither system.
    const OptionTexts& texts = optionTexts();
    for (std::size_t i = 0; i < texts.entries.size(); ++i) {
        if (texts.entries[i].name == name) {
            // A Radar entry under Radar gives true == true; a Sonar entry under Sonar gives false
            // == false. A mismatch gives false.
            return texts.systems[i] == RangeSystem::Both ||
                   (texts.systems[i] == RangeSystem::Radar) == (kind == RangeKind::Radar);
        }
    }
    return false;
}

std::string_view systemName(RangeKind kind) {
    return kind == RangeKind::Radar ? "radar" : "sonar";
}

}  // namespace

bool isRangeColumn(std::string_view key, RangeKind kind) {
    // Output, mode and help options, which are never batch columns even though both systems take
    // them.
    constexpr std::string_view kNotInputs[] = {"json",  "plot", "plot-size", "plot-kind",
                                               "batch", "lang", "help"};
    if (std::find(std::begin(kNotInputs), std::end(kNotInputs), key) != std::end(kNotInputs)) {
        return false;
    }
    return belongsTo(key, kind);
}

// The input options of `kind` as CSV column names: '-' becomes '_', joined by commas. For example,
// "pulse-width" becomes "pulse_width".
std::string rangeColumns(RangeKind kind) {
    std::string known;
    for (const OptionEntry& entry : optionTexts().entries) {
        if (isRangeColumn(entry.name, kind)) {
            std::string column(entry.name);
            std::replace(column.begin(), column.end(), '-', '_');
            known += (known.empty() ? "" : ",") + column;
        }
    }
    return known;
}

namespace {

// The option an argument names, among the command's entries.
const OptionEntry* optionNamed(std::string_view argument) {
    return cli::optionNamed(optionTexts().entries, argument);
}

// Reads the arguments after "range radar|sonar"; a usage problem in words.
std::optional<std::string> readArguments(std::span<const std::string_view> arguments, RangeRun& run,
                                         bool& help) {
    // The scan stops at the first problem. --help only sets a flag and the scan goes on, so a
    // later bad argument still ends as a usage error.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        SplitArgument split = splitAttached(arguments[i]);
        const std::string_view argument = split.name;
        std::optional<std::string>& attached = split.attached;
        const OptionEntry* option = optionNamed(argument);
        if (option == nullptr) {
            return "unknown option " + quoted(std::string(arguments[i]));
        }
        if (option->name == "help") {
            help = true;
            continue;
        }
        // An option of the other system would run with it ignored.
        if (!belongsTo(option->name, run.kind)) {
            const RangeKind other =
                run.kind == RangeKind::Radar ? RangeKind::Sonar : RangeKind::Radar;
            return "--" + std::string(option->name) + " is a " + std::string(systemName(other)) +
                   " option: range " + std::string(systemName(run.kind)) + " does not take it";
        }
        if (option->name == "json") {
            run.json = true;
            continue;
        }
        // A value is needed unless one came attached. The next argument is taken as the value
        // whatever it looks like, even "--json".
        if (!attached && i + 1 == arguments.size()) {
            return std::string(argument) + " needs a value";
        }
        const std::string value = attached ? *attached : std::string(arguments[++i]);
        if (option->name == "batch") {
            run.batch = value;
        } else if (option->name == "plot") {
            run.plot = value;
        } else if (option->name == "plot-size") {
            run.plotSize = value;
        } else if (option->name == "plot-kind") {
            // Only these two words are accepted; "level" switches to the level chart and "pd"
            // keeps the p(D) chart.
            if (value != "pd" && value != "level") {
                return "--plot-kind " + quoted(value) + ": give pd or level";
            }
            run.levelChart = value == "level";
        } else if (option->name == "lang") {
            const std::optional<text::Language> language = text::languageOfTag(value);
            if (!language) {
                return languageRefusal(value);
            }
            run.language = *language;
        } else if (option->name == "loss") {
            // --loss accumulates, one entry for each budget line. Every other option keeps only
            // its last value.
            run.values["loss"].push_back(value);
        } else {
            run.values[std::string(option->name)] = {value};
        }
    }
    // Checked after the scan, so the result does not depend on where --plot appears. An
    // unrecognised ending is refused here rather than when the file is written.
    if (run.plot && plotFormatOf(*run.plot) == 0) {
        return "--plot " + quoted(*run.plot) + ": the file name must end in .svg or .png";
    }
    // --batch writes a CSV, so --json and --plot are refused with it whatever their order.
    if (run.batch && (run.json || run.plot)) {
        return "--batch writes a CSV: no --json or --plot with it";
    }
    return std::nullopt;
}

}  // namespace

int runRangeCommand(std::span<const std::string_view> arguments, runs::Output& out) {
    RangeRun run;
    // The locale's language, used unless --lang replaces it while the arguments are read.
    run.language = text::languageOfEnvironment();
    // With no arguments, or a help flag first, the help is given without a system word. A --help
    // later in the line is found by readArguments instead.
    bool help = arguments.empty() || arguments.front() == "--help" || arguments.front() == "-h";
    if (!help) {
        if (arguments.front() != "radar" && arguments.front() != "sonar") {
            printDiagnostic("range: give radar or sonar first, not " +
                            quoted(std::string(arguments.front())));
            return runs::kExitUsage;
        }
        run.kind = arguments.front() == "radar" ? RangeKind::Radar : RangeKind::Sonar;
        // A usage problem is reported even when --help was also given. Help is only written after
        // the whole line reads cleanly.
        if (const auto problem = readArguments(arguments.subspan(1), run, help)) {
            printDiagnostic("range: " + *problem);
            return runs::kExitUsage;
        }
    }
    if (help) {
        // A failed write of the help exits with the write-error status, not 0.
        return out.write(rangeHelpText()) ? runs::kExitOk : runs::kExitWriteError;
    }
    return run.batch ? runRangeBatch(run, out) : runRangeFlags(run, out);
}

}  // namespace roccalc::cli
