#pragma once

#include <string>

#include "cli/design_chain.h"
#include "runs/output.h"
#include "text/catalogue.h"

namespace roccalc::cli {

// `design --batch FILE`: a CSV of designs, each row its answer, streamed
// with every digit and a status column. The chain's columns (cfar, cells,
// rank, m_of_n, scans, fa_time, band) are optional; the chain's flags are
// every row's defaults. Without either, the columns are the ideal
// detector's alone. Returns the exit status.
int runDesignBatch(const std::string& path, const ChainFlags& defaults, runs::Output& out,
                   text::Language language);

}  // namespace roccalc::cli
