#include <algorithm>
#include <functional>
#include <optional>

#include "chart/chart_data.h"
#include "cli/chart_files.h"
#include "cli/modes.h"
#include "detection/exact_theory.h"
#include "detection/memory_form1.h"
#include "detection/quick_session.h"
#include "session/blanks.h"
#include "session/csv.h"
#include "session/diagnostics.h"
#include "session/exit_status.h"
#include "session/input.h"
#include "session/refusals.h"
#include "session/session_view.h"
#include "text/csv_field.h"
#include "text/number_text.h"

namespace roccalc::cli {

using namespace session;
namespace {

constexpr std::size_t kMostChartedRows = 10000;  // points on a batch's chart

std::string inputColumns() {
    std::string columns;
    for (const TextBox box : kTextBoxesInWindowOrder) {
        if (!columns.empty()) {
            columns += ',';
        }
        columns += field(box).key;
    }
    return columns;
}

// A caption as a cell: without the leading blanks of its pattern.
std::string_view cell(std::string_view caption) {
    const std::size_t first = caption.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : caption.substr(first);
}

// Checks the header: known columns, none twice, and the boxes of one
// calculation together (section 3 reads both band and rc). The problem in
// words, or none.
std::optional<std::string> headerProblem(const std::vector<std::string>& header,
                                         std::vector<TextBox>& boxes) {
    for (const std::string& column : header) {
        const auto box = textBoxWithKey(column);
        if (!box || std::count(header.begin(), header.end(), column) > 1) {
            return "column " + quoted(column) +
                   " is unknown or repeated (known: " + inputColumns() + ")";
        }
        boxes.push_back(*box);
    }
    for (const TextBox box : boxes) {
        for (const TextBoxField& other : kTextBoxFields) {
            if (other.calculation == field(box).calculation &&
                std::find(boxes.begin(), boxes.end(), other.box) == boxes.end()) {
                return "column \"" + std::string(field(box).key) + "\" needs the column \"" +
                       std::string(other.key) + "\" too: their section reads both";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

int runBatch(const Options& options, Output& out, const PlotModule& plot) {
    const bool charted = !options.plotPath.empty() || !options.curveDataPath.empty();
    chart::ChartOptions chartWanted = chartOptions(options);
    chartWanted.fadeOlder = false;  // rows have no age
    chartWanted.keptLegend = "righe con una ricerca";
    const InputFile input(options.path);
    if (!input.opened()) {
        return kExitUsage;
    }
    const std::string& name = input.name();
    LineReader lines(input.fd());
    CsvReader reader(lines);
    auto malformed = [&] {
        const long long at = reader.errorLine();
        printDiagnostic(name + (at > 0 ? ':' + std::to_string(at) : std::string()) + ": " +
                        reader.error());
        return kExitUsage;
    };

    std::vector<std::string> header;
    long long line = 0;
    const CsvReader::Status first = reader.next(header, line);
    if (first == CsvReader::Status::Malformed) {
        return malformed();
    }
    if (first == CsvReader::Status::End) {
        printDiagnostic(name + ": no header line");
        return kExitUsage;
    }
    for (std::string& column : header) {
        column = std::string(trimBlanks(column));
    }
    std::vector<TextBox> boxes;
    if (const auto problem = headerProblem(header, boxes)) {
        printDiagnostic(name + ':' + std::to_string(line) + ": " + *problem);
        return kExitUsage;
    }
    std::vector<std::string> record = header;
    for (const ResultLabelField& row : kResultLabelFields) {
        record.emplace_back(row.column);
    }
    if (options.exact) {
        for (const ResultLabel label : kResultLabelsInExactOrder) {
            record.emplace_back(field(label).exactColumn);
        }
    }
    out.writeLine(csvRecord(record));
    // Exact values in full: '.' for the point unless --separator says otherwise.
    const std::string exactSeparator = options.separatorGiven ? options.separator : ".";

    int status = kExitOk;
    long long uncharted = 0;
    std::string outLine;
    std::string exactText;
    // Captions and exact values are numbers: CSV fields as they stand unless
    // a separator needs quotes, which is known once for the whole run.
    const bool captionsArePlain = numbersNeedNoQuotes(options.separator);
    const bool exactIsPlain = numbersNeedNoQuotes(exactSeparator);
    auto appendNumber = [&](std::string_view text, bool plain) {
        if (plain) {
            outLine.append(text.data(), text.size());
        } else {
            appendCsvField(outLine, text);
        }
    };
    std::vector<std::string> fields;
    // One session's objects, made fresh for each row that needs them; the
    // explaining call is made once, not once a row.
    QuickTexts quickTexts;
    QuickSession quickSession;
    SessionTexts texts;
    MemoryForm1 form;
    std::optional<Calculator> calculator;
    // "FILE:LINE: " once a message, built only for a message.
    auto here = [&] { return name + ':' + std::to_string(line) + ": "; };
    const std::function<std::string(TextBox)> column = [](TextBox box) {
        return std::string(field(box).key);
    };
    const std::function<void(Calculation)> explain = [&](Calculation calculation) {
        for (const std::string& refusal :
             explainCalculation(calculation, texts, *calculator, column)) {
            printDiagnostic(here() + refusal);
            status = kExitRefused;
        }
    };
    CsvReader::Status read;
    while (!out.failed() && (read = reader.next(fields, line)) == CsvReader::Status::Record) {
        if (fields.size() != header.size()) {
            printDiagnostic(name + ':' + std::to_string(line) + ": the row has " +
                            std::to_string(fields.size()) + " cells, the header " +
                            std::to_string(header.size()));
            return kExitUsage;
        }
        quickTexts.fill(std::nullopt);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!fields[i].empty()) {
                quickTexts[slot(boxes[i])] = fields[i];
                if (needsBoxTextWarning(fields[i])) {
                    warnAboutBoxText(here() + column(boxes[i]), fields[i]);
                }
            }
        }
        // The common row straight on the kernel; any other, and a row that
        // goes on a chart, through the window's session.
        const bool quick = !charted && runQuickSession(quickTexts, options.separator, quickSession);
        if (!quick) {
            texts = SessionTexts();
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (!fields[i].empty()) {
                    texts[boxes[i]] = fields[i];
                }
            }
            form = MemoryForm1();
            calculator.emplace(form, options.separator);
            runSession(texts, form, *calculator, explain);
        }
        // One line, appended in place: the input cells as read, then the
        // captions of a fresh session (a calculation that did not run left
        // its own empty).
        outLine.clear();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) {
                outLine += ',';
            }
            appendCsvField(outLine, fields[i]);
        }
        for (const ResultLabelField& row : kResultLabelFields) {
            outLine += ',';
            appendNumber(cell(quick ? std::string_view(quickSession.captions[slot(row.label)])
                                    : form.captionView(row.label)),
                         captionsArePlain);
        }
        if (options.exact) {
            const ExactValues exact =
                quick ? exactValues(quickSession.state, quickSession.inputs, quickSession.shown)
                      : exactValues(form, *calculator);
            for (const ResultLabel label : kResultLabelsInExactOrder) {
                const std::optional<double> value = exactValueOf(exact, label);
                outLine += ',';
                if (value) {
                    if (exactIsPlain) {
                        appendShortestNumber(outLine, *value, exactSeparator);
                    } else {
                        exactText.clear();
                        appendShortestNumber(exactText, *value, exactSeparator);
                        appendCsvField(outLine, exactText);
                    }
                }
            }
        }
        outLine += '\n';
        out.write(outLine);
        if (charted) {
            if (auto point =
                    chart::searchPoint(*calculator, form, "riga " + std::to_string(line))) {
                // Memory stays bounded: past the limit, rows are counted only.
                if (chartWanted.keptPoints.size() < kMostChartedRows) {
                    chartWanted.keptPoints.push_back(std::move(*point));
                } else {
                    ++uncharted;
                }
            }
        }
    }
    if (!out.failed() && read == CsvReader::Status::Malformed) {
        return malformed();
    }
    if (charted && !out.failed()) {
        if (uncharted > 0) {
            printDiagnostic("the chart shows the first " + std::to_string(kMostChartedRows) +
                            " rows with a search; " + std::to_string(uncharted) +
                            " more are not drawn");
        }
        // The rows' points over the chart of a session that has not run.
        MemoryForm1 form;
        const Calculator calculator(form, options.separator);
        if (!writeChartFiles(options, chart::buildChart(calculator, form, chartWanted), plot)) {
            return kExitWriteError;
        }
    }
    return status;
}

}  // namespace roccalc::cli
