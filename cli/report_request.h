#pragma once

#include <optional>
#include <string>

#include "chart/plot_abi.h"
#include "text/catalogue.h"

namespace roccalc::cli {

// What `report` was asked, checked.
struct ReportRequest {
    enum class Format { Html, Pdf };
    std::string sessionPath;
    std::string outputPath;
    Format format = Format::Html;
    RoccalcPageSize pageSize = ROCCALC_PAGE_A4;
    std::string date;                        // empty: today's
    std::optional<text::Language> language;  // none: the session's
};

// Writes the report; the exit status (2 for a session refused whole, 3
// when the report could not be written, 4 without the chart module for a
// PDF).
int writeReport(const ReportRequest& request);

}  // namespace roccalc::cli
