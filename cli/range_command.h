#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/option_table.h"
#include "cli/range_run.h"
#include "runs/output.h"

namespace roccalc::cli {

// `roccalc-cli range radar|sonar …`: the range engine from the command line.
// One question from flags, as lines or one JSON object, with its chart; or
// a CSV of questions streamed row by row (the flags give what the columns
// do not). Returns the exit status.
int runRangeCommand(std::span<const std::string_view> arguments, runs::Output& out);

std::string rangeHelpText();
// Whether an option (as the flags spell it, "pulse-width") is an input a
// batch's column may give for `kind`; the known columns as a header spells
// them.
bool isRangeColumn(std::string_view key, RangeKind kind);
std::string rangeColumns(RangeKind kind);
CommandEntry rangeCommand();

}  // namespace roccalc::cli
