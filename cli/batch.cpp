#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_data.h"
#include "cli/batch_reader.h"
#include "cli/chart_files.h"
#include "cli/modes.h"
#include "detection/exact_theory.h"
#include "detection/memory_form1.h"
#include "runs/batch_row.h"
#include "runs/diagnostics.h"
#include "runs/exit_status.h"
#include "runs/numbers.h"
#include "text/csv_field.h"
#include "text/number_text.h"

namespace roccalc::cli {

using namespace runs;
namespace {

constexpr std::size_t kMostChartedRows = 10000;  // points on a batch's chart

// A caption as a cell: without the leading blanks of its pattern.
std::string_view cell(std::string_view caption) {
    const std::size_t first = caption.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : caption.substr(first);
}

// Writing a batch: the header, then per row its cells as read, the captions
// of its session (a calculation that did not run left its own empty) and,
// with --exact, the exact values in full. One line a row, appended in place.
class BatchWriter {
  public:
    BatchWriter(const Options& options, Output& out)
        : out_(out),
          exact_(options.exact),
          numbers_(options.numbers),
          // Exact values in full: '.' for the point unless --separator says
          // otherwise (never with --numbers, which is for programs).
          exactSeparator_(options.separatorGiven && !options.numbers ? options.separator : "."),
          // Captions and exact values are numbers: CSV fields as they stand
          // unless a separator needs quotes, known once for the whole run.
          captionsArePlain_(numbersNeedNoQuotes(options.separator)),
          exactIsPlain_(numbersNeedNoQuotes(exactSeparator_)) {}

    void writeHeader(const std::vector<std::string>& header) {
        std::vector<std::string> record = header;
        for (const ResultLabelField& row : kResultLabelFields) {
            record.emplace_back(row.column);
        }
        if (exact_) {
            for (const ResultLabel label : kResultLabelsInExactOrder) {
                record.emplace_back(field(label).exactColumn);
            }
        }
        if (numbers_) {
            record.emplace_back("status");
        }
        out_.writeLine(csvRecord(record));
    }

    void writeRow(const std::vector<std::string>& fields, const BatchRow& row) {
        line_.clear();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) {
                line_ += ',';
            }
            appendCsvField(line_, fields[i]);
        }
        std::optional<SessionNumbers> numbers;
        if (numbers_) {
            numbers = row.numbers();
        }
        for (const ResultLabelField& result : kResultLabelFields) {
            line_ += ',';
            if (numbers) {
                if (const std::optional<double> value = numbers->values[slot(result.label)]) {
                    appendShortestNumber(line_, *value, ".");
                }
            } else {
                appendNumber(cell(row.caption(result.label)), captionsArePlain_);
            }
        }
        if (exact_) {
            const ExactValues exact = row.exact();
            for (const ResultLabel label : kResultLabelsInExactOrder) {
                // With --numbers, an exact value only beside a value.
                const std::optional<double> value = numbers && !numbers->values[slot(label)]
                                                        ? std::nullopt
                                                        : exactValueOf(exact, label);
                line_ += ',';
                if (!value) {
                    continue;
                }
                if (exactIsPlain_) {
                    appendShortestNumber(line_, *value, exactSeparator_);
                } else {
                    exactText_.clear();
                    appendShortestNumber(exactText_, *value, exactSeparator_);
                    appendCsvField(line_, exactText_);
                }
            }
        }
        if (numbers) {
            line_ += ',';
            line_ += numbers->status;
        }
        line_ += '\n';
        out_.write(line_);
    }

  private:
    void appendNumber(std::string_view text, bool plain) {
        if (plain) {
            line_.append(text.data(), text.size());
        } else {
            appendCsvField(line_, text);
        }
    }

    Output& out_;
    bool exact_;
    bool numbers_;
    std::string exactSeparator_;
    bool captionsArePlain_;
    bool exactIsPlain_;
    std::string line_;
    std::string exactText_;
};

}  // namespace

int runBatch(const Options& options, Output& out, const PlotModule& plot) {
    BatchReader reader(options.path);
    if (!reader.opened()) {
        return kExitUsage;
    }
    std::vector<std::string> header;
    std::vector<TextBox> boxes;
    if (!reader.readHeader(header, boxes)) {
        return kExitUsage;
    }
    BatchWriter writer(options, out);
    writer.writeHeader(header);

    // A row that goes on a chart runs through the window's session.
    const bool charted = !options.plotPath.empty() || !options.curveDataPath.empty();
    chart::ChartOptions chartWanted = chartOptions(options);
    chartWanted.fadeOlder = false;  // rows have no age
    chartWanted.keptLegend = text::say(text::TextId::ChartKeptRows, options.language);
    chartWanted.keptOnOwnSignalToNoise = true;  // each row at its own S/N
    long long uncharted = 0;
    BatchRow row(
        options.separator, [&reader] { return reader.here(); }, charted, options.language);
    int status = kExitOk;
    std::vector<std::string> fields;
    BatchReader::Row read = BatchReader::Row::End;
    while (!out.failed() && (read = reader.next(fields)) == BatchReader::Row::Record) {
        if (!row.run(fields, boxes)) {
            status = kExitRefused;
        }
        writer.writeRow(fields, row);
        if (charted) {
            const Calculator* session = row.sessionCalculator();
            if (auto point = session == nullptr
                                 ? std::nullopt
                                 : chart::searchPoint(
                                       *session, row.sessionForm(), options.language,
                                       text::say(text::TextId::ChartRowTitle, options.language,
                                                 {{"line", std::to_string(reader.line())}}))) {
                // Memory stays bounded: past the limit, rows are counted only.
                if (chartWanted.keptPoints.size() < kMostChartedRows) {
                    chartWanted.keptPoints.push_back(std::move(*point));
                } else {
                    ++uncharted;
                }
            }
        }
    }
    if (!out.failed() && read == BatchReader::Row::Malformed) {
        return kExitUsage;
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
