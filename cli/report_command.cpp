/*
 * Parses the arguments of the `report` subcommand into a ReportRequest, checks the request as a
 * whole, and passes it to writeReport. The kOptions table drives both the lookup of each argument
 * and the help text. readArguments walks the arguments and take stores each value, one option at a
 * time. checked then validates the finished request, but only when no help was asked for.
 * runReportCommand turns any problem into a "report: " diagnostic with the usage exit status,
 * writes the help through `out`, or returns the status writeReport gives.
 */
#include "cli/report_command.h"

#include <optional>

#include "cli/language_option.h"
#include "cli/report_request.h"
#include "files/output_file.h"
#include "runs/diagnostics.h"
#include "runs/exit_status.h"
#include "text/quoted.h"

namespace roccalc::cli {
namespace {

using runs::printDiagnostic;

// Any entry whose value placeholder is empty is treated by readArguments as a flag that asks for
// help, and "help" is the only such entry here.
const OptionEntry kOptions[] = {
    {"session", "FILE", "The kept session (.roccalc) to report (- for stdin).", Completion::AnyFile,
     "",
     "The kept session to report, as the window or the page saved it (\\- for\n"
     "standard input)."},
    {"output", "FILE",
     "Where the report goes: FILE.html, one page with\neverything inside, or FILE.pdf.",
     Completion::AnyFile, "",
     "Where the report goes: a name ending in .html (or .htm) gets one\n"
     "self-contained HTML5 page (its style inside, the charts as inline SVG,\n"
     "nothing fetched, printable on A4); one ending in .pdf gets a PDF with\n"
     "selectable text and vector charts, made by the chart module (no display\n"
     "needed). A device or pipe gets HTML. The file is replaced as \\-\\-plot's is;\n"
     "naming the session's own file is a usage error.",
     "o"},
    {"page-size", "SIZE", "The PDF's pages: a4 (default) or letter.", Completion::Words,
     "a4 letter"},
    {"date", "TEXT", "The date the report says it was made (default:\ntoday's, YYYY-MM-DD).",
     Completion::Nothing, "",
     "The date the report says it was made, as given (default: today's,\n"
     "YYYY-MM-DD): a report made again with the same date is the same."},
    {"lang", "CODE", "The report's words: it or en (default: the\nsession's language).",
     Completion::Words, kLanguageCodes,
     "The language of the report's words: it (Italian) or en (English).\n"
     "Without it, the language the session was saved in."},
    {"help", "", "Displays this help.", Completion::Nothing, "", "", "h"},
};

constexpr std::string_view kReportUsage[] = {
    "--session FILE -o FILE.html|FILE.pdf [--page-size a4|letter] [--date TEXT] [--lang CODE]",
};

// This is the shared lookup bound to this command's table, and it is given the name that
// splitAttached has already separated from any attached value.
const OptionEntry* optionNamed(std::string_view argument) {
    return cli::optionNamed(kOptions, argument);
}

// The size test comes first so that a name shorter than the suffix never reaches compare with a
// wrapped offset. For "a.pdf" and ".pdf", compare(1, 4, ".pdf") matches. The match is
// case-sensitive, so "A.PDF" does not end in ".pdf".
bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The option's value, or a problem in words.
std::optional<std::string> take(ReportRequest& request, std::string_view name,
                                const std::string& value) {
    // Each branch stores one field, so a repeated option keeps its last value. A name with no
    // branch, such as help, stores nothing and is accepted.
    if (name == "session") {
        request.sessionPath = value;
    } else if (name == "output") {
        request.outputPath = value;
    } else if (name == "date") {
        request.date = value;
    } else if (name == "page-size") {
        // Only the exact lowercase words are accepted, so "A4" is refused.
        if (value != "a4" && value != "letter") {
            return "--page-size " + quoted(value) + ": give a4 or letter";
        }
        request.pageSize = value == "a4" ? ROCCALC_PAGE_A4 : ROCCALC_PAGE_LETTER;
    } else if (name == "lang") {
        // A tag that languageOfTag does not know leaves the optional empty, and that is what
        // triggers the refusal.
        request.language = text::languageOfTag(value);
        if (!request.language) {
            return languageRefusal(value);
        }
    }
    // Returning no problem means the value was stored.
    return std::nullopt;
}

// The request as a whole: its files named, the format the output's name
// asks for, and no output over the session it reads.
std::optional<std::string> checked(ReportRequest& request, bool pageSizeGiven) {
    // This catches an option that was never given, and also one given with an empty value.
    if (request.sessionPath.empty() || request.outputPath.empty()) {
        return std::string("give --session FILE and -o FILE");
    }
    const std::string& output = request.outputPath;
    // The output's format comes from its name alone: "x.pdf" gives Pdf and "x.htm" gives Html.
    // "x.HTML" is refused unless files::namesStream accepts the name, because the suffix test is
    // case-sensitive.
    if (endsWith(output, ".pdf")) {
        request.format = ReportRequest::Format::Pdf;
    } else if (endsWith(output, ".html") || endsWith(output, ".htm") ||
               files::namesStream(output)) {
        request.format = ReportRequest::Format::Html;
    } else {
        return "-o " + quoted(output) + ": the file name must end in .html or .pdf";
    }
    // The page size is refused for HTML output even when it is "a4", the default, because only the
    // fact that the option was given is tested.
    if (pageSizeGiven && request.format != ReportRequest::Format::Pdf) {
        return std::string("--page-size goes with a .pdf output");
    }
    // A session read from "-" is compared through /dev/stdin, so an output naming the file that
    // stdin reads is caught too.
    const std::string input = request.sessionPath == "-" ? "/dev/stdin" : request.sessionPath;
    // This keeps the report from replacing the session it is about to read.
    if (files::nameSameFile(input, output)) {
        return "-o " + quoted(output) + " names the session's file --session " +
               quoted(request.sessionPath) + ": it would be replaced";
    }
    return std::nullopt;
}

// `help` may already be true when this is called. It is set, never cleared, by a value-less
// option.
std::optional<std::string> readArguments(std::span<const std::string_view> arguments,
                                         ReportRequest& request, bool& help) {
    bool pageSizeGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // An attached value, as in "--lang=en", arrives in split.attached, and then the next
        // argument is not consumed.
        SplitArgument split = splitAttached(arguments[i]);
        const std::string_view argument = split.name;
        std::optional<std::string>& attached = split.attached;
        const OptionEntry* option = optionNamed(argument);
        if (option == nullptr) {
            // The message quotes the argument as typed, attached value included.
            return "unknown option " + quoted(std::string(arguments[i]));
        }
        // Asking for help does not stop the parsing, so a later unknown option or a bad value is
        // still reported.
        if (option->value.empty()) {
            help = true;
            continue;
        }
        // The value is missing only at the end of the list. Elsewhere the next argument is taken
        // as the value even when it looks like an option: "-o --lang" sets the output to "--lang".
        if (!attached && i + 1 == arguments.size()) {
            return std::string(argument) + " needs a value <" + std::string(option->value) + '>';
        }
        // The option is recorded before its value is taken, so a refused page size returns from
        // take before this flag matters.
        pageSizeGiven = pageSizeGiven || option->name == "page-size";
        if (auto problem =
                take(request, option->name, attached ? *attached : std::string(arguments[++i]))) {
            return problem;
        }
    }
    // When help was asked for, the whole-request check is skipped, so "report --help" needs
    // neither --session nor -o.
    return help ? std::nullopt : checked(request, pageSizeGiven);
}

}  // namespace

CommandEntry reportCommand() {
    return {"report", kReportUsage, kOptions};
}

// The usage lines and option help are taken from the same table the parser reads, so the help
// lists exactly the options readArguments accepts.
std::string reportHelpText() {
    const CommandEntry command = reportCommand();
    return helpUsage(command) +
           "A kept session's report: its inputs with their units, every result with its\n"
           "exact value, the design (or chain) and range answers and the charts, the date,\n"
           "roccalc's version and the language of its words; as one HTML page or a PDF.\n\n"
           "Options:\n" +
           helpOptions(command.options) +
           "\nExit status: 0 written; 2 a usage error, or a session that cannot be read\n"
           "or is damaged (said on stderr); 3 the report could not be written; 4 the\n"
           "chart module (for a PDF) is missing; 5 not enough memory.\n";
}

int runReportCommand(std::span<const std::string_view> arguments, runs::Output& out) {
    ReportRequest request;
    // With no arguments at all, the command shows its help.
    bool help = arguments.empty();
    if (const auto problem = readArguments(arguments, request, help)) {
        printDiagnostic("report: " + *problem);
        return runs::kExitUsage;
    }
    if (help) {
        // A failed write of the help gives the write-error status, not success.
        return out.write(reportHelpText()) ? runs::kExitOk : runs::kExitWriteError;
    }
    // Only a checked request reaches this call, so its format and paths are already settled.
    return writeReport(request);
}

}  // namespace roccalc::cli
