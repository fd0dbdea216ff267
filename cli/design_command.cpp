/*
 * Reads the `design` arguments into raw option text by matching each one against a table of option
 * rows, then picks one path. The paths are help; a batch file, which keeps only the chain's flags
 * as row defaults; the inverse questions; a design through the detection chain; or a plain design
 * over one model or all of them. The plain path answers each model with answerDesign, writes lines
 * or JSON in one write, and then draws a chart if asked. Text is always written before any chart,
 * so a failed chart turns only an OK status into the write-error status and never hides a refusal.
 */
#include "cli/design_command.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include <cmath>

#include "chart/chain_chart.h"
#include "chart/design_chart.h"
#include "cli/batch_reader.h"
#include "cli/chart_files.h"
#include "cli/design_batch.h"
#include "cli/design_chain.h"
#include "cli/design_inputs.h"
#include "cli/design_solve.h"
#include "cli/option_table.h"
#include "cli/options.h"
#include "design/design_fields.h"
#include "design/design_query.h"
#include "design/design_text.h"
#include "numerics/point_number.h"
#include "runs/blanks.h"
#include "runs/csv.h"
#include "runs/diagnostics.h"
#include "runs/exit_status.h"
#include "runs/json_text.h"
#include "text/double_chars.h"
#include "text/quoted.h"

namespace roccalc::cli {
namespace {

using namespace design;
using runs::kExitOk;
using runs::kExitRefused;
using runs::kExitUsage;
using runs::kExitWriteError;
using runs::Output;
using runs::printDiagnostic;

// Every option is kept as the text it was given and is only read as a number or a word by the path
// that uses it. A repeated option overwrites the earlier one.
struct DesignOptions {
    std::optional<std::string> pfa, pd, snrDb, pulses, model, batch, plot, plotSize, plotKind,
        curves, lang;
    // The detection chain's stages (design_chain.h).
    std::optional<std::string> chainCfar, chainCells, chainRank, chainMofN, chainFaTime, chainBand,
        chainScans;
    // The braced list must follow ChainFlags' field order (cfar, cells, rank, mOfN, faTime, band,
    // scans), because the aggregate is filled by position.
    ChainFlags chain() const {
        return {chainCfar, chainCells, chainRank, chainMofN, chainFaTime, chainBand, chainScans};
    }
    // The inverse questions and coherent integration (design_solve.h).
    std::optional<std::string> solve, coherentPulses;
    bool json = false;
    bool help = false;
    // runDesignCommand replaces this with the environment's language and then with --lang where
    // that reads.
    text::Language language = text::kSourceLanguage;  // --lang read, else the locale's
};

// Gives nullopt where the text is not a number written with a point; only the --curves items go
// through it here.
std::optional<double> numberIn(std::string_view text) {
    return numerics::readPointNumber(text);
}

// The design as lines, for eyes.
std::string asLines(const DesignAnswer& answer, bool snrGiven, text::Language language) {
    // A line joins its label with ": " when it is an output that has no exact text, and with " = "
    // otherwise. Each line ends with a newline, so the text of several models can be joined by one
    // blank line.
    std::string text;
    for (const AnswerLine& line : answerLines(answer, snrGiven, language)) {
        text += line.label + (line.output && line.exact.empty() ? ": " : " = ") + line.shown + '\n';
    }
    return text;
}

// Writes the key even when there is no value, so every design object carries the same set of keys
// and readers test for null instead of for a missing key.
void appendNumberOrNull(std::string& json, std::string_view key,
                        const std::optional<double>& value) {
    runs::appendJsonKey(json, key);
    if (value) {
        runs::appendJsonNumber(json, *value);
    } else {
        json += "null";
    }
}

// The key order is fixed. The note is always built from the English words whatever --lang says, so
// JSON stays in one language.
std::string asJson(const DesignAnswer& answer) {
    std::string json = "{";
    runs::appendJsonKey(json, "model");
    runs::appendJsonString(json, modelName(answer.model));
    appendNumberOrNull(json, "pfa", answer.falseAlarmPercent);
    appendNumberOrNull(json, "pfa_probability", answer.falseAlarm);
    appendNumberOrNull(json, "pulses", answer.pulses);
    appendNumberOrNull(json, outputRow(DesignOutput::Detection).key, answer.detectionPercent);
    appendNumberOrNull(json, outputRow(DesignOutput::RequiredSnr).key, answer.snrDb);
    appendNumberOrNull(json, outputRow(DesignOutput::Threshold).key, answer.threshold);
    // Each estimate gives two keys: its S/N and key_in_range. Both are null when the estimate is
    // absent, so a false in-range flag still means an estimate exists.
    for (const auto& [output, estimate] : {std::pair{DesignOutput::Albersheim, answer.albersheim},
                                           std::pair{DesignOutput::Shnidman, answer.shnidman}}) {
        const std::string_view key = outputRow(output).key;
        appendNumberOrNull(json, key,
                           estimate ? std::optional<double>(estimate->snrDb) : std::nullopt);
        runs::appendJsonKey(json, std::string(key) + "_in_range");
        json += estimate ? (estimate->inRange ? "true" : "false") : "null";
    }
    appendNumberOrNull(json, outputRow(DesignOutput::IntegrationGain).key,
                       answer.integrationGainDb);
    appendNumberOrNull(json, outputRow(DesignOutput::FluctuationLoss).key,
                       answer.fluctuationLossDb);
    runs::appendJsonKey(json, "note");
    runs::appendJsonString(json, missingSnrWords(answer, text::english()));
    json += '}';
    return json;
}

// The p(D) – S/N picture of the design: each model asked at its N, or, with
// --curves, each N listed for the one model; the answer as its point.
bool writeDesignChart(const DesignOptions& options, const DesignRequest& request,
                      const std::vector<Model>& models) {
    // A bad file name or size ends the chart here. The caller then turns an OK status into the
    // write-error status.
    const std::optional<Options> chartOptions =
        plotFileOptions("design", *options.plot, options.plotSize);
    if (!chartOptions) {
        return false;
    }
    chart::DesignChartRequest chartRequest;
    chartRequest.language = options.language;
    chartRequest.falseAlarmPercent = request.falseAlarmPercent;
    chartRequest.models = models;
    // Without --curves there is one curve at the asked N, truncated to an int.
    chartRequest.pulses = {static_cast<int>(request.pulses)};
    if (options.curves) {
        // --curves replaces the models' curves with one curve per N, so it needs exactly one
        // model. With --model all it is a usage problem.
        if (models.size() != 1) {
            printDiagnostic("design: --curves lists values of N for one model, not all");
            return false;
        }
        chartRequest.pulses.clear();
        // Semicolons become blanks so that "1;4 8" splits on blanks and tabs into 1, 4 and 8. The
        // copy is changed, not the option.
        std::string list = *options.curves;
        for (char& c : list) {
            c = c == ';' ? ' ' : c;
        }
        std::size_t start = 0;
        while ((start = list.find_first_not_of(" \t", start)) != std::string::npos) {
            // find_first_of gives npos after the last item, and the min clamps it to the size so
            // the last item runs to the end.
            const std::size_t end = std::min(list.find_first_of(" \t", start), list.size());
            const std::string_view item = std::string_view(list).substr(start, end - start);
            // A comma is looked for before the number is read, so "1,5" gets the comma message
            // rather than the range message.
            if (numerics::hasComma(item)) {
                printDiagnostic("design: --curves: " + quoted(item) + ": " +
                                std::string(commaWords(text::english())));
                return false;
            }
            const std::optional<double> n = numberIn(item);
            const DesignInputRow& range = inputRow(DesignInput::Pulses);
            // An item is refused if it is not a number, lies outside the pulses range, is
            // fractional (4.5 differs from floor 4) or arrives when the list is already full. The
            // count is tested before the push, so the item after kMostCurves is refused.
            if (!n || *n < range.lowest || *n > range.highest || *n != std::floor(*n) ||
                chartRequest.pulses.size() == chart::kMostCurves) {
                // The quoted item comes from the copy, where any semicolon around it is already a
                // blank.
                printDiagnostic("design: --curves: each N a whole number " +
                                rangeText(DesignInput::Pulses) + ", at most " +
                                std::to_string(chart::kMostCurves) + ": " +
                                quoted(list.substr(start, end - start)));
                return false;
            }
            chartRequest.pulses.push_back(static_cast<int>(*n));
            start = end;
        }
    }
    // The answer is marked only for one model. That model is answered again, and the point is
    // placed only when both S/N and p(D) came back, at y = probit of the p(D) percent.
    if (models.size() == 1) {
        const DesignResult result = answerDesign([&] {
            DesignRequest one = request;
            one.model = models.front();
            return one;
        }());
        if (const auto* answer = std::get_if<DesignAnswer>(&result);
            answer && answer->snrDb && answer->detectionPercent) {
            chartRequest.operatingPoint =
                chart::Point{*answer->snrDb, chart::probitOf(*answer->detectionPercent)};
            chartRequest.operatingDetectionPercent = answer->detectionPercent;
            chartRequest.operatingModel = answer->model;
            chartRequest.operatingPulses = answer->pulses;
        }
    }
    return writeSubcommandChart(*chartOptions, chart::buildDesignChart(chartRequest));
}

// A design through the detection chain: one model, each stage checked.
int runChain(const DesignOptions& options, DesignRequest request, Output& out) {
    // The chain takes one model, defaulting to "0". Anything readModel does not read is a usage
    // error here.
    const std::optional<Model> model = readModel(options.model.value_or("0"));
    if (!model) {
        printDiagnostic("design: --model: the chain takes one model (known: " + modelNames() + ")");
        return kExitUsage;
    }
    request.model = *model;
    // The design's own domain is checked before any chain flag is read, so an out-of-domain input
    // exits as refused even when a chain flag is also malformed.
    if (const auto refusal = checkDesign(request)) {
        printDiagnostic("design: " + refusalWords(*refusal, options.language));
        return runs::kExitRefused;
    }
    chain::ChainRequest asked;
    asked.model = *model;
    // The chain takes probabilities where the request holds percentages. For example, --pfa 1
    // becomes 0.01, and p(D) is converted only when it was given.
    asked.falseAlarm = request.falseAlarmPercent / 100;
    asked.detection = request.detectionPercent
                          ? std::optional<double>(*request.detectionPercent / 100)
                          : std::nullopt;
    asked.snrDb = request.snrDb;
    asked.pulses = static_cast<int>(request.pulses);
    if (const auto problem = readChain(options.chain(), asked)) {
        printDiagnostic("design: " + *problem);
        return kExitUsage;
    }
    // In the chain path --curves is refused, and --plot-kind is allowed only together with --plot.
    if (options.curves || (options.plotKind && !options.plot)) {
        printDiagnostic("design: with the chain's options, --plot [--plot-kind pd|cfar-loss]");
        return kExitUsage;
    }
    // Comparing the optional to "cfar-loss" yields false when --plot-kind is absent, which makes
    // pd the default chart.
    const bool lossChart = options.plotKind == std::optional<std::string>("cfar-loss");
    if (options.plotKind && !lossChart && *options.plotKind != "pd") {
        printDiagnostic("design: --plot-kind " + quoted(*options.plotKind) +
                        ": give pd or cfar-loss");
        return kExitUsage;
    }
    // The loss chart plots the CFAR's loss, so it has nothing to show without --cfar.
    if (lossChart && !asked.cfar) {
        printDiagnostic("design: --plot-kind cfar-loss goes with --cfar");
        return kExitUsage;
    }
    // The chain's answer is written before the chart is tried. A chart failure then replaces only
    // an OK status.
    const int status = runChainDesign(asked, options.json, options.language, out);
    if (options.plot) {
        const std::optional<Options> file =
            plotFileOptions("design", *options.plot, options.plotSize);
        const bool written =
            file &&
            writeSubcommandChart(
                *file, lossChart ? chart::buildCfarLossChart(asked, options.language)
                                 : chart::buildChainDetectionChart(asked, options.language));
        if (!written) {
            return status == kExitOk ? runs::kExitWriteError : status;
        }
    }
    return status;
}

int runSolveFlags(const DesignOptions& options, Output& out) {
    // Any of the chain's options, --band included, or any plot option makes a usage error before
    // the model is read.
    if (chainAsked(options.chain()) || options.chainBand || options.plot || options.plotKind ||
        options.curves) {
        printDiagnostic(
            "design: --solve and --coherent-pulses take neither the chain's options nor --plot");
        return kExitUsage;
    }
    const std::string modelText = options.model.value_or("0");
    const auto model = readModel(modelText);
    if (!model) {
        printDiagnostic("design: --model: " + quoted(modelText) + ": with --solve or " +
                        "--coherent-pulses, one model (known: " + modelNames() + ")");
        return kExitUsage;
    }
    // The solve path gets the raw texts and the one model, and reads and checks the numbers
    // itself.
    return runSolve({options.solve, options.coherentPulses, options.pfa, options.pd, options.snrDb,
                     options.pulses, *model, options.json, options.language},
                    out);
}

int runFlags(const DesignOptions& options, Output& out) {
    if (options.solve || options.coherentPulses) {
        return runSolveFlags(options, out);
    }
    DesignRequest request;
    std::optional<std::string> pfa = options.pfa;
    // --fa-time and --band stand in for --pfa. falseAlarmOfTime gives 100/(T_fa·B) percent, so
    // T_fa = 100 s and B = 1e6 Hz give 1e-6 percent. Its own problem is reported before the clash
    // with --pfa.
    if (options.chainFaTime || options.chainBand) {
        double percent = 0;
        if (const auto problem = falseAlarmOfTime(options.chain(), percent)) {
            printDiagnostic("design: " + *problem);
            return kExitUsage;
        }
        if (pfa) {
            printDiagnostic("design: --fa-time and --band stand for --pfa: not both");
            return kExitUsage;
        }
        // The percent goes back in as its shortest text, so readRequest reads it exactly like a
        // typed --pfa.
        pfa = shortest(percent);
    }
    // The request is read before the chain test, so the chain and the plain design share the same
    // checks on pfa, pd, snr_db and pulses.
    if (const auto problem = readRequest(pfa, options.pd, options.snrDb, options.pulses, request,
                                         options.language)) {
        printDiagnostic("design: " + *problem);
        return kExitUsage;
    }
    if (chainAsked(options.chain())) {
        return runChain(options, request, out);
    }
    std::vector<Model> models;
    const std::string modelText = options.model.value_or("0");
    // "all" takes every model in kModels order, and that order is also the order of the lines and
    // of the JSON array.
    if (modelText == "all") {
        models.assign(std::begin(kModels), std::end(kModels));
    } else if (const auto model = readModel(modelText)) {
        models.push_back(*model);
    } else {
        printDiagnostic("design: --model: unknown model " + quoted(modelText) +
                        " (known: " + modelNames() + ", all)");
        return kExitUsage;
    }
    int status = kExitOk;
    std::string text;
    std::vector<std::string> objects;
    // A refusal stops the whole run at once. Nothing has been written yet, so the earlier models'
    // answers are dropped too.
    for (const Model model : models) {
        request.model = model;
        const DesignResult result = answerDesign(request);
        if (const auto* refusal = std::get_if<DesignRefusal>(&result)) {
            printDiagnostic("design: " + refusalWords(*refusal, options.language));
            return runs::kExitRefused;
        }
        const DesignAnswer& answer = std::get<DesignAnswer>(result);
        // A missing S/N does not stop the run: the answer is still shown, the reason goes to
        // stderr and the status becomes refused. The model's name is prefixed only when several
        // models are answered.
        if (!answer.snrDb) {
            // Shown among the answer's lines, and said where refusals go.
            printDiagnostic("design: " +
                            (models.size() > 1 ? "model " + std::string(modelName(model)) + ": "
                                               : std::string()) +
                            missingSnrWords(answer, options.language));
            status = kExitRefused;
        }
        if (options.json) {
            objects.push_back(asJson(answer));
        } else {
            if (!text.empty()) {
                text += '\n';  // a blank line between models
            }
            text += asLines(answer, request.snrDb.has_value(), options.language);
        }
    }
    // One model gives its object alone, while several are wrapped as {"designs":[…]} with commas
    // between the objects.
    if (options.json) {
        if (objects.size() == 1) {
            text = objects.front() + '\n';
        } else {
            text = "{\"designs\":[";
            for (std::size_t i = 0; i < objects.size(); ++i) {
                text += (i == 0 ? "" : ",") + objects[i];
            }
            text += "]}\n";
        }
    }
    // Everything is written in one call, after every model has been answered.
    out.write(text);
    if (options.plot) {
        if (!writeDesignChart(options, request, models)) {
            return status == kExitOk ? runs::kExitWriteError : status;
        }
    }
    return status;
}

// One row per option of `design`: its words for every text (--help, the
// manual, the completion) and the field it fills (none for a switch).
struct DesignOptionRow {
    // The option's words for --help, the manual and the completion, including its name and short
    // name.
    OptionEntry entry;
    // The text field an option with a value fills. It is null for a switch, and the parser tests
    // flag first.
    std::optional<std::string> DesignOptions::*field;
    // The switch an option sets. Every row in the table fills exactly one of field and flag.
    bool DesignOptions::*flag;
};

const std::vector<DesignOptionRow>& designOptionRows() {
    // The completion offers every model name followed by "all", separated by blanks.
    static const std::string modelWords = [] {
        std::string words;
        for (const ModelRow& row : kModelRows) {
            words += std::string(row.name) + ' ';
        }
        return words + "all";
    }();
    static const std::string modelHelp =
        modelNames() + " (Swerling) or all (default 0);\nalso a title: Swerling I, coerente.";
    static const std::string pfaHelp = "p(FA), " + rangeText(DesignInput::FalseAlarm) + ".";
    static const std::string pdHelp =
        "p(D), above p(FA), at most " +
        boundText(DesignInput::Detection, inputRow(DesignInput::Detection).highest) +
        ":\nasks for the S/N per pulse.";
    static const std::string snrHelp =
        "S/N per pulse, " + rangeText(DesignInput::SignalToNoise) + ": asks for\np(D).";
    static const std::string pulsesHelp =
        "Pulses integrated, a whole number " + rangeText(DesignInput::Pulses) + "\n(default 1).";
    // The rows' order is the order of the help and the completion. An option without a row is
    // refused by the parser as unknown.
    static const std::vector<DesignOptionRow> rows = {
        {{"pfa", "P", pfaHelp}, &DesignOptions::pfa, nullptr},
        {{"pd", "P", pdHelp}, &DesignOptions::pd, nullptr},
        {{"snr-db", "X", snrHelp}, &DesignOptions::snrDb, nullptr},
        {{"pulses", "N", pulsesHelp}, &DesignOptions::pulses, nullptr},
        {{"model", "M", modelHelp, Completion::Words, modelWords}, &DesignOptions::model, nullptr},
        {{"json", "", "One JSON object (every digit); with --model all,\n{\"designs\":[…]}."},
         nullptr,
         &DesignOptions::json},
        {{"plot", "FILE",
          "The p(D) - S/N chart of the design (.svg or .png): a\ncurve per model asked, the "
          "answer as its point.",
          Completion::ChartFile},
         &DesignOptions::plot,
         nullptr},
        {{"plot-size", "WxH", "The chart's size in pixels (default 800x800)."},
         &DesignOptions::plotSize,
         nullptr},
        {{"plot-kind", "KIND",
          "With the chain's options: pd (p(D) against the S/N,\nideal and through the chain; the "
          "default) or\ncfar-loss (the CFAR loss against n).",
          Completion::Words, "pd cfar-loss"},
         &DesignOptions::plotKind,
         nullptr},
        {{"curves", "LIST", "With one model: a curve per N listed (blanks or ';')."},
         &DesignOptions::curves,
         nullptr},
        {{"batch", "FILE",
          "A CSV with the columns pfa and pd (or snr_db), and\npulses and model where wanted; one "
          "answer per row,\nstreamed, every digit, with a status column (- for\nstdin). The "
          "chain's columns cfar, cells, rank,\nm_of_n, scans, fa_time and band add its "
          "answers;\nits flags are every row's defaults.",
          Completion::AnyFile},
         &DesignOptions::batch,
         nullptr},
        {{"cfar", "KIND",
          "A CFAR before the detector: ca (cell averaging),\ngo (greatest-of), so (smallest-of) or "
          "os (ordered\nstatistic).",
          Completion::Words, "ca go so os"},
         &DesignOptions::chainCfar,
         nullptr},
        {{"cells", "n", "The CFAR's reference cells (default 16; even for go\nand so)."},
         &DesignOptions::chainCells,
         nullptr},
        {{"rank", "k", "The ordered statistic's rank, 1 to n (default 3n/4)."},
         &DesignOptions::chainRank,
         nullptr},
        {{"m-of-n", "M/N", "M of N dwells confirm a detection; --pulses per\ndwell."},
         &DesignOptions::chainMofN,
         nullptr},
        {{"fa-time", "S",
          "The false-alarm time instead of --pfa: p(FA) =\n1/(T_fa·B), with --band."},
         &DesignOptions::chainFaTime,
         nullptr},
        {{"band", "HZ", "The bandwidth of --fa-time (decisions a second)."},
         &DesignOptions::chainBand,
         nullptr},
        {{"scans", "K", "p(D) accumulated over K scans (1 to 1000)."},
         &DesignOptions::chainScans,
         nullptr},
        {{"solve", "WHAT",
          "The inverse questions: pfa (the p(FA) that --snr-db\naffords for --pd with --pulses) "
          "or pulses (the\nsmallest N that reaches --pd at --pfa and --snr-db).",
          Completion::Words, "pfa pulses"},
         &DesignOptions::solve,
         nullptr},
        {{"coherent-pulses", "Nc",
          "Nc pulses integrated coherently before each of the\n--pulses integrated "
          "non-coherently (1 to 10000)."},
         &DesignOptions::coherentPulses,
         nullptr},
        {{"lang", "CODE", kLanguageHelp, Completion::Words, kLanguageCodes, kLanguageManual},
         &DesignOptions::lang,
         nullptr},
        {{"help", "", "Displays this help.", Completion::Nothing, "", "", "h"},
         nullptr,
         &DesignOptions::help},
    };
    return rows;
}

// The usage forms shown at the head of --help, one per way of asking.
constexpr std::string_view kDesignUsage[] = {
    "--pfa P (--pd P | --snr-db X) [--pulses N] [--model M] [--json] [--plot FILE [--plot-size "
    "WxH] [--curves LIST]]",
    "--solve pfa --snr-db X --pd P [--pulses N] [--model M] [--json]",
    "--solve pulses --pfa P --pd P --snr-db X [--model M] [--json]",
    "--coherent-pulses Nc --pfa P (--pd P | --snr-db X) [--pulses N] [--model M] [--json]",
    "--batch FILE [--cfar KIND [--cells n] [--rank k]] [--m-of-n M/N] [--scans K] [--fa-time S "
    "--band HZ]",
};

}  // namespace

CommandEntry designCommand() {
    // Built once from the rows, so --help, the manual and the completion list the same options as
    // the parser.
    static const std::vector<OptionEntry> entries = [] {
        std::vector<OptionEntry> out;
        for (const DesignOptionRow& row : designOptionRows()) {
            out.push_back(row.entry);
        }
        return out;
    }();
    return {"design", kDesignUsage, entries};
}

std::string designHelpText() {
    const CommandEntry command = designCommand();
    // The exit statuses listed here are the constants the paths return: OK, refused, usage, write
    // error.
    return helpUsage(command) +
           "The design engine: the S/N per pulse a detector needs for p(D) at p(FA) with N\n"
           "pulses, or p(D) at a given S/N, for a known signal (coherent) or a target\n"
           "fluctuating as Swerling 0 to IV after a square-law detector; exact values with\n"
           "Albersheim's and Shnidman's estimates, the threshold T, the integration gain\n"
           "and the fluctuation loss.\n\n"
           "Options:\n" +
           helpOptions(command.options) +
           "\nNumbers are written with a point; a comma is refused (no thousands separators).\n\n"
           "Exit status: 0 answered; 1 an input outside the domain, an S/N needed\n"
           "outside its range, or no p(FA) or N found (said on stderr); 2 a usage error\n"
           "or a malformed row; 3 the output could not be written; 5 not enough memory.\n";
}

int runDesignCommand(std::span<const std::string_view> arguments, Output& out) {
    DesignOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Separates the argument's name from any value attached to it.
        SplitArgument split = splitAttached(arguments[i]);
        const std::string_view argument = split.name;
        std::optional<std::string>& inline_ = split.attached;
        const auto& rows = designOptionRows();
        // An argument matches by its full name, or by the short name after one dash, as in -h for
        // --help.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const DesignOptionRow& r) {
            return argument == optionName(r.entry) ||
                   (!r.entry.shortName.empty() && argument.starts_with('-') &&
                    argument.substr(1) == r.entry.shortName);
        });
        if (row == rows.end()) {
            printDiagnostic("design: unknown option " + quoted(std::string(arguments[i])));
            return kExitUsage;
        }
        // A switch takes no value, and any attached value is not looked at.
        if (row->flag != nullptr) {
            options.*(row->flag) = true;
            continue;
        }
        // An attached value comes first. Otherwise the next argument is taken whatever it looks
        // like, so "--pfa --pd" gives --pfa the text "--pd".
        if (inline_) {
            options.*(row->field) = *inline_;
        } else if (i + 1 < arguments.size()) {
            options.*(row->field) = std::string(arguments[++i]);
        } else {
            printDiagnostic("design: " + std::string(argument) + " needs a value");
            return kExitUsage;
        }
    }
    // Help is handled only after every argument has parsed, so an unknown option is refused even
    // alongside --help.
    if (options.help) {
        out.write(designHelpText());
        return kExitOk;
    }
    // The environment's language comes first, and --lang overrides it only when its tag reads. An
    // unreadable tag is a usage error.
    options.language = text::languageOfEnvironment();
    if (options.lang) {
        const std::optional<text::Language> language = text::languageOfTag(*options.lang);
        if (!language) {
            printDiagnostic("design: " + languageRefusal(*options.lang));
            return kExitUsage;
        }
        options.language = *language;
    }
    // A batch row's inputs come from its columns. Any per-design flag, --json and the plot options
    // are therefore refused rather than silently ignored.
    if (options.batch) {
        // The chain's flags are every row's defaults; the rest come from columns.
        if (options.pfa || options.pd || options.snrDb || options.pulses || options.model ||
            options.json || options.plot || options.curves || options.plotKind || options.solve ||
            options.coherentPulses) {
            printDiagnostic("design: --batch takes its inputs from the file's columns");
            return kExitUsage;
        }
        return runDesignBatch(*options.batch, options.chain(), out, options.language);
    }
    return runFlags(options, out);
}

}  // namespace roccalc::cli
