/*
 * Reads the detection chain's inputs (CFAR, M-of-N, scans, false-alarm time and band), given
 * either as flags or as batch columns, into a chain::ChainRequest, and names each input in the
 * spelling the user typed. readChain checks the CFAR first, then M-of-N, then scans, and stops at
 * the first problem. chainValues lists the chain answer's values with keys, labels and units; the
 * batch header, the batch cells and runChainDesign all use it, so its order fixes theirs.
 * runChainDesign prints one chain design as text or JSON.
 */
#include "cli/design_chain.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "design/design_fields.h"
#include "numerics/point_number.h"
#include "runs/diagnostics.h"
#include "runs/exit_status.h"
#include "runs/json_text.h"
#include "text/double_chars.h"
#include "text/number_text.h"
#include "text/quoted.h"

namespace roccalc::cli {
namespace {

using text::TextId;

// An input's name as the user typed it: "--m-of-n" on the command line,
// "m_of_n" as a batch's column.
std::string named(std::string_view key, ChainSpelling spelling) {
    if (spelling == ChainSpelling::Flags) {
        return "--" + std::string(key);
    }
    std::string column(key);
    // For example, "m-of-n" becomes "m_of_n".
    std::replace(column.begin(), column.end(), '-', '_');
    return column;
}

// A whole number from `lowest` to `highest`, or why not.
std::optional<std::string> wholeIn(const std::optional<std::string>& text, const std::string& name,
                                   int lowest, int highest, int& into) {
    if (!text) {
        return std::nullopt;
    }
    const std::optional<double> value = numerics::readPointNumber(*text);
    // "3.0" passes as 3; both bounds are inclusive.
    if (!value || *value != std::floor(*value) || *value < lowest || *value > highest) {
        return name + " " + quoted(*text) + ": a whole number from " + std::to_string(lowest) +
               " to " + std::to_string(highest);
    }
    // into is untouched when the text is absent or refused, so callers set their defaults first.
    into = static_cast<int>(*value);
    return std::nullopt;
}

std::optional<chain::CfarKind> cfarKindOf(std::string_view word) {
    if (word == "ca") {
        return chain::CfarKind::CellAveraging;
    }
    if (word == "go") {
        return chain::CfarKind::GreatestOf;
    }
    if (word == "so") {
        return chain::CfarKind::SmallestOf;
    }
    if (word == "os") {
        return chain::CfarKind::OrderedStatistic;
    }
    return std::nullopt;
}

std::optional<std::string> readCfar(const ChainFlags& flags, chain::ChainRequest& request,
                                    ChainSpelling spelling) {
    auto name = [spelling](std::string_view key) { return named(key, spelling); };
    if (!flags.cfar) {
        // Without cfar there is no CFAR, and cells or rank given alone is refused.
        return flags.cells || flags.rank
                   ? std::optional<std::string>(name("cells") + " and " + name("rank") +
                                                " go with " + name("cfar"))
                   : std::nullopt;
    }
    const auto kind = cfarKindOf(*flags.cfar);
    if (!kind) {
        return name("cfar") + " " + quoted(*flags.cfar) + ": give ca, go, so or os";
    }
    // 16 cells unless given; rank 0 unless ordered-statistic.
    chain::Cfar cfar{*kind, 16, 0};
    if (auto problem = wholeIn(flags.cells, name("cells"), 1, 1024, cfar.cells)) {
        return problem;
    }
    if ((*kind == chain::CfarKind::GreatestOf || *kind == chain::CfarKind::SmallestOf) &&
        cfar.cells % 2 != 0) {
        return name("cells") + ": go and so split the window in halves: an even number";
    }
    if (*kind == chain::CfarKind::OrderedStatistic) {
        // For example, 16 cells give (48 + 3) / 4 = 12 and 10 cells give 33 / 4 = 8; a given rank
        // may run from 1 to cells.
        cfar.rank = (3 * cfar.cells + 3) / 4;  // the usual three quarters
        if (auto problem = wholeIn(flags.rank, name("rank"), 1, cfar.cells, cfar.rank)) {
            return problem;
        }
    } else if (flags.rank) {
        return name("rank") + " goes with " + name("cfar") + " os";
    }
    // The model is checked last, so problems with the words and numbers are reported first.
    if (design::modelRow(request.model).detector != design::Detector::SquareLaw) {
        return name("cfar") + ": the CFAR sits after a square-law detector, not the coherent one";
    }
    request.cfar = cfar;
    return std::nullopt;
}

std::string everyDigit(double value) {
    std::array<char, 40> buffer{};
    // writeShortest returns the length written.
    return std::string(buffer.data(), writeShortest(buffer, value));
}

}  // namespace

bool chainAsked(const ChainFlags& flags) {
    // band is not in the list: a band alone does not ask for the chain.
    return flags.cfar || flags.cells || flags.rank || flags.mOfN || flags.faTime || flags.scans;
}

std::optional<std::string> falseAlarmOfTime(const ChainFlags& flags, double& percent,
                                            ChainSpelling spelling) {
    const std::optional<double> seconds =
        flags.faTime ? numerics::readPointNumber(*flags.faTime) : std::nullopt;
    const std::optional<double> band =
        flags.band ? numerics::readPointNumber(*flags.band) : std::nullopt;
    // The test !(x > 0) also refuses NaN; the product must stay finite, so 1e200 s times 1e200 Hz
    // is refused.
    if (!seconds || !band || !(*seconds > 0) || !(*band > 0) || !std::isfinite(*seconds * *band)) {
        return spelling == ChainSpelling::Flags
                   ? std::string("--fa-time S --band HZ: two numbers above 0")
                   : std::string("fa_time and band: two numbers above 0");
    }
    // For example, 60 s and 1e6 Hz give 100 / 6e7, about 1.67e-6 percent.
    percent = 100 / (*seconds * *band);
    return std::nullopt;
}

std::optional<std::string> readChain(const ChainFlags& flags, chain::ChainRequest& request,
                                     ChainSpelling spelling) {
    if (auto problem = readCfar(flags, request, spelling)) {
        return problem;
    }
    if (flags.mOfN) {
        // "3/5" gives m "3" and n "5"; without a slash n is empty and is checked as N.
        const std::size_t slash = flags.mOfN->find('/');
        const std::string m = flags.mOfN->substr(0, slash);
        const std::string n = slash == std::string::npos ? "" : flags.mOfN->substr(slash + 1);
        const std::string name = named("m-of-n", spelling);
        // N is read first because M's upper bound is the dwell count.
        if (auto problem = wholeIn(n, name + " N", 1, 100, request.dwells)) {
            return problem;
        }
        if (auto problem = wholeIn(m, name + " M", 1, request.dwells, request.confirm)) {
            return problem;
        }
    }
    return wholeIn(flags.scans, named("scans", spelling), 1, 1000, request.scans);
}

// This order sets the batch's chain columns and the lines runChainDesign prints.
std::vector<ChainValue> chainValues(const chain::ChainAnswer& answer) {
    return {
        {"cfar_alpha", TextId::ChainCfarAlpha, answer.cfarAlpha, ""},
        {"dwell_pfa", TextId::ChainDwellPfa, answer.dwellFalseAlarm, ""},
        {"dwell_pd", TextId::ChainDwellPd, answer.dwellDetection, ""},
        {"scan_pd", TextId::ChainScanPd, answer.scanDetection, ""},
        {"pd", TextId::ChainOverallPd, answer.detection, ""},
        {"snr_db", TextId::DesignInputSnr, answer.snrDb, "dB"},
        {"cfar_loss_db", TextId::ChainCfarLoss, answer.cfarLossDb, "dB"},
        {"binary_loss_db", TextId::ChainBinaryLossIntegrated, answer.binaryLossDb, "dB"},
        {"binary_loss_looks_db", TextId::ChainBinaryLossLooks, answer.binaryLooksLossDb, "dB"},
    };
}

int runChainDesign(const chain::ChainRequest& request, bool json, text::Language language,
                   runs::Output& out) {
    const chain::ChainAnswer answer = chain::answerChain(request);
    const std::vector<ChainValue> lines = chainValues(answer);
    std::string text = json ? "{" : "";
    if (json) {
        runs::appendJsonKey(text, "model");
        runs::appendJsonString(text, design::modelName(request.model));
    } else {
        text += std::string(text::say(TextId::DesignInputModel, language)) + " = " +
                std::string(design::modelTitle(request.model, language)) + '\n';
    }
    for (const ChainValue& line : lines) {
        if (json) {
            runs::appendJsonKey(text, line.key);
            // An absent value is JSON null; in text its line is left out.
            text += line.value ? everyDigit(*line.value) : "null";
        } else if (line.value) {
            text += std::string(text::say(line.label, language)) + " = " +
                    significantNumber(*line.value, 6) + (line.unit.empty() ? "" : " ") +
                    std::string(line.unit) + '\n';
        }
    }
    if (json) {
        text += "}\n";
    }
    if (!out.write(text)) {
        return runs::kExitWriteError;
    }
    // The values are written before the refusal, so the ones found are still shown.
    if (!answer.snrDb) {
        runs::printDiagnostic("design: " + std::string(text::say(TextId::ChainNoSnr, language)));
        return runs::kExitRefused;
    }
    return runs::kExitOk;
}

}  // namespace roccalc::cli
