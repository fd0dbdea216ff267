/*
 * Parses the calculator's command line into a CommandLine: its kind (run, help, version or usage
 * error), the filled Options and notes about what was left out or overridden. allOptions builds
 * the OptionRow table the parser walks: the information options, one text-box option per box in
 * the window's order, the mode and chart options, and --help-all. entries() turns the same rows
 * into OptionEntry rows, which calculatorCommand passes to option_table for --help, the manual
 * page and the completion script. parseCommandLine reads each argument through lookUp into Options
 * and stops at the first malformed one. After that, help and version win, a stray argument is
 * refused, and checked judges the options together, parses --curves and sets the mode.
 */
#include "cli/options.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <array>

#include "chart/chart_data.h"
#include "cli/option_table.h"
#include "cli/plot_module.h"
#include "runs/diagnostics.h"

namespace roccalc::cli {

using namespace runs;
namespace {

// Which option a row is; Box stands for every text-box option, and the row's box tells them apart.
enum class Id {
    Lang,
    Help,
    HelpAll,
    Version,
    Box,
    Replay,
    Batch,
    Session,
    Json,
    Exact,
    Numbers,
    Plot,
    PlotSize,
    PlotKind,
    Curves,
    CurveData,
    Separator
};

// One row per option: the parser, --help, the manual page and the bash
// completion are all made from these rows.
struct OptionRow {
    Id id;
    std::string_view name;   // "--name"; a one-letter name is "-n" too
    std::string_view value;  // the value's name in the help; empty for a switch
    std::string_view help;   // lines after the first are indented under it
    // Read only for Id::Box rows: the text box this option fills.
    TextBox box = TextBox::FalseAlarmSet;
    Completion completion = Completion::Nothing;
    std::string_view words = {};   // Completion::Words: the choices, blank-separated
    std::string_view manual = {};  // the manual page's roff text; empty: the help
};

// The options other than the boxes, in the order --help lists them. Each help string breaks its
// lines with '\n' for --help, and each manual string is already roff, with \- for a minus.
constexpr std::array kModeOptions{
    OptionRow{Id::Session, "session", "FILE",
              "Print a kept session (.roccalc): the calculator's\ncaptions after its actions, "
              "then the design's and\nthe range's answers (- for stdin).",
              TextBox::FalseAlarmSet, Completion::AnyFile, "",
              "Print the kept session in FILE (a .roccalc file the window or the page\n"
              "saved; \\- for standard input): the calculator's captions after its actions\n"
              "are replayed, as the flags print them (with \\-\\-exact, the exact values\n"
              "beside them), then under a heading line each the design's (or the detection\n"
              "chain's) answer and the range's, as \\fBdesign\\fR and \\fBrange\\fR print them.\n"
              "The words are the session's language, or \\-\\-lang's.\n"
              "With \\-\\-json, one JSON object instead; with \\-\\-plot and\n"
              "\\-\\-curve-data, the calculator's chart as the window draws it (its view,\n"
              "curves and kept points).\n"
              "A file that cannot be read, or is damaged, foreign, too large or of a newer\n"
              "version, is refused in words on standard error with exit status 2; a\n"
              "refused design or range answer gives exit status 1."},
    OptionRow{Id::Replay, "replay", "FILE", "Replay a window session from FILE (- for stdin).",
              TextBox::FalseAlarmSet, Completion::AnyFile, "",
              "Replay a window session from FILE (\\- for standard input)."},
    OptionRow{Id::Batch, "batch", "FILE", "Run each row of the CSV FILE (- for stdin).",
              TextBox::FalseAlarmSet, Completion::AnyFile, "",
              "Run each row of the CSV FILE (\\- for standard input)."},
    OptionRow{Id::Json, "json", "",
              "With flags: print the window as one JSON object;\nwith --session, the session.",
              TextBox::FalseAlarmSet, Completion::Nothing, "",
              "With flags: write the window as one JSON object instead of the result lines.\n"
              "With \\-\\-session: the session as one JSON object: \\fBcalculator\\fR (the\n"
              "window as above), \\fBdesign\\fR and \\fBrange\\fR (each its \\fBrefusal\\fR\n"
              "or null and its \\fBlines\\fR, label, shown and exact), and\n"
              "\\fBdesign_table\\fR (every model's table, header first; empty otherwise)."},
    OptionRow{
        Id::Exact, "exact", "",
        "With flags, --batch or --session: the exact\nnormal-theory value beside each result.",
        TextBox::FalseAlarmSet, Completion::Nothing, "",
        "With flags or \\-\\-batch: the exact value of the normal theory beside each\n"
        "result, after each line as \\(lqexact\\(rq and the value to 6 significant\n"
        "digits, or in the batch columns in full."},
    OptionRow{Id::Numbers, "numbers", "",
              "With --batch: each result as a number in full with\n'.', empty where the window "
              "shows none, and a\nstatus column (ok, refused:, run-out:, no-result:).",
              TextBox::FalseAlarmSet, Completion::Nothing, "",
              "With \\-\\-batch: a file for programs instead of the captions: each result\n"
              "as a number in full precision with \\(oq.\\(cq, empty where the window shows\n"
              "nothing or where it was computed at a q or d that no calculation gave,\n"
              "and a last column\n"
              ".B status\n"
              "(see \\(lqBatch numbers\\(rq above)."},
    OptionRow{
        Id::Plot, "plot", "FILE",
        "With flags or --session: write the chart of the\nsession to FILE (.svg or .png; SVG to a "
        "device or\npipe); with --batch, one point per row with a search.",
        TextBox::FalseAlarmSet, Completion::ChartFile, "",
        "With flags: write the ROC chart of the session, on normal-probability\n"
        "scales, to FILE: SVG with texts as text when FILE ends in .svg, PNG when it\n"
        "ends in .png.\n"
        "With \\-\\-batch: the same chart with one point per row that has a search\n"
        "result, labelled with its d; each point's SVG\n"
        ".B <title>\n"
        "names its row (\\(lqriga 5\\(rq, the line of the file).\n"
        "At most 10000 rows are drawn; standard error says how many more were not.\n"
        "No display is needed.\n"
        "A regular FILE is written aside and renamed over the old one, keeping its\n"
        "permission bits (a hard link to it is not kept); a symbolic link is\n"
        "followed and the file it names is replaced beside itself; a device, FIFO\n"
        "or socket (\\fI/dev/stdout\\fR, a pipe) is written straight, and gets SVG\n"
        "whatever its name ends in; a folder, and a file that may not be written,\n"
        "are refused.\n"
        "An output that names the input or the other output is a usage error,\n"
        "before anything is read or written."},
    OptionRow{Id::PlotSize, "plot-size", "WxH", "The chart's size in pixels (default 800x800).",
              TextBox::FalseAlarmSet, Completion::Nothing, "",
              "The chart's size in pixels, each side from 100 to 10000 (default 800x800)."},
    OptionRow{Id::PlotKind, "plot-kind", "KIND",
              "The chart's view: roc (p(D) against p(FA), the\ndefault) or snr (p(D) against "
              "S/N in dB).",
              TextBox::FalseAlarmSet, Completion::Words, "roc snr",
              "The chart's view: roc, p(D) against p(FA) (the default), or snr, p(D) on\n"
              "the probit axis against S/N in dB, for the p(FA) family 0.1, 1 and 10 %\n"
              "and the exact curve at section 1's threshold, with "
              "d = 2\\(buB\\(buRC\\(bu10^(S/N/5)\n"
              "for section 3's bandwidth and RC time (B\\(buRC = 1/2 before section 3 has\n"
              "run, where S/N = 5\\(bulog10 d; the axis title says which). The operating\n"
              "point stands at section 3's S/N and section 2's p(D) when both have run."},
    OptionRow{Id::Curves, "curves", "LIST",
              "The chart's curves instead of its family: d values\n(roc) or p(FA) values in % "
              "(snr), separated by\nblanks or ';', at most 12.",
              TextBox::FalseAlarmSet, Completion::Nothing, "",
              "The chart's curves instead of its family: d values (roc) or p(FA) values in\n"
              "percent (snr), separated by blanks or \\(oq;\\(cq, for instance\n"
              "\\(oq2 5 13.03\\(cq.\n"
              "An entry that is not a number, or not above 0 and up to 40 (d) or 50\n"
              "(p(FA)), is named on standard error and left out; so are repeats of a\n"
              "curve already given and entries beyond the twelfth.\n"
              "Each kind is one line naming its first five entries and counting the rest.\n"
              "An entry left out gives exit status 1."},
    OptionRow{Id::CurveData, "curve-data", "FILE",
              "Write every drawn point of the chart's curves and\nmarkers to FILE as CSV "
              "(view,curve,kind,d,pfa,pd,\nsnr_db).",
              TextBox::FalseAlarmSet, Completion::AnyFile, "",
              "With flags or \\-\\-batch: write every drawn point of the chart's curves and\n"
              "markers to FILE as CSV, one row each, with the columns\n"
              "view,curve,kind,d,pfa,pd,snr_db: the view (roc or snr), the curve's legend,\n"
              "its kind (family, found, set, or point for a marker), d, p(FA) and p(D) in\n"
              "percent, and the S/N in dB (empty in the roc view), in full precision with\n"
              "\\(oq.\\(cq for the point.\n"
              "The file is replaced as \\-\\-plot's is."},
    OptionRow{Id::Lang, "lang", "CODE", kLanguageHelp, TextBox::FalseAlarmSet, Completion::Words,
              kLanguageCodes, kLanguageManual},
    OptionRow{Id::Separator, "separator", "C",
              "Write results with C as the decimal separator (default:\nthe locale's).",
              TextBox::FalseAlarmSet, Completion::Nothing, "",
              "Write results with C as the decimal separator (default: the locale's).\n"
              "C is one character of Unicode's kind Po, other punctuation (such as , or\n"
              "\\(aq); a letter, a sign, a digit or a mark could change how a result reads\n"
              "and is refused."},
};

// The information options; entryOf gives them their short names, and the manual page moves them to
// the end.
constexpr std::array kInfoOptions{
    OptionRow{Id::Help, "help", "", "Displays this help.", TextBox::FalseAlarmSet,
              Completion::Nothing, "", "Write the options and the exit statuses and exit."},
    OptionRow{Id::Version, "version", "", "Displays version information.", TextBox::FalseAlarmSet,
              Completion::Nothing, "", "Write the version and exit."},
};

// Every option: --help and --version, the boxes in the window's order,
// then the rest. --help-all is the same as --help (no options of Qt's own).
std::vector<OptionRow> allOptions() {
    std::vector<OptionRow> options(kInfoOptions.begin(), kInfoOptions.end());
    for (const TextBox box : kTextBoxesInWindowOrder) {
        // A box's option takes its name and help from the box's field and uses TEXT as the value's
        // name.
        options.push_back({Id::Box, field(box).key, "TEXT", field(box).help, box});
    }
    options.insert(options.end(), kModeOptions.begin(), kModeOptions.end());
    // --help-all has no help text, so --help does not list it, but it stays a row so that lookUp
    // still finds it.
    options.push_back({Id::HelpAll, "help-all", "", ""});
    return options;
}

// Appended after the list of options in helpText.
const char kExitStatuses[] =
    "\nExit status:\n"
    "  0  all ran and all was written\n"
    "  1  all was written, but an input was refused or had no result (a --curves\n"
    "     entry left out too), or a section ran without the one it needs (said on\n"
    "     stderr)\n"
    "  2  a usage error, a malformed replay line or CSV row, or a --session file\n"
    "     that cannot be read or is damaged\n"
    "  3  the output could not be written\n"
    "  4  a part of the installation (the chart module) is missing or broken\n"
    "  5  not enough memory: the run stopped and its output is cut short (whole\n"
    "     lines)\n"
    "\nWhen the reader of its output goes away, it ends by SIGPIPE, as filters do.\n";

// The option an argument names, by its long name or, for one-letter names
// and -h, -?, -v, its short one; with the text after '=' when given so.
struct Named {
    // nullptr when the argument names no row.
    const OptionRow* option = nullptr;
    std::string_view shown;  // the option as the user wrote it, before any '='
    std::optional<std::string_view> attached;
};

Named lookUp(const std::vector<OptionRow>& options, std::string_view argument) {
    Named named;
    std::string_view name;
    // A long option may carry its value after '=': "--pfa=0.1" looks up "pfa" with "0.1" attached,
    // and shown is "--pfa" for messages.
    if (argument.starts_with("--")) {
        name = argument.substr(2);
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            named.attached = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        named.shown = argument.substr(0, 2 + name.size());
    } else {
        // A single dash: the caller passes only arguments of at least two characters, so name is
        // never empty here.
        name = argument.substr(1);
        named.shown = argument;
        // -h, -? and -v are the short spellings of help and version. Any other single letter is
        // looked up as a long name, so "-x" finds a row named "x".
        if (name == "h" || name == "?") {
            name = "help";
        } else if (name == "v") {
            name = "version";
        } else if (name.size() != 1) {
            return named;  // single-dash words (Qt's -platform, -reverse) are no option here
        }
    }
    // Searches the whole table; if two rows shared a name, the later one would be taken.
    for (const OptionRow& option : options) {
        if (option.name == name) {
            named.option = &option;
        }
    }
    return named;
}

// Uses option_table's spelling rule through a bare entry, so notes name an option the same way
// --help does.
std::string optionName(const OptionRow& option) {
    OptionEntry entry;
    entry.name = option.name;
    return cli::optionName(entry);
}

// "WxH" with each side from 100 to 10000 pixels, digits only.
bool readPlotSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    // A side is one to five digits. Five digits keep the running value below 100000, far from
    // int's limit, and still allow 10000 or leading zeros as in "00800".
    auto side = [](std::string_view digits, int& value) {
        if (digits.empty() || digits.size() > 5) {
            return false;
        }
        value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') {
                return false;
            }
            value = value * 10 + (c - '0');
        }
        return value >= 100 && value <= 10000;
    };
    // Splits at the first 'x': "800x600" gives 800 and 600. "800X600" has no 'x', and "800x60x0"
    // fails on its second 'x' as a non-digit. width may already be overwritten when this returns
    // false; the caller then stops with a usage error.
    return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

// A CommandLine of kind UsageError that carries only the message, with default options.
CommandLine usageError(std::string message) {
    CommandLine result;
    result.kind = CommandLine::Kind::UsageError;
    result.error = std::move(message);
    return result;
}

// The checks of the options taken together, in the order a user fixes them.
CommandLine checked(CommandLine line, const std::vector<const OptionRow*>& given) {
    Options& options = line.options;
    // Whether any row with this id was given; for Id::Box this means any text-box option at all.
    auto isGiven = [&](Id id) {
        for (const OptionRow* option : given) {
            if (option->id == id) {
                return true;
            }
        }
        return false;
    };
    // Only a separator given with --separator is judged; the locale's default is taken as it is.
    if (options.separatorGiven) {
        if (const auto problem = separatorProblem(options.separator)) {
            return usageError("--separator " + quoted(options.separator) + ' ' + *problem);
        }
    }
    // Exactly one way of running is allowed: any text-box flags, or one of the three files. Giving
    // none, as with a lone --json, is refused just like giving two.
    const bool anyFlag = isGiven(Id::Box);
    const bool replay = isGiven(Id::Replay);
    const bool batch = isGiven(Id::Batch);
    const bool session = isGiven(Id::Session);
    if (int(anyFlag) + int(replay) + int(batch) + int(session) != 1) {
        return usageError(
            "give the flags of a session, --replay FILE, --batch FILE or --session FILE: one of "
            "them");
    }
    if (session && (isGiven(Id::PlotKind) || isGiven(Id::Curves))) {
        return usageError(
            "--session draws the chart the session keeps: no --plot-kind or --curves");
    }
    if (options.json && batch) {
        return usageError("--json goes with the flags or --replay");
    }
    if (options.numbers && !batch) {
        return usageError("--numbers goes with --batch");
    }
    if (options.exact && replay) {
        return usageError(
            "--exact goes with the flags or --batch (each replay line has \"exact\" already)");
    }
    if (isGiven(Id::Plot)) {
        if (replay) {
            return usageError("--plot goes with the flags of one session or --batch");
        }
        // plotFormatOf gives 0 for a name that ends in neither .svg nor .png.
        if (plotFormatOf(options.plotPath) == 0) {
            return usageError("--plot " + quoted(options.plotPath) +
                              ": the file name must end in .svg or .png");
        }
    }
    if (isGiven(Id::CurveData) && replay) {
        return usageError("--curve-data goes with the flags of one session or --batch");
    }
    if (isGiven(Id::PlotSize) && !isGiven(Id::Plot)) {
        return usageError("--plot-size goes with --plot");
    }
    // These options only shape a chart, so they need an option that writes one.
    for (const Id id : {Id::PlotKind, Id::Curves}) {
        if (isGiven(id) && !isGiven(Id::Plot) && !isGiven(Id::CurveData)) {
            return usageError(std::string(id == Id::PlotKind ? "--plot-kind" : "--curves") +
                              " goes with --plot or --curve-data");
        }
    }
    // --curves is parsed here, after every argument has been read, so --plot-kind decides the view
    // even when it comes after --curves: with snr the entries are p(FA) percentages, with roc they
    // are d values.
    if (isGiven(Id::Curves)) {
        const chart::CurveList list = chart::parseCurveList(
            options.curvesText,
            options.snrView ? chart::ChartView::SignalToNoise : chart::ChartView::Roc);
        // Only the accepted entries are kept. The ones refused below are reported, and the run
        // goes on.
        options.curves = list.values;
        const std::string what =
            options.snrView ? "a p(FA) above 0 and up to 50 %" : "a d above 0 and up to 40";
        // The first few named, the rest counted: a pasted list of thousands
        // stays one short line.
        auto say = [&](const std::vector<std::string>& entries, const std::string& one,
                       const std::string& several) {
            if (entries.empty()) {
                return;
            }
            std::string names;
            // Up to chart::kNamedEntries entries are quoted, and the rest are only counted, as in
            // "and 3 more".
            const std::size_t named = std::min(entries.size(), chart::kNamedEntries);
            for (std::size_t i = 0; i < named; ++i) {
                names += (i == 0 ? "" : ", ") + quoted(entries[i]);
            }
            if (entries.size() > named) {
                names += " and " + std::to_string(entries.size() - named) + " more";
            }
            // One note for each kind that has entries, worded for one entry or for several, and
            // curvesLeftOut is set.
            line.notes.push_back("--curves: " + names + ' ' +
                                 (entries.size() == 1 ? one : several) + ": left out");
            options.curvesLeftOut = true;
        };
        say(list.rejected, "is not " + what, "are not " + what);
        say(list.repeated, "repeats a curve", "repeat curves");
        say(list.leftOut, "is beyond the " + std::to_string(chart::kMostCurves) + " curves drawn",
            "are beyond the " + std::to_string(chart::kMostCurves) + " curves drawn");
        // When nothing is accepted, options.curves stays empty and the note says the default
        // family is drawn instead; this also counts as left out.
        if (list.values.empty()) {
            line.notes.push_back("--curves: no curve left: the default family is drawn");
            options.curvesLeftOut = true;
        }
    }
    // A file mode needs a file name, and "-" counts as one. The one-mode rule above means no box
    // texts can be present here, so the band-and-rc check below applies only to flags.
    if (replay || batch || session) {
        options.mode = replay  ? Options::Mode::Replay
                       : batch ? Options::Mode::Batch
                               : Options::Mode::Session;
        if (options.path.empty()) {
            return usageError(std::string(replay  ? "--replay"
                                          : batch ? "--batch"
                                                  : "--session") +
                              " needs a file name (- for standard input)");
        }
        return line;
    }
    // Bandwidth and RC time are accepted only as a pair; one without the other is refused.
    if (options.texts[TextBox::Bandwidth].has_value() !=
        options.texts[TextBox::RcTime].has_value()) {
        return usageError("--band and --rc go together");
    }
    return line;
}

}  // namespace

namespace {

// The row as every text about it needs it.
OptionEntry entryOf(const OptionRow& row) {
    // Only the first six fields come from the row; the short names and the alias are set here, and
    // only for help and version.
    OptionEntry entry{row.name, row.value, row.help, row.completion, row.words, row.manual};
    if (row.id == Id::Help) {
        entry.shortName = "h";
        entry.alias = "help-all";
    } else if (row.id == Id::Version) {
        entry.shortName = "v";
    }
    return entry;
}

// --help-all is the same as --help: the help row's alias, not a row of its own.
std::vector<OptionEntry> entries() {
    // The same order as allOptions, without --help-all.
    std::vector<OptionEntry> out;
    for (const OptionRow& row : allOptions()) {
        if (row.id != Id::HelpAll) {
            out.push_back(entryOf(row));
        }
    }
    return out;
}

// The usage forms, which helpUsage and roffUsage split at single blanks: brackets mark optional
// parts and bars separate choices.
constexpr std::string_view kUsage[] = {
    "[--pfa TEXT] [--pd TEXT] [--d TEXT] [--band TEXT --rc TEXT] [--json] [--exact] [--plot "
    "FILE [--plot-size WxH]] [--plot-kind roc|snr] [--curves LIST] [--curve-data FILE] "
    "[--separator C]",
    "--replay FILE [--separator C]",
    "--session FILE [--exact] [--json] [--plot FILE [--plot-size WxH]] [--curve-data FILE] "
    "[--separator C]",
    "--batch FILE [--exact] [--numbers] [--plot FILE [--plot-size WxH]] [--plot-kind roc|snr] "
    "[--curves LIST] [--curve-data FILE] [--separator C]",
};

}  // namespace

CommandEntry calculatorCommand() {
    // Built once, on the first call. The returned spans point into this vector and into kUsage, so
    // the CommandEntry stays valid for the whole run.
    static const std::vector<OptionEntry> options = entries();
    return {"", kUsage, options};
}

std::string helpText() {
    // These usage lines are written out by hand and name the design and report subcommands beside
    // the calculator; the option list is made from the table.
    return "Usage: roccalc-cli [options]\n"
           "       roccalc-cli design [options]  (the design engine: see design --help)\n"
           "       roccalc-cli report --session FILE -o OUT  (see report --help)\n"
           "The ROC curve calculator from the command line: the window's captions for the\n"
           "sections given by flags, a window session replayed as JSON Lines, a CSV batch,\n"
           "or a kept session (.roccalc) with its design and range answers.\n"
           "\nOptions:\n" +
           helpOptions(calculatorCommand().options) + kExitStatuses;
}

std::string manualOptions() {
    // The information options last, after the ones that do the work.
    std::vector<OptionEntry> rows;
    std::vector<OptionEntry> last;
    // A short name marks an information option, because only help and version get one in entryOf;
    // both groups keep their table order.
    for (const OptionEntry& entry : calculatorCommand().options) {
        (entry.shortName.empty() ? rows : last).push_back(entry);
    }
    rows.insert(rows.end(), last.begin(), last.end());
    return ".SH OPTIONS\n" + cli::manualOptions(rows);
}

CommandLine parseCommandLine(std::span<const std::string_view> arguments,
                             std::string_view localeSeparator) {
    // These rows must live for the whole parse, because lookUp's results and `given` point into
    // this vector and checked still reads them.
    const std::vector<OptionRow> options = allOptions();
    CommandLine line;
    // The locale's separator is the default until --separator replaces it; separatorGiven stays
    // false for it, so checked never judges it.
    line.options.separator = std::string(localeSeparator);
    std::vector<const OptionRow*> given;
    std::optional<std::string_view> positional;
    bool wantsHelp = false;
    bool wantsVersion = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // -- ends the options. The argument after it, if there is one and no stray argument came
        // earlier, is kept so it can be refused below; nothing after that is read.
        if (argument == "--") {
            if (i + 1 < arguments.size() && !positional) {
                positional = arguments[i + 1];
            }
            break;
        }
        // An empty word, a word not starting with '-', or "-" alone is a stray argument; only the
        // first one is kept, for the message.
        if (argument.size() < 2 || argument[0] != '-') {
            if (!positional) {
                positional = argument;
            }
            continue;
        }
        const Named named = lookUp(options, argument);
        // Every error in this loop returns at once, so an unknown option placed before --help
        // gives a usage error rather than the help.
        if (named.option == nullptr) {
            return usageError("unknown option " + quoted(named.shown));
        }
        const OptionRow& option = *named.option;
        std::string_view value;
        // An option with a value takes the attached text or, failing that, the next argument;
        // "--pfa" as the last argument is refused for having no value.
        if (!option.value.empty()) {
            if (named.attached) {
                value = *named.attached;
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];  // taken as it is, even when it starts with '-'
            } else {
                return usageError(std::string(named.shown) + " needs a value <" +
                                  std::string(option.value) + '>');
            }
        } else if (named.attached) {
            return usageError(std::string(named.shown) + " takes no value");
        }
        // A repeated option that takes a value leaves a note naming the value used; each case
        // below overwrites the earlier value, so the last one wins. A repeated switch leaves no
        // note.
        for (const OptionRow* earlier : given) {
            if (earlier == &option && !option.value.empty()) {
                line.notes.push_back(optionName(option) + " is given more than once: the last, " +
                                     quoted(value) + ", is used");
            }
        }
        given.push_back(&option);
        Options& o = line.options;
        switch (option.id) {
            case Id::Help:
            case Id::HelpAll:
                wantsHelp = true;
                break;
            case Id::Version:
                wantsVersion = true;
                break;
            case Id::Box:
                // An empty text still counts as given: the box's optional holds a value, and the
                // band-and-rc pairing checks exactly that.
                o.texts[option.box] = std::string(value);
                break;
            case Id::Replay:
            case Id::Batch:
            case Id::Session:
                // The three modes share one path; checked works out from `given` which mode it
                // was.
                o.path = std::string(value);
                break;
            case Id::Json:
                o.json = true;
                break;
            case Id::Exact:
                o.exact = true;
                break;
            case Id::Numbers:
                o.numbers = true;
                break;
            case Id::Plot:
                o.plotPath = std::string(value);
                break;
            case Id::PlotSize:
                // A malformed size is refused at once, before the remaining arguments are read.
                if (!readPlotSize(value, o.plotWidth, o.plotHeight)) {
                    return usageError("--plot-size " + quoted(value) +
                                      ": give WxH, each from 100 to 10000 pixels");
                }
                break;
            case Id::PlotKind:
                if (value != "roc" && value != "snr") {
                    return usageError("--plot-kind " + quoted(value) + ": give roc or snr");
                }
                o.snrView = value == "snr";
                break;
            case Id::Curves:
                // Kept as text; checked parses it once the view is known.
                o.curvesText = std::string(value);
                break;
            case Id::CurveData:
                o.curveDataPath = std::string(value);
                break;
            case Id::Separator:
                o.separator = std::string(value);
                o.separatorGiven = true;
                break;
            case Id::Lang:
                // A tag that text::languageOfTag does not know is refused in languageRefusal's
                // words.
                if (const auto language = text::languageOfTag(value)) {
                    o.language = *language;
                    o.languageGiven = true;
                } else {
                    return usageError(languageRefusal(value));
                }
                break;
        }
    }
    // Help wins over version, and both win over a stray argument and over the checks of the
    // options together: "roccalc-cli foo --help" shows the help.
    if (wantsHelp) {
        line.kind = CommandLine::Kind::Help;
        return line;
    }
    if (wantsVersion) {
        line.kind = CommandLine::Kind::Version;
        return line;
    }
    // A stray argument is refused only after help and version have been ruled out.
    if (positional) {
        return usageError("unexpected argument " + quoted(*positional));
    }
    return checked(std::move(line), given);
}

std::optional<std::string> separatorProblem(const std::string& text) {
    // An empty --separator is refused before any decoding.
    if (text.empty()) {
        return std::string("takes one character, and got none");
    }
    // The whole text is decoded in one stateless call, and any invalid UTF-8 sets hasError.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded =
        decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (decoder.hasError()) {
        return std::string("is not valid UTF-8");
    }
    // Counted in code points, not bytes: "·" is two bytes but one character, while "ab" is refused
    // as 2.
    const QList<uint> characters = decoded.toUcs4();
    if (characters.size() != 1) {
        return "takes one character, not " + std::to_string(characters.size());
    }
    const char32_t c = characters.front();
    // The specific refusals come first, each with its own reason. The Po test at the end would
    // also refuse all of them, since digits, '+', '-' and blanks belong to other categories.
    if (QChar::category(c) == QChar::Number_DecimalDigit) {
        return std::string("is a digit: results would read as other numbers");
    }
    if (c == U'+' || c == U'-') {
        return std::string("is a sign: results would read as signed numbers");
    }
    if (QChar::isSpace(c)) {
        return std::string("is white space: results would read as two numbers");
    }
    if (QChar::category(c) == QChar::Other_Control || QChar::category(c) == QChar::Other_Format) {
        return std::string("is a control or format character, not shown as a separator");
    }
    // Letters (2e33), other signs (U+2212), marks, superscripts and number
    // forms would change how a result reads.
    if (QChar::category(c) != QChar::Punctuation_Other) {
        return std::string(
            "is not a punctuation mark of Unicode's kind Po (such as . , \u066B \u00B7 '): "
            "it could change how a result reads");
    }
    // For example ',' and '·' (U+00B7), both of category Po, are accepted.
    return std::nullopt;
}

}  // namespace roccalc::cli
