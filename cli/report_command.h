#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/option_table.h"
#include "runs/output.h"

namespace roccalc::cli {

// `roccalc-cli report --session FILE -o OUT`: a kept session's report, one
// self-contained HTML page or a PDF (through the chart module). Returns
// the exit status; only --help writes through `out`.
int runReportCommand(std::span<const std::string_view> arguments, runs::Output& out);

std::string reportHelpText();
CommandEntry reportCommand();

}  // namespace roccalc::cli
