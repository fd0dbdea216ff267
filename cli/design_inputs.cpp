#include "cli/design_inputs.h"

#include <array>

#include "design/design_text.h"
#include "numerics/point_number.h"
#include "runs/blanks.h"
#include "text/double_chars.h"
#include "text/quoted.h"

namespace roccalc::cli {

std::optional<std::string> readDesignNumber(const std::optional<std::string>& text,
                                            std::string_view name, std::optional<double>& into) {
    if (!text || runs::trimBlanks(*text).empty()) {
        return std::nullopt;
    }
    into = numerics::readPointNumber(*text);
    if (!into && numerics::hasComma(*text)) {
        return std::string(name) + ": " + quoted(*text) + ": " +
               std::string(design::commaWords(text::english()));
    }
    if (!into) {
        return std::string(name) + ": not a number: " + quoted(*text);
    }
    return std::nullopt;
}

std::optional<std::string> readRequest(const std::optional<std::string>& pfa,
                                       const std::optional<std::string>& pd,
                                       const std::optional<std::string>& snrDb,
                                       const std::optional<std::string>& pulses,
                                       design::DesignRequest& request) {
    std::optional<double> falseAlarm, detection, decibels, count;
    for (const auto& problem :
         {readDesignNumber(pfa, "pfa", falseAlarm), readDesignNumber(pd, "pd", detection),
          readDesignNumber(snrDb, "snr_db", decibels), readDesignNumber(pulses, "pulses", count)}) {
        if (problem) {
            return problem;
        }
    }
    if (!falseAlarm) {
        return std::string("pfa is needed");
    }
    if (detection.has_value() == decibels.has_value()) {
        return std::string("give either pd (for the S/N needed) or snr_db (for p(D))");
    }
    request.falseAlarmPercent = *falseAlarm;
    request.detectionPercent = detection;
    request.snrDb = decibels;
    request.pulses = count.value_or(1);
    return std::nullopt;
}

std::string shortest(double value) {
    std::array<char, 40> buffer{};
    return std::string(buffer.data(), writeShortest(buffer, value));
}

}  // namespace roccalc::cli
