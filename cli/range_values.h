#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "range/range_query.h"
#include "text/catalogue.h"

namespace roccalc::cli {

// The texts of a range question by key ("power", "loss", "mode" …): from
// flags, or a batch row's cells over the flags. A key may repeat (--loss).
using RangeValues = std::map<std::string, std::vector<std::string>, std::less<>>;

// Where the sonar's DT comes from the calculator (--pfa, --pd, --band, --rc):
// what the door must run the calculator for.
struct CalculatorThreshold {
    std::string pfa, pd, band, rc;
};

// The question the texts ask, or why they ask none (a usage problem: not
// a number, in `language` as the run's other words about an input; a word
// not known or a missing input, in English as the usage is).
std::variant<range::RadarQuestion, std::string> radarQuestionOf(const RangeValues& values,
                                                                text::Language language);
std::variant<range::SonarQuestion, std::string> sonarQuestionOf(
    const RangeValues& values, std::optional<CalculatorThreshold>& calculator,
    text::Language language);

}  // namespace roccalc::cli
