#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/option_table.h"
#include "runs/output.h"

namespace roccalc::cli {

// `roccalc-cli range radar|sonar …`: the range engine from the command line.
// One question from flags, as lines or one JSON object, with its chart; or
// a CSV of questions streamed row by row (the flags give what the columns
// do not). Returns the exit status.
int runRangeCommand(std::span<const std::string_view> arguments, runs::Output& out);

std::string rangeHelpText();
CommandEntry rangeCommand();

}  // namespace roccalc::cli
