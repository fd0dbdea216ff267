#pragma once

#include <optional>
#include <string>

#include "cli/range_values.h"
#include "runs/output.h"
#include "text/catalogue.h"

namespace roccalc::cli {

enum class RangeKind { Radar, Sonar };

// A range command as read: the question's texts by key, the output's form
// and the language of its words.
struct RangeRun {
    RangeKind kind = RangeKind::Radar;
    RangeValues values;
    bool json = false;
    std::optional<std::string> batch, plot, plotSize;
    bool levelChart = false;  // --plot-kind level
    text::Language language = text::kSourceLanguage;
};

// One question from the flags; a CSV of them, the flags as every row's
// defaults. Each returns the exit status.
int runRangeFlags(const RangeRun& run, runs::Output& out);
int runRangeBatch(const RangeRun& run, runs::Output& out);

}  // namespace roccalc::cli
