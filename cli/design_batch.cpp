/*
 * Runs design --batch. A header read through BatchReader becomes a Layout, and the output header
 * follows from it. Each row then becomes a Row that takes its chain inputs from its cells, or else
 * from the chain flags. It is answered through answerDesign and, when a chain is asked,
 * answerChain, and written as one CSV line: inputs as read, then answers, then a status. A refused
 * row sets the exit status but the batch goes on; a usage error in a row, a malformed row or a
 * failed write stops the batch at once.
 */
#include "cli/design_batch.h"

#include <array>
#include <optional>
#include <vector>

#include "cli/batch_reader.h"
#include "cli/design_inputs.h"
#include "design/design_query.h"
#include "runs/blanks.h"
#include "runs/csv.h"
#include "runs/diagnostics.h"
#include "runs/exit_status.h"
#include "text/quoted.h"

namespace roccalc::cli {
namespace {

using namespace design;
using runs::kExitOk;
using runs::kExitRefused;
using runs::kExitUsage;
using runs::kExitWriteError;
using runs::printDiagnostic;

// Indexes kNames and Layout::at; Count sizes both arrays, and every column from Cfar on is the
// chain's, which readLayout and Row test by that order.
enum Column {
    Pfa,
    Pd,
    Snr,
    Pulses,
    ModelColumn,
    Cfar,
    Cells,
    Rank,
    MofN,
    Scans,
    FaTime,
    Band,
    Count
};
// These names must stay in the enum's order.
constexpr std::array<std::string_view, Count> kNames = {"pfa",    "pd",    "snr_db",  "pulses",
                                                        "model",  "cfar",  "cells",   "rank",
                                                        "m_of_n", "scans", "fa_time", "band"};
// Seven: the answered pd or snr_db, pfa_probability, threshold, albersheim_db, shnidman_db,
// integration_gain_db and fluctuation_loss_db, as headerLine and designCells write them.
constexpr int kDesignAnswers = 7;  // the ideal detector's columns after the inputs

// Where each column is (-1: absent), and what the file asks.
struct Layout {
    std::array<int, Count> at{};
    bool snrGiven = false;
    bool chain = false;  // the chain's columns are written
};

// The chain's flags a row starts from, by column.
std::array<const std::optional<std::string>*, Count> defaultsByColumn(const ChainFlags& flags) {
    // The first five columns have no flag, so they are null; Row reads this only from Cfar on.
    return {nullptr,      nullptr,     nullptr,     nullptr,      nullptr,       &flags.cfar,
            &flags.cells, &flags.rank, &flags.mOfN, &flags.scans, &flags.faTime, &flags.band};
}

std::optional<Layout> readLayout(const std::vector<std::string>& header, const ChainFlags& defaults,
                                 const BatchReader& reader) {
    Layout layout;
    layout.at.fill(-1);
    for (std::size_t i = 0; i < header.size(); ++i) {
        int known = -1;
        for (int c = 0; c < Count; ++c) {
            // The names are distinct, so at most one matches.
            known = header[i] == kNames[static_cast<std::size_t>(c)] ? c : known;
        }
        if (known < 0 || layout.at[static_cast<std::size_t>(known)] >= 0) {
            printDiagnostic(reader.here() + "column " + quoted(header[i]) +
                            " is unknown or repeated (known: pfa,pd,snr_db,pulses,model; the "
                            "chain's cfar,cells,rank,m_of_n,scans,fa_time,band)");
            return std::nullopt;
        }
        layout.at[static_cast<std::size_t>(known)] = static_cast<int>(i);
        // A chain column in the header turns the chain's output on even if every cell in it is
        // blank.
        layout.chain = layout.chain || known >= Cfar;
    }
    // A band flag alone also turns the chain's columns on, though chainAsked does not count band.
    layout.chain = layout.chain || chainAsked(defaults) || defaults.band;
    const bool falseAlarm = layout.at[Pfa] >= 0 || layout.at[FaTime] >= 0 || defaults.faTime;
    // The file needs a source of p(FA) (a pfa column, an fa_time column or the flag) and exactly
    // one of pd and snr_db: the equality holds when both or neither are present, so
    // "pfa,pd,snr_db" is refused.
    if (!falseAlarm || (layout.at[Pd] < 0) == (layout.at[Snr] < 0)) {
        printDiagnostic(reader.here() + "the header needs pfa and either pd or snr_db");
        return std::nullopt;
    }
    layout.snrGiven = layout.at[Snr] >= 0;
    return layout;
}

// The order here must match answerRow's line: the echoed inputs, the chain's inputs, the answers,
// the chain's values, then the status.
std::string headerLine(const Layout& layout) {
    std::string text = "pfa,";
    text += layout.snrGiven ? "snr_db" : "pd";
    text += ",pulses,model,";
    if (layout.chain) {
        for (int c = Cfar; c < Count; ++c) {
            text += std::string(kNames[static_cast<std::size_t>(c)]) + ',';
        }
    }
    text += layout.snrGiven ? "pd" : "snr_db";
    text +=
        ",pfa_probability,threshold,albersheim_db,shnidman_db,integration_gain_db,"
        "fluctuation_loss_db,";
    if (layout.chain) {
        // The ideal detector's pd and snr_db are there already.
        for (const ChainValue& value : chainValues({})) {
            text += (value.key == "pd" || value.key == "snr_db" ? "chain_" : "") +
                    std::string(value.key) + ',';
        }
    }
    return text + "status\n";
}

// One row as read: its cells by column, and the chain each cell (or else
// its flag) asks for.
class Row {
  public:
    // Row keeps references to the layout and the cells, so it must not outlive them;
    // runDesignBatch builds a new one for each row.
    Row(const Layout& layout, const std::vector<std::string>& cells, const ChainFlags& defaults)
        : layout_(layout), cells_(cells) {
        const auto flags = defaultsByColumn(defaults);
        std::array<std::optional<std::string>*, Count> into = {
            nullptr,       nullptr,      nullptr,      nullptr,       nullptr,        &chain_.cfar,
            &chain_.cells, &chain_.rank, &chain_.mOfN, &chain_.scans, &chain_.faTime, &chain_.band};
        for (int c = Cfar; c < Count; ++c) {
            const auto at = static_cast<std::size_t>(c);
            *into[at] = given(c) ? std::optional(std::string(trimmed(c))) : *flags[at];
        }
        // A row's own p(FA) sets the flags' false-alarm time aside.
        if (given(Pfa) && !given(FaTime) && !given(Band)) {
            // For example, the flags --fa-time 60 --band 1e6 and a row whose pfa is 0.01, with
            // neither fa_time nor band given, use 0.01.
            chain_.faTime.reset();
            chain_.band.reset();
        }
    }

    // Untrimmed; nullopt only when the column is absent, not when its cell is blank.
    std::optional<std::string> cell(int column) const {
        const int at = layout_.at[static_cast<std::size_t>(column)];
        return at < 0 ? std::nullopt : std::optional(cells_[static_cast<std::size_t>(at)]);
    }
    std::string_view trimmed(int column) const {
        const int at = layout_.at[static_cast<std::size_t>(column)];
        return at < 0 ? std::string_view() : runs::trimBlanks(cells_[static_cast<std::size_t>(at)]);
    }
    bool given(int column) const { return !trimmed(column).empty(); }
    const ChainFlags& chain() const { return chain_; }

    // The chain's inputs as this row takes them, for its echo.
    std::string chainEcho() const {
        std::string text;
        // The same order as kNames from Cfar to Band, which headerLine writes.
        for (const auto* value : {&chain_.cfar, &chain_.cells, &chain_.rank, &chain_.mOfN,
                                  &chain_.scans, &chain_.faTime, &chain_.band}) {
            text += (*value ? runs::csvField(**value) : std::string()) + ',';
        }
        return text;
    }

  private:
    const Layout& layout_;
    const std::vector<std::string>& cells_;
    ChainFlags chain_;
};

// A row no answer is written for: its reason in the status column (English
// whatever the language: it is for programs), said in the run's words.
std::string refusedCells(const Layout& layout, const std::string& english) {
    // One empty cell per answer column puts the reason under status; with the chain that is 7 + 9
    // = 16 commas.
    return std::string(kDesignAnswers + (layout.chain ? chainValues({}).size() : 0), ',') +
           runs::csvField("refused: " + english);
}

std::string optionalCell(const std::optional<double>& value) {
    return value ? shortest(*value) : std::string();
}

// The one answered value of pd and snr_db comes first, and the text ends with a comma for what
// follows.
std::string designCells(const DesignAnswer& answer, bool snrGiven) {
    return optionalCell(snrGiven ? answer.detectionPercent : answer.snrDb) + ',' +
           shortest(answer.falseAlarm) + ',' + shortest(answer.threshold) + ',' +
           optionalCell(answer.albersheim ? std::optional(answer.albersheim->snrDb)
                                          : std::nullopt) +
           ',' +
           optionalCell(answer.shnidman ? std::optional(answer.shnidman->snrDb) : std::nullopt) +
           ',' + optionalCell(answer.integrationGainDb) + ',' +
           optionalCell(answer.fluctuationLossDb) + ',';
}

std::optional<chain::ChainAnswer> chainOf(const Row& row, const DesignRequest& request,
                                          std::string& problem) {
    // With no chain asked, no problem is set and answerRow writes empty chain cells.
    if (!chainAsked(row.chain())) {
        return std::nullopt;
    }
    chain::ChainRequest asked;
    asked.model = request.model;
    // Percent to probability: 1 percent becomes 0.01.
    asked.falseAlarm = request.falseAlarmPercent / 100;
    asked.detection = request.detectionPercent
                          ? std::optional<double>(*request.detectionPercent / 100)
                          : std::nullopt;
    asked.snrDb = request.snrDb;
    asked.pulses = static_cast<int>(request.pulses);
    if (auto why = readChain(row.chain(), asked, ChainSpelling::Columns)) {
        problem = *why;
        return std::nullopt;
    }
    return chain::answerChain(asked);
}

std::string chainCells(const std::optional<chain::ChainAnswer>& answer) {
    std::string text;
    // A default ChainAnswer supplies only the keys; without an answer every cell is empty.
    for (const ChainValue& value : chainValues(answer.value_or(chain::ChainAnswer{}))) {
        text += (answer && value.value ? shortest(*value.value) : std::string()) + ',';
    }
    return text;
}

// A row's p(FA) text: its cell, or from its false-alarm time and band.
std::optional<std::string> falseAlarmText(const Row& row, std::string& problem) {
    // With neither time nor band, the pfa cell stands as given, even if absent.
    if (!row.chain().faTime && !row.chain().band) {
        return row.cell(Pfa);
    }
    // The Row constructor has already dropped flag-given time and band when the row gives pfa, so
    // reaching here with pfa means the row itself gives fa_time or band.
    if (row.given(Pfa)) {
        problem = "fa_time and band stand for pfa: not both";
        return std::nullopt;
    }
    // For example, fa_time 100 and band 1e6 give 100 / 1e8 = 1e-6 percent.
    double percent = 0;
    if (auto why = falseAlarmOfTime(row.chain(), percent, ChainSpelling::Columns)) {
        problem = *why;
        return std::nullopt;
    }
    return shortest(percent);
}

// The cells as read, for a row refused before its numbers were read.
std::string echoAsRead(const Row& row, bool snrGiven) {
    std::string text;
    // Used before the numbers are read, so it echoes the trimmed text instead of normalised
    // numbers.
    for (const int column : {Pfa, snrGiven ? Snr : Pd, Pulses, ModelColumn}) {
        text += runs::csvField(std::string(row.trimmed(column))) + ',';
    }
    return text;
}

// One row's line into `text`; the row's status (a usage error stops the
// batch).
int answerRow(const Layout& layout, const Row& row, const BatchReader& reader,
              text::Language language, std::string& text) {
    // problem is reused by chainOf below; every earlier path that sets it returns, so it is empty
    // when chainOf runs.
    std::string problem;
    const std::optional<std::string> pfa = falseAlarmText(row, problem);
    if (!problem.empty()) {
        printDiagnostic(reader.here() + problem);
        text = echoAsRead(row, layout.snrGiven) + row.chainEcho() + refusedCells(layout, problem);
        return kExitRefused;
    }
    DesignRequest request;
    // A cell that does not read is a usage error and stops the whole batch, unlike a refusal.
    if (const auto why =
            readRequest(pfa, row.cell(Pd), row.cell(Snr), row.cell(Pulses), request, language)) {
        printDiagnostic(reader.here() + *why);
        return kExitUsage;
    }
    const std::string modelText(row.trimmed(ModelColumn));
    // A blank model cell means Swerling0.
    const auto model = modelText.empty() ? std::optional(Model::Swerling0) : readModel(modelText);
    if (!model) {
        printDiagnostic(reader.here() + "unknown model " + quoted(modelText) +
                        " (known: " + modelNames() + ")");
        return kExitUsage;
    }
    request.model = *model;
    // The inputs are echoed as read numbers, not as typed.
    text = shortest(request.falseAlarmPercent) + ',' +
           (layout.snrGiven ? shortest(*request.snrDb) : shortest(*request.detectionPercent)) +
           ',' + shortest(request.pulses) + ',' + std::string(modelName(*model)) + ',' +
           (layout.chain ? row.chainEcho() : std::string());
    const DesignResult result = answerDesign(request);
    if (const auto* refusal = std::get_if<DesignRefusal>(&result)) {
        // The diagnostic is in the run's language, the status cell in English.
        printDiagnostic(reader.here() + refusalWords(*refusal, language));
        text += refusedCells(layout, refusalWords(*refusal, roccalc::text::english()));
        return kExitRefused;
    }
    const std::optional<chain::ChainAnswer> chained = chainOf(row, request, problem);
    if (!problem.empty()) {
        printDiagnostic(reader.here() + problem);
        text += refusedCells(layout, problem);
        return kExitRefused;
    }
    // Refusals have returned above, so result holds a DesignAnswer here.
    const DesignAnswer& answer = std::get<DesignAnswer>(result);
    text += designCells(answer, layout.snrGiven) + (layout.chain ? chainCells(chained) : "");
    // With no snr, the answers found are still written, followed by a no-result status.
    if (!answer.snrDb) {
        printDiagnostic(reader.here() + missingSnrWords(answer, language));
        text += runs::csvField("no-result: " + missingSnrWords(answer, roccalc::text::english()));
        return kExitRefused;
    }
    if (chained && !chained->snrDb) {
        printDiagnostic(reader.here() + std::string(text::say(text::TextId::ChainNoSnr, language)));
        text += runs::csvField("no-result: " +
                               std::string(text::say(text::TextId::ChainNoSnr, text::english())));
        return kExitRefused;
    }
    text += "ok";
    return kExitOk;
}

}  // namespace

// readHeaderCells is used rather than readHeader because these columns are not text boxes;
// readLayout checks them.
int runDesignBatch(const std::string& path, const ChainFlags& defaults, runs::Output& out,
                   text::Language language) {
    BatchReader reader(path);
    if (!reader.opened()) {
        return kExitUsage;
    }
    std::vector<std::string> header;
    if (!reader.readHeaderCells(header)) {
        return kExitUsage;
    }
    const std::optional<Layout> layout = readLayout(header, defaults, reader);
    if (!layout) {
        return kExitUsage;
    }
    // The header is written before any row, so output has begun even when a later row stops the
    // batch.
    if (!out.write(headerLine(*layout))) {
        return kExitWriteError;
    }
    int status = kExitOk;
    std::vector<std::string> cells;
    std::string text;
    for (;;) {
        const BatchReader::Row read = reader.next(cells);
        if (read == BatchReader::Row::End) {
            break;
        }
        if (read == BatchReader::Row::Malformed) {
            return kExitUsage;
        }
        const int rowStatus =
            answerRow(*layout, Row(*layout, cells, defaults), reader, language, text);
        if (rowStatus == kExitUsage) {
            return kExitUsage;
        }
        // Rows end only as ok or refused here, so any refused row leaves kExitRefused as the
        // batch's status.
        status = rowStatus == kExitOk ? status : rowStatus;
        if (!out.write(text + '\n')) {
            return kExitWriteError;
        }
    }
    return status;
}

}  // namespace roccalc::cli
