/*
 * Answers a radar or sonar range question, either once from the flags or once for each row of a
 * CSV whose cells override the flags. Both paths turn the texts into an engine question with
 * radarQuestionOf or sonarQuestionOf and pass it to the range engine. The result becomes an
 * Answered, or a Failure that carries an exit status. An Answered is printed as lines, as one JSON
 * object or as CSV cells, and can be charted. For a sonar given --band or --rc, a detection
 * session runs first, and the DT and law it produces replace those of the question. A Failure
 * keeps its words twice: once in the run's language for stderr, and once in English for a batch's
 * status column.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "chart/range_chart.h"
#include "cli/batch_reader.h"
#include "cli/chart_files.h"
#include "cli/options.h"
#include "cli/range_command.h"
#include "cli/range_run.h"
#include "detection/memory_form1.h"
#include "detection/session.h"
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

using Kind = RangeKind;

// The answer with everything a door shows: lines, the chart's points, the
// detection range, and the JSON's one number "snr_db" (the S/N, or SE for
// sonar, at --range; else the S/N required or DT).
struct Answered {
    std::vector<range::RangeLine> lines;
    std::vector<range::RangePoint> curve;
    // None when the engine finds no detection range. It goes to the chart as the range to mark.
    std::optional<double> detectionRangeM;
    double requiredDb = 0;
    double snrDb = 0;
    // A radar answer always sets this true. A sonar answer sets it only when the engine found a
    // range, and false makes both doors report a refusal.
    bool detected = true;
    bool beyond = false;  // the range is the search's end: it may lie farther
};

// Builds the answer from six values, so beyond keeps its false default. With no --range, snrDb
// falls back to the required S/N, so the JSON's snr_db always holds a number.
Answered answered(const range::RadarAnswer& answer, text::Language language) {
    return {range::radarLines(answer, language),
            range::radarCurve(answer),
            answer.rangeM,
            answer.requiredSnrDb,
            answer.snrAtRangeDb.value_or(answer.requiredSnrDb),
            true};
}

// For a sonar, snrDb is the signal excess at --range, or the detection threshold when no range was
// asked for. detected and beyond both come from the engine's detection search.
Answered answered(const range::SonarAnswer& answer, text::Language language) {
    return {range::sonarLines(answer, language),
            range::sonarCurve(answer),
            answer.detection.rangeM,
            answer.sonar.detectionThresholdDb,
            answer.excessAtRangeDb.value_or(answer.sonar.detectionThresholdDb),
            answer.detection.rangeM.has_value(),
            answer.detection.beyondFarthest};
}

// Why a question has no answer: its exit status, in the run's words (for
// stderr) and in English (for a batch's status column).
struct Failure {
    // kExitUsage when the texts make no question, kExitRefused when the engine or the calculator
    // refuses one.
    int status;
    std::string said;
    std::string english;
};

// The calculator's S/N for a sonar's DT: its session run on the four texts;
// none where it shows none (its refusals are said as the calculator's own).
std::optional<range::CalculatorLaw> runCalculator(const CalculatorThreshold& texts,
                                                  text::Language language, double& dtDb,
                                                  std::string& said) {
    // Fills the four boxes and runs them through a fresh in-memory form, with "." as the
    // separator. Each explanation the session gives is appended to said. dtDb is written only on
    // success. The law's second value is the bandwidth times the RC time.
    SessionTexts session;
    session[TextBox::FalseAlarmSet] = texts.pfa;
    session[TextBox::DetectionSet] = texts.pd;
    session[TextBox::Bandwidth] = texts.band;
    session[TextBox::RcTime] = texts.rc;
    MemoryForm1 form;
    Calculator calculator(form, ".");
    // Names each box by its flag, so the explanations speak of --pfa, --band and so on, not of the
    // form's boxes.
    auto where = [](TextBox box) { return "--" + std::string(field(box).key); };
    runSession(session, form, calculator, [&](Calculation calculation) {
        for (const std::string& line :
             runs::explainCalculation(calculation, session, calculator, where, language)) {
            // The first line is added without a separator. Each later line is joined with "; ", so
            // all explanations fit on one diagnostic line.
            said += (said.empty() ? "" : "; ") + line;
        }
    });
    const ReadInputs& in = calculator.inputs();
    // An S/N counts only when one was read and section 3 was shown. Either check alone would
    // accept a partial run.
    if (!in.signalToNoise || calculator.outcome(Calculation::Section3) != Outcome::Shown) {
        return std::nullopt;
    }
    dtDb = *in.signalToNoise;
    return range::CalculatorLaw{calculator.state().pfaCalc, in.bandwidth * in.rcTime};
}

Failure refusedAs(const range::RangeRefusal& refusal, text::Language language) {
    return {runs::kExitRefused, range::refusalWords(refusal, language),
            range::refusalWords(refusal, text::english())};
}

std::variant<Answered, Failure> answerRadar(const RangeValues& values, text::Language language) {
    auto question = radarQuestionOf(values, language);
    // The texts are read again in English to get the words for the batch column. Which problem
    // comes first depends only on the values, so the second reading fails as well and std::get
    // finds a string.
    if (const auto* problem = std::get_if<std::string>(&question)) {
        return Failure{runs::kExitUsage, *problem,
                       std::get<std::string>(radarQuestionOf(values, text::english()))};
    }
    const range::RadarResult result = range::answerRadar(std::get<0>(question));
    if (const auto* refusal = std::get_if<range::RangeRefusal>(&result)) {
        return refusedAs(*refusal, language);
    }
    return answered(std::get<range::RadarAnswer>(result), language);
}

std::variant<Answered, Failure> answerSonar(const RangeValues& values, text::Language language) {
    std::optional<CalculatorThreshold> calculator;
    auto question = sonarQuestionOf(values, calculator, language);
    if (const auto* problem = std::get_if<std::string>(&question)) {
        return Failure{runs::kExitUsage, *problem,
                       std::get<std::string>(sonarQuestionOf(values, calculator, text::english()))};
    }
    range::SonarQuestion& sonar = std::get<0>(question);
    if (calculator) {
        double dt = 0;
        std::string said;
        const auto law = runCalculator(*calculator, language, dt, said);
        // When the session explained nothing, the fixed English reason is used for stderr too.
        if (!law) {
            const std::string why = "the calculator gives no S/N for --pfa, --pd, --band, --rc";
            return Failure{runs::kExitRefused, said.empty() ? why : said, why};
        }
        // Reaching this point means the one-of-three check passed with the calculator as the only
        // source, so no --dt or design requirement competes with these values.
        sonar.dtDb = dt;
        sonar.law = *law;
    }
    const range::SonarResult result = range::answerSonar(sonar);
    if (const auto* refusal = std::get_if<range::RangeRefusal>(&result)) {
        return refusedAs(*refusal, language);
    }
    return answered(std::get<range::SonarAnswer>(result), language);
}

std::variant<Answered, Failure> answer(Kind kind, const RangeValues& values,
                                       text::Language language) {
    // Any kind other than Radar is answered as a sonar.
    return kind == Kind::Radar ? answerRadar(values, language) : answerSonar(values, language);
}

// Keys come in a fixed order: snr_db, detected, range_beyond, then one key for each answer line. A
// line's exact text is inserted unquoted, and null takes its place when that text is empty.
std::string asJson(const Answered& done) {
    std::string json = "{";
    runs::appendJsonKey(json, "snr_db");
    runs::appendJsonNumber(json, done.snrDb);
    runs::appendJsonKey(json, "detected");
    json += done.detected ? "true" : "false";
    runs::appendJsonKey(json, "range_beyond");
    json += done.beyond ? "true" : "false";
    for (const range::RangeLine& line : done.lines) {
        runs::appendJsonKey(json, range::outputRow(line.output).key);
        if (line.exact.empty()) {
            json += "null";
        } else {
            json += line.exact;
        }
    }
    return json + "}\n";
}

// Uses each line's display text, not its exact text, as "label = shown".
std::string asLines(const Answered& done) {
    std::string text;
    for (const range::RangeLine& line : done.lines) {
        text += line.label + " = " + line.shown + '\n';
    }
    return text;
}

bool writeRangeChart(const RangeRun& run, const Answered& done) {
    const std::optional<Options> file = plotFileOptions("range", *run.plot, run.plotSize);
    if (!file) {
        return false;
    }
    chart::RangeChartRequest request;
    request.kind = run.levelChart ? chart::RangeChartRequest::Kind::Level
                                  : chart::RangeChartRequest::Kind::Detection;
    request.points = done.curve;
    request.detectionRangeM = done.detectionRangeM;
    request.sonar = run.kind == Kind::Sonar;
    request.requiredSnrDb = done.requiredDb;
    request.language = run.language;
    return writeSubcommandChart(*file, chart::buildRangeChart(request));
}

}  // namespace

// A failure prints its words and returns its status without writing any output.
int runRangeFlags(const RangeRun& run, runs::Output& out) {
    const auto result = answer(run.kind, run.values, run.language);
    if (const auto* failure = std::get_if<Failure>(&result)) {
        printDiagnostic("range: " + failure->said);
        return failure->status;
    }
    const Answered& done = std::get<Answered>(result);
    // The answer is written before detection is judged, so an undetected sonar still prints its
    // lines and chart and then exits refused.
    if (!out.write(run.json ? asJson(done) : asLines(done))) {
        return runs::kExitWriteError;
    }
    int status = runs::kExitOk;
    if (!done.detected) {
        printDiagnostic("range: " + std::string(text::say(text::TextId::RangeRefusalNotDetected,
                                                          run.language)));
        status = runs::kExitRefused;
    }
    // A chart failure changes only an ok status into a write error. A refusal status is kept as it
    // is.
    if (run.plot && !writeRangeChart(run, done)) {
        return status == runs::kExitOk ? runs::kExitWriteError : status;
    }
    return status;
}

namespace {

// The answer columns of a kind's CSV: every output its lines may hold.
std::vector<range::RangeOutput> batchOutputs(Kind kind) {
    using range::RangeOutput;
    // The order fixes both the header's answer columns and each row's cells. Radar has 7 columns
    // and sonar has 8.
    if (kind == Kind::Radar) {
        return {RangeOutput::DetectionRange, RangeOutput::RequiredSnr,
                RangeOutput::SnrAtRange,     RangeOutput::DetectionAtRange,
                RangeOutput::PowerForRange,  RangeOutput::SystemTemperature,
                RangeOutput::TotalLoss};
    }
    return {RangeOutput::DetectionRange,   RangeOutput::DetectionThreshold,
            RangeOutput::SnrAtRange,       RangeOutput::SignalExcessAtRange,
            RangeOutput::DetectionAtRange, RangeOutput::FigureOfMerit,
            RangeOutput::TransmissionLoss, RangeOutput::Absorption};
}

// Each column gets the exact text of the line with that output, or stays empty when no line has
// it, followed by a comma. For example, a radar with no --range leaves SnrAtRange empty and gives
// ",,". The trailing comma leads into the status column.
std::string answerCells(const Answered& done, const std::vector<range::RangeOutput>& columns) {
    std::string cells;
    for (const range::RangeOutput output : columns) {
        for (const range::RangeLine& line : done.lines) {
            if (line.output == output) {
                cells += line.exact;
            }
        }
        cells += ',';
    }
    return cells;
}

// A column's key as the flags spell it: "pulse_width" is "pulse-width".
std::string keyOf(std::string column) {
    std::replace(column.begin(), column.end(), '_', '-');
    return column;
}

// A column that names no input, or one named twice, would leave the
// flags' value in force beside a row that seems to change it.
std::optional<std::string> headerProblem(const std::vector<std::string>& header, Kind kind) {
    // Keys are compared after mapping underscores to hyphens, so "pulse_width" beside
    // "pulse-width" counts as repeated. The count is above 1 because each column also matches
    // itself.
    for (const std::string& column : header) {
        if (!isRangeColumn(keyOf(column), kind) ||
            std::count_if(header.begin(), header.end(), [&](const std::string& other) {
                return keyOf(other) == keyOf(column);
            }) > 1) {
            return "column " + quoted(column) +
                   " is unknown or repeated (known: " + rangeColumns(kind) + ")";
        }
    }
    return std::nullopt;
}

}  // namespace

// run.batch must be set. The output header repeats the input columns, then adds the answer columns
// and a status column.
int runRangeBatch(const RangeRun& run, runs::Output& out) {
    BatchReader reader(*run.batch);
    if (!reader.opened()) {
        return runs::kExitUsage;
    }
    std::vector<std::string> header;
    if (!reader.readHeaderCells(header)) {
        return runs::kExitUsage;
    }
    if (const auto problem = headerProblem(header, run.kind)) {
        printDiagnostic(reader.here() + *problem);
        return runs::kExitUsage;
    }
    const std::vector<range::RangeOutput> columns = batchOutputs(run.kind);
    std::string text;
    for (const std::string& cell : header) {
        text += runs::csvField(cell) + ',';
    }
    for (const range::RangeOutput output : columns) {
        text += std::string(range::outputRow(output).key) + ',';
    }
    if (!out.write(text + "status\n")) {
        return runs::kExitWriteError;
    }
    int status = runs::kExitOk;
    std::vector<std::string> cells;
    // A malformed row stops the batch with a usage status. Rows already written stay in the
    // output.
    for (;;) {
        const BatchReader::Row row = reader.next(cells);
        if (row == BatchReader::Row::End) {
            break;
        }
        if (row == BatchReader::Row::Malformed) {
            return runs::kExitUsage;
        }
        // Each row starts from the flags. An empty cell keeps the flag's value, while a non-empty
        // cell replaces the key's whole list, so a loss cell overrides every --loss.
        RangeValues values = run.values;
        text.clear();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += runs::csvField(cells[i]) + ',';
            if (!cells[i].empty()) {
                values[keyOf(header[i])] = {cells[i]};
            }
        }
        const auto result = answer(run.kind, values, run.language);
        if (const auto* failure = std::get_if<Failure>(&result)) {
            printDiagnostic(reader.here() + failure->said);
            text +=
                std::string(columns.size(), ',') + runs::csvField("refused: " + failure->english);
            // A refused row does not stop the batch. Later rows are still answered, and the run
            // then exits refused.
            status = runs::kExitRefused;
        } else {
            const Answered& done = std::get<Answered>(result);
            text += answerCells(done, columns);
            text += done.detected ? "ok" : "no-result: no detection range";
            if (!done.detected) {
                status = runs::kExitRefused;
            }
        }
        // Each row is written as soon as it is answered, so a later write error leaves the earlier
        // rows in place.
        if (!out.write(text + '\n')) {
            return runs::kExitWriteError;
        }
    }
    return status;
}

}  // namespace roccalc::cli
