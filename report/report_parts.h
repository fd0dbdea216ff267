#pragma once

#include <string>
#include <vector>

#include "report/session_answers.h"
#include "saved/saved_session.h"

namespace roccalc::report {

// A piece of the report in reading order: HTML (a heading, words and
// tables, no picture) or a chart as an SVG document of its size in CSS
// pixels. The HTML page puts the charts inline; the PDF draws the same
// pieces, the charts as vector pictures.
struct ReportPart {
    enum class Kind { Html, Chart };
    Kind kind = Kind::Html;
    bool opensSection = false;  // a part's own heading: a new section begins
    std::string html;
    std::string svg;
    std::string chartTitle;
    int width = 0;
    int height = 0;
};

struct ReportDocument {
    std::string title;
    std::string languageCode;  // the lang attribute of the page
    std::string pageWords;     // "page {page}", for a paged copy's foot
    std::vector<ReportPart> parts;
};

// The chart pictures' size in the report.
inline constexpr int kChartWidth = 640;
inline constexpr int kChartHeight = 440;

// The report of a session: its inputs with their units, every result with
// its exact value, the design (or chain) and range answers, the charts,
// the date given (the caller's, so that a report is made again the same),
// roccalc's version and the language of its words.
ReportDocument reportDocument(const saved::SavedSession& session, const SessionAnswers& answers,
                              const std::string& date);

}  // namespace roccalc::report
