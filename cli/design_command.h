#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/option_table.h"
#include "runs/output.h"

namespace roccalc::cli {

// `roccalc-cli design …`: the design engine from the command line. One
// design (or every model) from flags, as lines or one JSON object, or a CSV
// of designs streamed row by row. Returns the exit status; what is written
// goes through `out`, whose failure the caller reports.
int runDesignCommand(std::span<const std::string_view> arguments, runs::Output& out);

// Its --help text, and its options and usage forms for the texts made
// from them (the manual, the completion).
std::string designHelpText();
CommandEntry designCommand();

}  // namespace roccalc::cli
