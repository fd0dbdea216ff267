#pragma once

#include <string>

#include "report/report_parts.h"

namespace roccalc::report {

// The report as one self-contained HTML5 page: its style inside, the
// charts as inline SVG, no script and nothing fetched; printed on A4.
std::string htmlPage(const ReportDocument& document);

// The style of the report's words and tables, shared by the page and the
// PDF's text (which reads a subset of CSS).
std::string_view reportStyle();

}  // namespace roccalc::report
