/*
 * Renders a session's design and range answers as text lines for printing or as one JSON object.
 * sessionLines starts from the calculator's caption lines, rounded or exact. It then adds a blank
 * line and a "# " heading before the design answer, and the same again before the range answer.
 * appendDesign takes the refusal first, else the model table, else the answer lines. sessionJson
 * writes the calculator's JSON as it is stored, then design, design_table and range. It builds
 * them through appendAnswer and appendLine on the runs JSON writers.
 */
#include "report/answer_text.h"

#include "runs/json_text.h"
#include "text/catalogue.h"

namespace roccalc::report {

std::string designLineText(const design::AnswerLine& line) {
    // A line with an output but no exact digits is an estimate and reads "label: shown". Every
    // other line reads "label = shown".
    return line.label + (line.output && line.exact.empty() ? ": " : " = ") + line.shown;
}

std::string rangeLineText(const range::RangeLine& line) {
    return line.label + " = " + line.shown;
}

namespace {

void appendDesign(const SessionAnswers& answers, std::vector<std::string>& lines) {
    const forms::DesignFormAnswer& design = answers.design;
    if (!design.refusal.empty()) {
        lines.push_back(design.refusal);
    } else if (!design.table.empty()) {
        // Every model: the table as its copy gives it, one model a line.
        std::string table = forms::tableText(design.table);
        // Each newline-separated piece becomes one line. When find returns npos, substr takes the
        // rest and start jumps to the end. For "a\nb\n" the loop gives "a" and "b", with no empty
        // third line.
        for (std::size_t start = 0; start < table.size();) {
            const std::size_t end = table.find('\n', start);
            lines.push_back(table.substr(start, end - start));
            start = end == std::string::npos ? table.size() : end + 1;
        }
    } else {
        for (const design::AnswerLine& line : design.lines) {
            lines.push_back(designLineText(line));
        }
    }
}

}  // namespace

std::vector<std::string> sessionLines(const SessionAnswers& answers, bool exact) {
    // The captions are copied, so the session's own lists stay untouched.
    std::vector<std::string> lines = exact ? answers.exactCaptionLines : answers.captionLines;
    const text::Language language = answers.language;
    lines.emplace_back();
    // When the chain was asked, the design section gets the chain heading instead.
    lines.emplace_back("# " + std::string(text::say(answers.chainAsked ? text::TextId::ReportChain
                                                                       : text::TextId::ReportDesign,
                                                    language)));
    appendDesign(answers, lines);
    lines.emplace_back();
    lines.emplace_back(
        "# " + std::string(text::say(text::TextId::RangeTab, language)) + " (" +
        std::string(text::say(answers.sonar ? text::TextId::RangeSonar : text::TextId::RangeRadar,
                              language)) +
        ')');
    // A refusal and lines are both printed if both are present; neither is chosen over the other.
    if (!answers.range.refusal.empty()) {
        lines.push_back(answers.range.refusal);
    }
    for (const range::RangeLine& line : answers.range.lines) {
        lines.push_back(rangeLineText(line));
    }
    return lines;
}

namespace {

void appendLine(std::string& json, bool first, const std::string& label, const std::string& shown,
                const std::string& exact) {
    // Only the first object of an array goes without a leading comma.
    json += first ? "{" : ",{";
    runs::appendJsonKey(json, "label");
    runs::appendJsonString(json, label);
    runs::appendJsonKey(json, "shown");
    runs::appendJsonString(json, shown);
    runs::appendJsonKey(json, "exact");
    // An empty exact, as on worded lines, becomes JSON null rather than an empty string.
    if (exact.empty()) {
        json += "null";
    } else {
        runs::appendJsonString(json, exact);
    }
    json += '}';
}

// Serves both design::AnswerLine and range::RangeLine, since only their label, shown and exact
// members are read.
template <typename Line>
void appendAnswer(std::string& json, std::string_view key, const std::string& refusal,
                  const std::vector<Line>& lines) {
    runs::appendJsonKey(json, key);
    json += '{';
    runs::appendJsonKey(json, "refusal");
    if (refusal.empty()) {
        json += "null";
    } else {
        runs::appendJsonString(json, refusal);
    }
    runs::appendJsonKey(json, "lines");
    json += '[';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        appendLine(json, i == 0, lines[i].label, lines[i].shown, lines[i].exact);
    }
    json += "]}";
}

}  // namespace

std::string sessionJson(const SessionAnswers& answers) {
    std::string json = "{";
    runs::appendJsonKey(json, "calculator");
    // Inserted verbatim, so calculatorJson must already be one complete JSON value.
    json += answers.calculatorJson;
    appendAnswer(json, "design", answers.design.refusal, answers.design.lines);
    runs::appendJsonKey(json, "design_table");
    json += '[';
    // Each table row becomes an array of strings; an empty table is written as [].
    for (std::size_t row = 0; row < answers.design.table.size(); ++row) {
        json += row == 0 ? "[" : ",[";
        const std::vector<std::string>& cells = answers.design.table[row];
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                json += ',';
            }
            runs::appendJsonString(json, cells[i]);
        }
        json += ']';
    }
    json += ']';
    appendAnswer(json, "range", answers.range.refusal, answers.range.lines);
    return json + '}';
}

}  // namespace roccalc::report
