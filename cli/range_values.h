#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "range/range_query.h"

namespace roccalc::cli {

// The texts of a range question by key ("power", "loss", "mode" …): from
// flags, or a batch row's cells over the flags. A key may repeat (--loss).
using RangeValues = std::map<std::string, std::vector<std::string>, std::less<>>;

// Where the sonar's DT comes from the calculator (--pfa, --pd, --band, --rc):
// what the door must run the calculator for.
struct CalculatorThreshold {
    std::string pfa, pd, band, rc;
};

// The question the texts ask, or why they ask none (a usage problem, in
// English: not a number, a word not known, a missing input).
std::variant<range::RadarQuestion, std::string> radarQuestionOf(const RangeValues& values);
std::variant<range::SonarQuestion, std::string> sonarQuestionOf(
    const RangeValues& values, std::optional<CalculatorThreshold>& calculator);

}  // namespace roccalc::cli
