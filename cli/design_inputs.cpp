/*
 * Turns the design's texts into a DesignRequest, reading each number with a point and returning
 * the first problem in words, with nothing set in the request until every check passes. Absent or
 * blank texts count as not given. shortest gives the inverse, the shortest text for a number,
 * which lets a computed value re-enter as if typed.
 */
#include "cli/design_inputs.h"

#include <array>

#include "design/design_text.h"
#include "numerics/point_number.h"
#include "runs/blanks.h"
#include "text/double_chars.h"
#include "text/quoted.h"

namespace roccalc::cli {

// Absent or blank text returns no problem and leaves `into` untouched. The comma is looked at only
// after the read failed, so a comma gets its own message rather than "not a number".
std::optional<std::string> readDesignNumber(const std::optional<std::string>& text,
                                            std::string_view name, std::optional<double>& into,
                                            text::Language language) {
    if (!text || runs::trimBlanks(*text).empty()) {
        return std::nullopt;
    }
    into = numerics::readPointNumber(*text);
    if (!into && numerics::hasComma(*text)) {
        return std::string(name) + ": " + quoted(*text) + ": " +
               std::string(design::commaWords(language));
    }
    if (!into) {
        return std::string(name) + ": " + quoted(*text) + ": " +
               std::string(text::say(text::TextId::InputNotNumber, language));
    }
    return std::nullopt;
}

std::optional<std::string> readRequest(const std::optional<std::string>& pfa,
                                       const std::optional<std::string>& pd,
                                       const std::optional<std::string>& snrDb,
                                       const std::optional<std::string>& pulses,
                                       design::DesignRequest& request, text::Language language) {
    std::optional<double> falseAlarm, detection, decibels, count;
    // All four numbers are read before any problem is looked at. Only the first problem, in the
    // order pfa, pd, snr_db, pulses, is returned.
    for (const auto& problem : {readDesignNumber(pfa, "pfa", falseAlarm, language),
                                readDesignNumber(pd, "pd", detection, language),
                                readDesignNumber(snrDb, "snr_db", decibels, language),
                                readDesignNumber(pulses, "pulses", count, language)}) {
        if (problem) {
            return problem;
        }
    }
    if (!falseAlarm) {
        return std::string("pfa is needed");
    }
    // Exactly one of pd and snr_db, because the first asks for the S/N and the second for p(D).
    if (detection.has_value() == decibels.has_value()) {
        return std::string("give either pd (for the S/N needed) or snr_db (for p(D))");
    }
    request.falseAlarmPercent = *falseAlarm;
    request.detectionPercent = detection;
    request.snrDb = decibels;
    // Pulses default to 1 and are not range-checked here.
    request.pulses = count.value_or(1);
    return std::nullopt;
}

// writeShortest's returned length marks the end of the text in the 40-char buffer.
std::string shortest(double value) {
    std::array<char, 40> buffer{};
    return std::string(buffer.data(), writeShortest(buffer, value));
}

}  // namespace roccalc::cli
