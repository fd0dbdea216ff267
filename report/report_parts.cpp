/*
 * Builds a session's report as an ordered list of ReportPart pieces. A Parts builder gathers
 * escaped HTML for the title, the line saying when and how the report was made, and three sections
 * (calculator, design or chain, range) into one buffer. It cuts that buffer into a part whenever a
 * section starts, a chart is added or the report ends. Each chart becomes its own part holding an
 * SVG at the fixed report size. reportDocument runs the sections in that fixed order and ends with
 * a flush, without which the last buffered HTML would be lost.
 */
#include "report/report_parts.h"

#include <cmath>
#include <initializer_list>

#include "chart/chart_layout.h"
#include "chart/svg_writer.h"
#include "report/report_inputs.h"
#include "roccalc_version.h"
#include "text/catalogue.h"
#include "text/number_text.h"

namespace roccalc::report {
namespace {

using chart::escapeXml;
using text::TextId;

// Writes into the caller's parts vector by reference, so the document owns everything made here.
// html_ holds text not yet cut into a part, and opens_ records whether that pending text began
// with a section heading.
class Parts {
  public:
    Parts(text::Language language, std::vector<ReportPart>& parts)
        : language_(language), parts_(parts) {}

    std::string words(TextId id) const { return std::string(text::say(id, language_)); }

    // A new section under its heading.
    void section(const std::string& heading) {
        // Flushing first keeps the previous section's words in their own part, so opensSection
        // only marks a part whose HTML starts with this heading.
        flush();
        opens_ = true;
        html_ += "<h2>" + escapeXml(heading) + "</h2>\n";
    }
    void title(const std::string& title) { html_ += "<h1>" + escapeXml(title) + "</h1>\n"; }
    void heading(TextId id) { html_ += "<h3>" + escapeXml(words(id)) + "</h3>\n"; }
    void paragraph(const std::string& text, const char* kind) {
        // The kind goes into the class attribute unescaped; every caller here passes a fixed
        // literal such as "none", "refusal" or "made".
        html_ += "<p class=\"" + std::string(kind) + "\">" + escapeXml(text) + "</p>\n";
    }
    void table(std::initializer_list<TextId> header,
               const std::vector<std::vector<std::string>>& rows) {
        std::vector<std::string> names;
        for (const TextId id : header) {
            names.push_back(words(id));
        }
        // Header ids are turned into words in the report's language, then the string overload
        // writes the table.
        table(names, rows);
    }
    void table(const std::vector<std::string>& header,
               const std::vector<std::vector<std::string>>& rows) {
        // Every header and cell passes through escapeXml, so text typed into a box or taken from
        // the catalogue cannot open a tag.
        html_ += "<table>\n<thead><tr>";
        for (const std::string& name : header) {
            html_ += "<th>" + escapeXml(name) + "</th>";
        }
        html_ += "</tr></thead>\n<tbody>\n";
        for (const std::vector<std::string>& row : rows) {
            html_ += "<tr>";
            for (const std::string& cell : row) {
                html_ += "<td>" + escapeXml(cell) + "</td>";
            }
            html_ += "</tr>\n";
        }
        html_ += "</tbody>\n</table>\n";
    }
    void inputs(const std::vector<InputRow>& rows) {
        std::vector<std::vector<std::string>> cells;
        for (const InputRow& row : rows) {
            cells.push_back({row.label, row.text});
        }
        heading(TextId::ReportInputs);
        table({TextId::ReportQuantity, TextId::ReportValue}, cells);
    }
    void chart(const chart::ChartData& data) {
        // Flushing before the chart keeps reading order, because the HTML written so far becomes a
        // part ahead of the picture. A chart part never opens a section.
        flush();
        ReportPart part;
        part.kind = ReportPart::Kind::Chart;
        // The layout is made for 640 by 440, and the same size is stored on the part, so the page
        // and the PDF give the picture the size it was drawn for.
        part.svg = chart::chartSvg(data, chart::layoutChart(data, kChartWidth, kChartHeight));
        part.chartTitle = data.title;
        part.width = kChartWidth;
        part.height = kChartHeight;
        parts_.push_back(std::move(part));
    }
    void flush() {
        // An empty buffer makes no part, so flushes back to back, such as a chart right after a
        // chart or the final flush, add nothing.
        if (!html_.empty()) {
            ReportPart part;
            part.opensSection = opens_;
            part.html = std::move(html_);
            parts_.push_back(std::move(part));
        }
        html_.clear();
        opens_ = false;
    }

  private:
    text::Language language_;
    std::vector<ReportPart>& parts_;
    std::string html_;
    bool opens_ = false;
};

std::string exactText(const std::optional<double>& value) {
    // An absent or non-finite value (NaN, infinity) shows as a dash; anything else is written with
    // 6 significant digits.
    return value && std::isfinite(*value) ? significantNumber(*value, 6) : "—";
}

void calculatorPart(Parts& p, const SessionAnswers& answers) {
    p.section(p.words(TextId::ReportCalculator));
    // With no results, one paragraph replaces both the inputs and results tables, but the chart is
    // still added below.
    if (answers.results.empty()) {
        p.paragraph(p.words(TextId::ReportCalculatorNone), "none");
    } else {
        p.inputs(calculatorInputRows(answers));
        std::vector<std::vector<std::string>> rows;
        for (const CalculatorResult& result : answers.results) {
            rows.push_back({result.title, result.caption, exactText(result.exact)});
        }
        p.heading(TextId::ReportResults);
        p.table({TextId::ReportQuantity, TextId::ReportShown, TextId::ReportExact}, rows);
    }
    p.chart(answers.calculatorChart);
}

void designPart(Parts& p, const saved::SavedSession& session, const SessionAnswers& answers) {
    p.section(p.words(answers.chainAsked ? TextId::ReportChain : TextId::ReportDesign));
    p.inputs(designInputRows(session, answers.chainAsked, answers.language));
    const forms::DesignFormAnswer& design = answers.design;
    p.heading(TextId::ReportAnswers);
    // The cases are tried in this order: the form's own refusal, then both boxes filled, then a
    // ready-made table, then the answer lines.
    if (!design.refusal.empty()) {
        p.paragraph(design.refusal, "refusal");
    } else if (design.bothGiven) {
        p.paragraph(p.words(TextId::DesignEitherBox), "refusal");
    } else if (!design.table.empty()) {
        // A non-empty table's first row serves as the header and the rest as the body.
        p.table(design.table.front(), {design.table.begin() + 1, design.table.end()});
    } else {
        std::vector<std::vector<std::string>> rows;
        for (const design::AnswerLine& line : design.lines) {
            // The model's and the inputs' lines are no results: no exact value.
            const bool result = line.output && !line.exact.empty();
            rows.push_back({line.label, line.shown, result ? line.exact : "—"});
        }
        p.table({TextId::ReportQuantity, TextId::ReportShown, TextId::ReportExact}, rows);
    }
    p.chart(answers.designChart);
}

void rangePart(Parts& p, const saved::SavedSession& session, const SessionAnswers& answers) {
    p.section(p.words(TextId::RangeTab) + " — " +
              p.words(answers.sonar ? TextId::RangeSonar : TextId::RangeRadar));
    p.inputs(rangeInputRows(session, answers.language));
    p.heading(TextId::ReportAnswers);
    if (!answers.range.refusal.empty()) {
        p.paragraph(answers.range.refusal, "refusal");
        // A refused range form gets no table and no charts; answerSession leaves both range charts
        // unbuilt in that case.
        p.flush();
        return;
    }
    std::vector<std::vector<std::string>> rows;
    for (const range::RangeLine& line : answers.range.lines) {
        rows.push_back({line.label, line.shown, line.exact.empty() ? "—" : line.exact});
    }
    p.table({TextId::ReportQuantity, TextId::ReportShown, TextId::ReportExact}, rows);
    // The detection chart comes before the level chart.
    p.chart(answers.rangeDetectionChart);
    p.chart(answers.rangeLevelChart);
}

}  // namespace

// The date is taken from the caller and not read here, so the same session and date give the same
// document.
ReportDocument reportDocument(const saved::SavedSession& session, const SessionAnswers& answers,
                              const std::string& date) {
    const text::Language language = answers.language;
    ReportDocument document;
    document.title = std::string(text::say(TextId::ReportTitle, language));
    document.languageCode = std::string(text::languageCode(language));
    document.pageWords = std::string(text::say(TextId::ReportPage, language));
    Parts p(language, document.parts);
    p.title(document.title);
    p.paragraph(text::say(TextId::ReportMade, language,
                          {{"date", date},
                           {"version", ROCCALC_VERSION},
                           {"language", std::string(text::languageName(language))}}),
                "made");
    calculatorPart(p, answers);
    designPart(p, session, answers);
    rangePart(p, session, answers);
    // Ends the last section's HTML as a part. Without this flush, text written after the last
    // chart would be dropped.
    p.flush();
    return document;
}

}  // namespace roccalc::report
