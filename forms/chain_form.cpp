/*
 * Reads the chain boxes (CFAR choice, cells, rank, M of N, scans) into a chain::ChainRequest and
 * turns the answer into lines and chart data. answerChainForm runs the design form's own checks
 * first. Only after they pass does it read the chain boxes, stopping at the first refusal, and
 * replace the design's lines and operating point with the chain's. The design must accept its
 * boxes before this runs, because the later reads dereference without checking.
 */
#include "forms/chain_form.h"

#include <array>
#include <cmath>
#include <iterator>
#include <optional>

#include "chain/chain_query.h"
#include "design/design_fields.h"
#include "numerics/point_number.h"
#include "text/double_chars.h"
#include "text/number_text.h"

namespace roccalc::forms {
namespace {

using text::TextId;

// An empty string counts as blank, as does one of only spaces and tabs.
bool blank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// writeShortest's return is taken as the count of characters it wrote into the 40-character
// buffer.
std::string everyDigit(double value) {
    std::array<char, 40> buffer{};
    return std::string(buffer.data(), writeShortest(buffer, value));
}

// A whole number from `lowest` to `highest` into `into` (left as it is when
// blank), or the words why not.
std::optional<std::string> wholeIn(const std::string& typed, std::string_view name, int lowest,
                                   int highest, int& into, text::Language language) {
    // A blank box is not a refusal: `into` keeps the request's preset value.
    if (blank(typed)) {
        return std::nullopt;
    }
    const std::optional<double> value = numerics::readPointNumber(typed);
    // "2.5" fails the floor test, "0" falls below a lowest of 1, and unreadable text gives no
    // value. All three are refused.
    if (!value || *value != std::floor(*value) || *value < lowest || *value > highest) {
        return text::say(TextId::ChainWhole, language,
                         {{"name", std::string(name)},
                          {"lowest", std::to_string(lowest)},
                          {"highest", std::to_string(highest)}});
    }
    // The value is whole and within int bounds here, so the cast is exact.
    into = static_cast<int>(*value);
    return std::nullopt;
}

// The chain's boxes into the request, or the first refusal in words.
std::optional<std::string> readChain(const ChainForm& form, chain::ChainRequest& request,
                                     text::Language language) {
    if (form.cfar != ChainCfarChoice::None) {
        // CFAR is offered only for a model whose detector is square law.
        if (design::modelRow(request.model).detector != design::Detector::SquareLaw) {
            return std::string(text::say(TextId::ChainCoherent, language));
        }
        static constexpr std::array kinds{chain::CfarKind::CellAveraging,
                                          chain::CfarKind::GreatestOf, chain::CfarKind::SmallestOf,
                                          chain::CfarKind::OrderedStatistic};
        // The choice's value less one indexes `kinds`. The window defaults to 16 cells and rank 0,
        // and these stand when the cells box is blank.
        chain::Cfar cfar{kinds[static_cast<std::size_t>(form.cfar) - 1], 16, 0};
        const std::string_view cells = text::say(TextId::WindowChainCells, language);
        if (auto problem = wholeIn(form.cells, cells, 1, 1024, cfar.cells, language)) {
            return problem;
        }
        // Greatest-of and smallest-of need an even cell count, so 15 is refused.
        if ((cfar.kind == chain::CfarKind::GreatestOf ||
             cfar.kind == chain::CfarKind::SmallestOf) &&
            cfar.cells % 2 != 0) {
            return std::string(text::say(TextId::ChainEvenCells, language));
        }
        if (cfar.kind == chain::CfarKind::OrderedStatistic) {
            // The default rank follows the cell count just read. 16 cells gives (48 + 3) / 4 = 12,
            // and 1 cell gives 1. The typed rank may be from 1 to the cell count.
            cfar.rank = (3 * cfar.cells + 3) / 4;  // the usual three quarters
            if (auto problem = wholeIn(form.rank, text::say(TextId::WindowChainRank, language), 1,
                                       cfar.cells, cfar.rank, language)) {
                return problem;
            }
        }
        request.cfar = cfar;
    }
    // M and N are given together or not at all.
    if (blank(form.confirm) != blank(form.dwells)) {
        return std::string(text::say(TextId::ChainBothMN, language));
    }
    // N first: M is judged against it.
    if (auto problem = wholeIn(form.dwells, "N", 1, 100, request.dwells, language)) {
        return problem;
    }
    // M's upper bound is the N read just before, so M greater than N is refused.
    if (auto problem = wholeIn(form.confirm, "M", 1, request.dwells, request.confirm, language)) {
        return problem;
    }
    // Scans come last. An empty result means every chain box read.
    return wholeIn(form.scans, text::say(TextId::ChainScans, language), 1, 1000, request.scans,
                   language);
}

std::string percent(double probability) {
    return significantNumber(100 * probability, 6) + " %";
}

std::string decibels(double value) {
    return design::pointNumber(value, 4, false) + " dB";
}

// Each line carries the design output it belongs to (if any), its label, its shown text and a
// full-digit copy, which is empty where there is none.
std::vector<design::AnswerLine> chainLines(const chain::ChainRequest& request,
                                           const chain::ChainAnswer& answer, bool snrGiven,
                                           text::Language language) {
    using design::DesignOutput;
    auto say = [&](TextId id) { return std::string(text::say(id, language)); };
    auto label = [&](DesignOutput output) { return say(design::outputRow(output).label); };
    std::vector<design::AnswerLine> lines;
    lines.push_back({std::nullopt, say(TextId::DesignInputModel),
                     std::string(design::modelTitle(request.model, language)),
                     std::string(design::modelName(request.model))});
    lines.push_back(
        {std::nullopt, "p(FA)", percent(request.falseAlarm), everyDigit(100 * request.falseAlarm)});
    lines.push_back(
        {std::nullopt, "N", std::to_string(request.pulses), std::to_string(request.pulses)});
    const std::string snrLabel = label(DesignOutput::RequiredSnr);
    // A given S/N is shown plainly. A searched one is marked as found.
    if (answer.snrDb) {
        const std::string shown = design::shownValue(DesignOutput::RequiredSnr, *answer.snrDb);
        lines.push_back(
            {DesignOutput::RequiredSnr, snrLabel,
             snrGiven ? shown : text::say(TextId::DesignAnswerFound, language, {{"value", shown}}),
             everyDigit(*answer.snrDb)});
    } else {
        lines.push_back({DesignOutput::RequiredSnr, snrLabel, say(TextId::ChainNoSnr), ""});
    }
    // A line is added only when its value exists.
    auto add = [&](TextId id, const std::optional<double>& value, std::string shown) {
        if (value) {
            lines.push_back({std::nullopt, say(id), std::move(shown), everyDigit(*value)});
        }
    };
    if (answer.cfarAlpha) {
        add(TextId::ChainCfarAlpha, answer.cfarAlpha, significantNumber(*answer.cfarAlpha, 6));
    }
    if (answer.cfarLossDb) {
        add(TextId::ChainCfarLoss, answer.cfarLossDb, decibels(*answer.cfarLossDb));
    }
    // M-of-N lines appear only for N above 1. The dwell p(FA) is not optional, so its line always
    // follows.
    if (request.dwells > 1) {
        lines.push_back({std::nullopt, say(TextId::ChainMOfN),
                         std::to_string(request.confirm) + " / " + std::to_string(request.dwells),
                         ""});
        add(TextId::ChainDwellPfa, answer.dwellFalseAlarm, percent(answer.dwellFalseAlarm));
    }
    if (answer.dwellDetection) {
        add(TextId::ChainDwellPd, answer.dwellDetection, percent(*answer.dwellDetection));
    }
    if (request.scans > 1) {
        lines.push_back({std::nullopt, say(TextId::ChainScans), std::to_string(request.scans), ""});
        if (answer.scanDetection) {
            add(TextId::ChainScanPd, answer.scanDetection, percent(*answer.scanDetection));
        }
    }
    if (answer.detection) {
        const std::string shown = percent(*answer.detection);
        // p(D) is marked as found when the S/N was the given input, the reverse of the S/N line.
        lines.push_back(
            {std::nullopt, say(TextId::ChainOverallPd),
             snrGiven ? text::say(TextId::DesignAnswerFound, language, {{"value", shown}}) : shown,
             everyDigit(100 * *answer.detection)});
    }
    if (answer.binaryLossDb) {
        add(TextId::ChainBinaryLossIntegrated, answer.binaryLossDb, decibels(*answer.binaryLossDb));
    }
    if (answer.binaryLooksLossDb) {
        add(TextId::ChainBinaryLossLooks, answer.binaryLooksLossDb,
            decibels(*answer.binaryLooksLossDb));
    }
    return lines;
}

}  // namespace

std::optional<std::string> readChainForm(const ChainForm& form, chain::ChainRequest& request,
                                         text::Language language) {
    return readChain(form, request, language);
}

bool chainAsked(const ChainForm& chain) {
    return chain.cfar != ChainCfarChoice::None || !blank(chain.confirm) || !blank(chain.dwells) ||
           !blank(chain.scans);
}

DesignFormAnswer answerChainForm(const DesignForm& form, const ChainForm& chain,
                                 text::Language language) {
    // The design's own inputs are judged first, in its words.
    DesignFormAnswer shown = answerDesignForm(form, language);
    // A refusal, or an answer where both S/N and p(D) were given, comes back as the design made
    // it.
    if (shown.bothGiven || !shown.refusal.empty()) {
        return shown;
    }
    // The design's lines and table give way to the chain's. The rest of the design answer is kept.
    shown.lines.clear();
    shown.table.clear();
    // The ideal detector's point is not the chain's answer.
    shown.chart.operatingPoint.reset();
    shown.chart.operatingDetectionPercent.reset();
    const int modelCount = static_cast<int>(std::size(design::kModels));
    chain::ChainRequest request;
    std::optional<std::string> refusal;
    // An index outside kModels gets a refusal, since the chain needs exactly one model.
    if (form.modelIndex < 0 || form.modelIndex >= modelCount) {
        refusal = std::string(text::say(TextId::ChainOneModel, language));
    } else {
        request.model = design::kModels[form.modelIndex];
        refusal = readChain(chain, request, language);
    }
    if (refusal) {
        shown.refusal = std::move(*refusal);
        shown.chart.refused = true;
        return shown;
    }
    // The design accepted these, so each reads.
    request.falseAlarm = *numerics::readPointNumber(form.falseAlarm) / 100;
    request.pulses = static_cast<int>(std::lround(*numerics::readPointNumber(form.pulses)));
    const bool snrGiven = !blank(form.signalToNoise);
    // A non-blank S/N box makes S/N the input. Otherwise p(D) is read and the S/N is searched.
    if (snrGiven) {
        request.snrDb = *numerics::readPointNumber(form.signalToNoise);
    } else {
        request.detection = *numerics::readPointNumber(form.detection) / 100;
    }
    const chain::ChainAnswer answer = chain::answerChain(request);
    shown.lines = chainLines(request, answer, snrGiven, language);
    // The chart draws the chain's curve beside the ideal detector's, with
    // the chain's answer on it.
    shown.chart.chain = request;
    // The operating point needs both an S/N and a p(D). Its vertical position is the probit of the
    // p(D) percent.
    if (answer.snrDb && answer.detection) {
        const double percent = 100 * *answer.detection;
        shown.chart.operatingPoint = chart::Point{*answer.snrDb, chart::probitOf(percent)};
        shown.chart.operatingDetectionPercent = percent;
    }
    return shown;
}

}  // namespace roccalc::forms
