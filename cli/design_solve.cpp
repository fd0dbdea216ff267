/*
 * Answers the `design` command's inverse questions and the case of coherent then non-coherent
 * pulses. runSolve picks one route from --solve or --coherent-pulses. Each route checks which
 * flags it takes, then reads and checks the numbers through readInputs and asks the chain
 * functions for the unknown. The answer is a list of Items, which writeItems prints as "label =
 * shown" lines or as one JSON object. Problems go to standard error and come back as exit
 * statuses, and nothing is written to the output. Probabilities arrive and leave in percent, and
 * are divided by 100 before any chain function sees them.
 */
#include "cli/design_solve.h"

#include <cmath>
#include <vector>

#include "chain/chain_basics.h"
#include "cli/design_inputs.h"
#include "design/design_fields.h"
#include "design/design_query.h"
#include "design/detection_probability.h"
#include "numerics/point_number.h"
#include "runs/diagnostics.h"
#include "runs/exit_status.h"
#include "runs/json_text.h"
#include "text/number_text.h"
#include "text/quoted.h"

namespace roccalc::cli {
namespace {

using namespace design;
using runs::kExitOk;
using runs::kExitRefused;
using runs::kExitUsage;
using runs::printDiagnostic;
using text::TextId;

// The "most" named in refusal sentences, and the largest --coherent-pulses accepted.
constexpr int kMostPulses = 10000;  // as far as smallestPulses looks

// One line of an answer: its JSON key, its label, what eyes see and the
// JSON's value (every digit, or null).
struct Item {
    std::string key;
    std::string label;
    // An empty shown text leaves the item out of the lines while the JSON still carries it, as for
    // pfa_probability.
    std::string shown;
    // Appended after the key as it stands, so it must already be JSON: a number, null, or a string
    // quoted by jsonString.
    std::string json;
};

// The object's keys follow the vector's order. The status is kExitOk, or runs::kExitWriteError
// when out.write fails; the JSON object ends with a single newline after its brace.
int writeItems(const std::vector<Item>& items, bool json, runs::Output& out) {
    std::string text = json ? "{" : "";
    for (const Item& item : items) {
        if (json) {
            runs::appendJsonKey(text, item.key);
            text += item.json;
        } else if (!item.shown.empty()) {
            text += item.label + " = " + item.shown + '\n';
        }
    }
    return out.write(json ? text + "}\n" : text) ? kExitOk : runs::kExitWriteError;
}

// Quotes a text as a JSON string, for Item::json, which writeItems does not quote.
std::string jsonString(std::string_view value) {
    std::string text;
    runs::appendJsonString(text, value);
    return text;
}

std::string say(TextId id, const SolveFlags& flags) {
    return std::string(text::say(id, flags.language));
}

// The title in the flags' language is what eyes see; the JSON gets the model's name as a quoted
// string.
Item modelItem(const SolveFlags& flags) {
    return {"model", say(TextId::DesignInputModel, flags),
            std::string(modelTitle(flags.model, flags.language)),
            jsonString(modelName(flags.model))};
}

// p(FA) as design writes it: percent, then the probability (its own key
// in the JSON).
std::vector<Item> falseAlarmItems(std::string label, double percent, int digits) {
    // With digits 0 or less every digit is shown; the JSON value always has every digit, whatever
    // the shown text is cut to.
    auto number = [digits](double value) {
        return digits > 0 ? significantNumber(value, digits) : shortest(value);
    };
    // With digits 0, a percent of 1 is shown as "1 % (0.01)", and the JSON carries 1 under pfa and
    // 0.01 under pfa_probability. The second item has no label or shown text, so it appears only
    // in JSON.
    return {{"pfa", std::move(label), number(percent) + " % (" + number(percent / 100) + ")",
             shortest(percent)},
            {"pfa_probability", "", "", shortest(percent / 100)}};
}

// Key and label come from the output's row. With found set, the shown text is wrapped in the
// DesignAnswerFound sentence, while the JSON keeps the bare number.
Item valueItem(DesignOutput output, double value, const SolveFlags& flags, bool found = false) {
    const std::string shown = shownValue(output, value);
    return {
        std::string(outputRow(output).key), say(outputRow(output).label, flags),
        found ? text::say(TextId::DesignAnswerFound, flags.language, {{"value", shown}}) : shown,
        shortest(value)};
}

Item countItem(std::string key, std::string label, int count) {
    return {std::move(key), std::move(label), std::to_string(count), std::to_string(count)};
}

// The inputs' numbers, checked against the design's domain; where they are
// not, the status (said already).
std::optional<DesignRequest> readInputs(const SolveFlags& flags, bool pfaNeeded, int& status) {
    std::optional<double> pfa, pd, snr, pulses;
    // All four texts are read before any is checked, so the problem reported is the first in the
    // order --pfa, --pd, --snr-db, --pulses. An unreadable number is a usage error, while a number
    // outside the domain (below) is a refusal.
    for (const auto& problem :
         {readDesignNumber(flags.pfa, "--pfa", pfa, flags.language),
          readDesignNumber(flags.pd, "--pd", pd, flags.language),
          readDesignNumber(flags.snrDb, "--snr-db", snr, flags.language),
          readDesignNumber(flags.pulses, "--pulses", pulses, flags.language)}) {
        if (problem) {
            printDiagnostic("design: " + *problem);
            status = kExitUsage;
            return std::nullopt;
        }
    }
    DesignRequest request;
    // Without a p(FA), p(D) is held only above the domain's lowest.
    request.falseAlarmPercent =
        pfaNeeded ? pfa.value_or(0) : inputRow(DesignInput::FalseAlarm).lowest;
    request.detectionPercent = pd;
    request.snrDb = snr;
    // No --pulses means a single pulse.
    request.pulses = pulses.value_or(1);
    request.model = flags.model;
    // checkDesign judges the whole request; its refusal becomes kExitRefused, unlike the
    // kExitUsage of an unreadable text.
    if (const auto refusal = checkDesign(request)) {
        printDiagnostic("design: " + refusalWords(*refusal, flags.language));
        status = kExitRefused;
        return std::nullopt;
    }
    return request;
}

// Dereferences detectionPercent and snrDb, so it relies on each caller having required --pd and
// --snr-db before reading the inputs.
int refuse(TextId sentence, const SolveFlags& flags, const DesignRequest& request) {
    const DesignInputRow& domain = inputRow(DesignInput::FalseAlarm);
    printDiagnostic(
        "design: " +
        text::say(sentence, flags.language,
                  {{"pd", shownValue(DesignOutput::Detection, *request.detectionPercent)},
                   {"snr", shownValue(DesignOutput::RequiredSnr, *request.snrDb)},
                   {"pulses", std::to_string(static_cast<int>(request.pulses))},
                   {"most", std::to_string(kMostPulses)},
                   {"low", boundText(DesignInput::FalseAlarm, domain.lowest)},
                   {"high", boundText(DesignInput::FalseAlarm, domain.highest)}}));
    return kExitRefused;
}

int solveFalseAlarm(const SolveFlags& flags, runs::Output& out) {
    // p(FA) is the unknown here: giving --pfa is a usage error, as is leaving out either --pd or
    // --snr-db.
    if (flags.pfa || !flags.pd || !flags.snrDb) {
        printDiagnostic("design: --solve pfa takes --snr-db and --pd, not --pfa");
        return kExitUsage;
    }
    int status = kExitOk;
    const std::optional<DesignRequest> request = readInputs(flags, false, status);
    if (!request) {
        return status;
    }
    const int pulses = static_cast<int>(request->pulses);
    // The chain takes and returns probabilities, hence the division by 100 here and the 100 * in
    // the domain test below.
    const std::optional<double> found = chain::falseAlarmFor(
        flags.model, *request->snrDb, *request->detectionPercent / 100, pulses);
    // An answer outside the design's own p(FA) is none: near p(D) itself
    // the question has no use.
    const DesignInputRow& domain = inputRow(DesignInput::FalseAlarm);
    // No answer and an answer outside the domain take the same refusal.
    if (!found || 100 * *found < domain.lowest || 100 * *found > domain.highest) {
        return refuse(TextId::DesignSolveNoPfa, flags, *request);
    }
    std::vector<Item> items = {
        modelItem(flags), valueItem(DesignOutput::RequiredSnr, *request->snrDb, flags),
        countItem("pulses", "N", pulses),
        valueItem(DesignOutput::Detection, *request->detectionPercent, flags)};
    // A computed p(FA) is shown to six significant digits, where a given one (digits 0) is shown
    // with every digit.
    for (Item& item : falseAlarmItems(say(TextId::DesignSolvePfa, flags), 100 * *found, 6)) {
        items.push_back(std::move(item));
    }
    return writeItems(items, flags.json, out);
}

int solvePulses(const SolveFlags& flags, runs::Output& out) {
    // The pulse count is the unknown, so --pulses is refused and all three other inputs are
    // required.
    if (flags.pulses || !flags.pfa || !flags.pd || !flags.snrDb) {
        printDiagnostic("design: --solve pulses takes --pfa, --pd and --snr-db, not --pulses");
        return kExitUsage;
    }
    int status = kExitOk;
    const std::optional<DesignRequest> request = readInputs(flags, true, status);
    if (!request) {
        return status;
    }
    const double pfa = request->falseAlarmPercent / 100;
    // Empty when no count up to the search's limit reaches the asked p(D), which leads to the
    // DesignSolveNoPulses refusal.
    const std::optional<int> found =
        chain::smallestPulses(flags.model, pfa, *request->detectionPercent / 100, *request->snrDb);
    if (!found) {
        return refuse(TextId::DesignSolveNoPulses, flags, *request);
    }
    // The p(D) at the count found, with the S/N turned from dB into a power ratio: 13 dB gives
    // 10^1.3 ≈ 19.95.
    const double reached =
        100 * detectionProbability(flags.model, pfa, std::pow(10.0, *request->snrDb / 10), *found);
    Item pdReached = valueItem(DesignOutput::Detection, reached, flags);
    // Renamed so that the JSON holds both the asked p(D) and the reached one, under keys of their
    // own.
    pdReached.key = "pd_reached";
    pdReached.label = say(TextId::DesignSolvePdReached, flags);
    std::vector<Item> items = falseAlarmItems("p(FA)", request->falseAlarmPercent, 0);
    // Output order: model, the p(FA) pair, asked p(D), S/N, pulses, then pd_reached.
    items.insert(items.begin(), modelItem(flags));
    for (Item item :
         {valueItem(DesignOutput::Detection, *request->detectionPercent, flags),
          valueItem(DesignOutput::RequiredSnr, *request->snrDb, flags),
          countItem("pulses", say(TextId::DesignSolvePulses, flags), *found), pdReached}) {
        items.push_back(std::move(item));
    }
    return writeItems(items, flags.json, out);
}

// Nc pulses integrated coherently, then N non-coherently: each look's S/N
// is Nc times a pulse's, so the design for N looks answers, shifted by the
// coherent gain 10·log10 Nc.
int runCoherentPulses(const SolveFlags& flags, runs::Output& out) {
    std::optional<double> count;
    const auto problem =
        readDesignNumber(flags.coherentPulses, "--coherent-pulses", count, flags.language);
    // Accepts only a whole number from 1 to kMostPulses, so 0, 2.5 and 10001 are all refused. When
    // the text did read but broke a bound, the message is built here and quotes the text as given.
    if (problem || !count || *count < 1 || *count > kMostPulses || *count != std::floor(*count)) {
        printDiagnostic("design: " +
                        problem.value_or("--coherent-pulses " + quoted(*flags.coherentPulses) +
                                         ": a whole number from 1 to " +
                                         std::to_string(kMostPulses)));
        return kExitUsage;
    }
    // Needs --pfa and exactly one of --pd and --snr-db; the other one is the answer. Giving both
    // or neither makes the has_value results equal.
    if (!flags.pfa || flags.pd.has_value() == flags.snrDb.has_value()) {
        printDiagnostic("design: --coherent-pulses takes --pfa and either --pd or --snr-db");
        return kExitUsage;
    }
    int status = kExitOk;
    const std::optional<DesignRequest> request = readInputs(flags, true, status);
    if (!request) {
        return status;
    }
    const int coherent = static_cast<int>(*count);
    const int looks = static_cast<int>(request->pulses);
    const double pfa = request->falseAlarmPercent / 100;
    // Nc = 10 gives 10 dB; Nc = 4 gives about 6.02 dB.
    const double gainDb = 10 * std::log10(static_cast<double>(coherent));
    std::vector<Item> items = falseAlarmItems("p(FA)", request->falseAlarmPercent, 0);
    items.insert(items.begin(), modelItem(flags));
    items.push_back(
        countItem("coherent_pulses", say(TextId::DesignCoherentPulses, flags), coherent));
    items.push_back(countItem("pulses", "N", looks));
    Item gain = valueItem(DesignOutput::IntegrationGain, gainDb, flags);
    gain.key = "coherent_gain_db";
    gain.label = say(TextId::DesignCoherentGain, flags);
    if (request->snrDb) {
        // Each look's S/N is the per-pulse S/N raised by the coherent gain: 3 dB with Nc = 10
        // gives 13 dB, about 19.95 as a ratio. The p(D) over N looks is then the answer, marked as
        // found.
        const double snr = std::pow(10.0, (*request->snrDb + gainDb) / 10);
        items.push_back(valueItem(DesignOutput::RequiredSnr, *request->snrDb, flags));
        items.push_back(valueItem(DesignOutput::Detection,
                                  100 * detectionProbability(flags.model, pfa, snr, looks), flags,
                                  true));
        items.push_back(gain);
        return writeItems(items, flags.json, out);
    }
    // A copy: the variant answerDesign returns lives only to the end of the line.
    const DesignAnswer answer = std::get<DesignAnswer>(answerDesign(*request));
    // The per-pulse S/N that reaches the asked p(D) after Nc coherent pulses and N non-coherent
    // looks. When there is none, the refusal uses answerDesign's own words about the missing S/N.
    const std::optional<double> snrDb = chain::coherentThenNoncoherentSnrDb(
        flags.model, pfa, *request->detectionPercent / 100, coherent, looks);
    if (!snrDb) {
        printDiagnostic("design: " + missingSnrWords(answer, flags.language));
        return kExitRefused;
    }
    items.push_back(valueItem(DesignOutput::Detection, *request->detectionPercent, flags));
    items.push_back(valueItem(DesignOutput::RequiredSnr, *snrDb, flags, true));
    items.push_back(gain);
    // A gain with no value gives an item whose shown text is empty, so it is dropped from the
    // lines and written as null in the JSON.
    auto gainItem = [&](std::string key, TextId label, std::optional<double> value) {
        Item item = value ? valueItem(DesignOutput::IntegrationGain, *value, flags)
                          : Item{"", "", "", "null"};
        item.key = std::move(key);
        item.label = say(label, flags);
        return item;
    };
    items.push_back(gainItem("noncoherent_gain_db", TextId::DesignCoherentNoncoherentGain,
                             answer.integrationGainDb));
    // Peebles fitted the steady target's gain.
    items.push_back(gainItem(
        "peebles_gain_db", TextId::DesignCoherentPeebles,
        flags.model == Model::Swerling0
            ? std::optional(chain::peeblesGainDb(pfa, *request->detectionPercent / 100, looks))
            : std::nullopt));
    return writeItems(items, flags.json, out);
}

}  // namespace

// The two routes exclude each other. --solve must be exactly "pfa" or "pulses" (case matters), and
// without --solve the coherent route runs.
int runSolve(const SolveFlags& flags, runs::Output& out) {
    if (flags.solve && flags.coherentPulses) {
        printDiagnostic("design: --solve and --coherent-pulses: one at a time");
        return kExitUsage;
    }
    if (flags.solve == std::optional<std::string>("pfa")) {
        return solveFalseAlarm(flags, out);
    }
    if (flags.solve == std::optional<std::string>("pulses")) {
        return solvePulses(flags, out);
    }
    if (flags.solve) {
        printDiagnostic("design: --solve " + quoted(*flags.solve) + ": give pfa or pulses");
        return kExitUsage;
    }
    return runCoherentPulses(flags, out);
}

}  // namespace roccalc::cli
