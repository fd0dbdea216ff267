// A kept session's answers and report: the calculator replayed as the
// window replays it, the design and range forms answered, and the HTML
// holding every input and answer in the session's words.
#include "report/answer_text.h"
#include "report/html_page.h"
#include "report/report_inputs.h"
#include "report/report_parts.h"
#include "report/session_answers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace roccalc;

// Reads the example session file in binary mode, so CR and LF bytes arrive unchanged and the
// round-trip check compares exact bytes.
std::string exampleText() {
    std::ifstream in(ROCCALC_EXAMPLE_SESSION, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The check is EXPECT, not ASSERT: a refused file prints its refusal and returns a default
// session, so each test still runs and fails on its own checks.
saved::SavedSession example() {
    const saved::SessionRead read = saved::readSession(exampleText(), text::english());
    EXPECT_TRUE(read.session) << read.refusal;
    return read.session.value_or(saved::SavedSession{});
}

// Counts only kept-point markers; every other marker kind on the chart is ignored.
std::size_t keptPoints(const chart::ChartData& chart) {
    return static_cast<std::size_t>(std::count_if(
        chart.markers.begin(), chart.markers.end(),
        [](const chart::Marker& m) { return m.kind == chart::MarkerKind::KeptPoint; }));
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The docs' example is a file as roccalc writes it, member for member.
TEST(SessionReport, ExampleIsAsRoccalcWritesIt) {
    // Parsing the file and writing the session back must reproduce it byte for byte, so any member
    // the writer drops, reorders or reformats fails here.
    EXPECT_EQ(saved::sessionText(example()), exampleText());
}

// Each exact caption line pairs the figure the form shows with the exact value; d, for example,
// shows 13.0312 while its exact value is 13.0169.
TEST(SessionReport, ExampleAnswersAsEachDoorDoes) {
    const report::SessionAnswers answers = report::answerSession(example(), text::english());
    EXPECT_EQ(
        answers.exactCaptionLines,
        (std::vector<std::string>{"p(FA) = .9875   exact 0.990308", "q = 2.33   exact 2.32635",
                                  "p(D) =    90.01   exact 89.9706", "d = 13.0312   exact 13.0169",
                                  "S/N dB = 4.1   exact 4.06739"}));
    // Five results, one per caption line; index 3 is d, whose caption is the shown figure alone.
    ASSERT_EQ(answers.results.size(), 5u);
    EXPECT_EQ(answers.results[3].caption, "13.0312");
    EXPECT_TRUE(answers.design.refusal.empty());
    // The example asks no chain, so chainAsked is false; the chain case below turns it on by
    // choosing a CFAR.
    EXPECT_FALSE(answers.chainAsked);
    ASSERT_FALSE(answers.range.lines.empty());
    EXPECT_EQ(report::rangeLineText(answers.range.lines.front()), "detection range = 59688.9 m");
    EXPECT_EQ(answers.calculatorChart.language, text::english());
}

// Each part of a session changed alone: what the answers then hold.
TEST(SessionReport, PartsOfTheSession) {
    // change edits a fresh copy of the example and holds is the predicate on its answers; the
    // lambdas capture nothing, so they convert to these plain function pointers.
    struct Case {
        const char* name;
        void (*change)(saved::SavedSession&);
        bool (*holds)(const report::SessionAnswers&);
    };
    const Case cases[] = {
        {"no action: no caption, no result", [](saved::SavedSession& s) { s.actions.clear(); },
         [](const report::SessionAnswers& a) {
             return a.captionLines.empty() && a.results.empty();
         }},
        {"one search: its section alone",
         [](saved::SavedSession& s) {
             // Replaces every action with one box entry and one command, which must yield two
             // caption lines and a single calculator input section.
             s.actions = {"Text2=90", "Command2"};
         },
         [](const report::SessionAnswers& a) {
             return a.captionLines.size() == 2 && a.calculatorInputs.size() == 1;
         }},
        {"two searches keep the first as a point",
         [](saved::SavedSession& s) {
             // After Command1, Command2 runs twice: the first Command2 result stays on the chart
             // as one kept point when the second runs.
             s.actions = {"Text1=1", "Command1", "Text2=90", "Command2", "Text2=50", "Command2"};
         },
         [](const report::SessionAnswers& a) { return keptPoints(a.calculatorChart) == 1; }},
        {"cleared points are gone",
         [](saved::SavedSession& s) {
             // ClearPoints between the two searches drops the first result, leaving no kept point.
             s.actions = {"Text1=1",     "Command1", "Text2=90", "Command2",
                          "ClearPoints", "Text2=50", "Command2"};
         },
         [](const report::SessionAnswers& a) { return keptPoints(a.calculatorChart) == 0; }},
        {"the S/N view kept",
         [](saved::SavedSession& s) { s.view = chart::ChartView::SignalToNoise; },
         [](const report::SessionAnswers& a) {
             return a.calculatorChart.view == chart::ChartView::SignalToNoise;
         }},
        {"a design refused in words", [](saved::SavedSession& s) { s.design.falseAlarm = "abc"; },
         [](const report::SessionAnswers& a) { return !a.design.refusal.empty(); }},
        {"every model: a table", [](saved::SavedSession& s) { s.design.modelIndex = 6; },
         [](const report::SessionAnswers& a) { return a.design.table.size() == 7; }},
        {"a chain asked",
         [](saved::SavedSession& s) { s.chain.cfar = forms::ChainCfarChoice::CellAveraging; },
         [](const report::SessionAnswers& a) { return a.chainAsked && a.design.refusal.empty(); }},
        {"the sonar shown", [](saved::SavedSession& s) { s.rangeShown = saved::RangeShown::Sonar; },
         [](const report::SessionAnswers& a) { return a.sonar && !a.range.lines.empty(); }},
        {"a range refused: no range chart",
         [](saved::SavedSession& s) { s.radar.frequency = "-1"; },
         [](const report::SessionAnswers& a) {
             // A refused range must leave the detection chart without curves rather than showing
             // an earlier answer.
             return !a.range.refusal.empty() && a.rangeDetectionChart.curves.empty();
         }},
    };
    for (const Case& c : cases) {
        // Every case starts from the unchanged example, so only its one change differs.
        saved::SavedSession session = example();
        c.change(session);
        EXPECT_TRUE(c.holds(report::answerSession(session, text::english()))) << c.name;
    }
}

// The range's inputs are the boxes its question reads, each with its unit.
TEST(SessionReport, RangeInputsTheQuestionReads) {
    // listed must appear in the joined rows and left_out must not; both are plain substrings of
    // the label=text lines.
    struct Case {
        const char* name;
        void (*change)(saved::SavedSession&);
        const char* listed;
        const char* left_out;
    };
    // The first case changes nothing: the example's radar takes its S/N from the design, so the
    // typed required S/N row is absent.
    const Case cases[] = {
        {"radar from the design", [](saved::SavedSession&) {}, "loss rain (dB)",
         "required S/N per pulse (dB)=13"},
        {"radar typed",
         [](saved::SavedSession& s) { s.radar.requiredFrom = forms::RequiredFrom::Typed; },
         "required S/N per pulse (dB)=13", "from the Design tab"},
        {"passive sonar", [](saved::SavedSession& s) { s.rangeShown = saved::RangeShown::Sonar; },
         "mode=passive", "target strength TS (dB)=15"},
        {"active sonar",
         [](saved::SavedSession& s) {
             s.rangeShown = saved::RangeShown::Sonar;
             s.sonar.mode = forms::SonarModeChoice::Active;
         },
         "target strength TS (dB)=15", "water temperature (°C)=10"},
    };
    for (const Case& c : cases) {
        saved::SavedSession session = example();
        c.change(session);
        std::string rows;
        for (const report::InputRow& row : report::rangeInputRows(session, text::english())) {
            // Rows are joined as label=text, one per line, so a single substring can match a label
            // together with its value.
            rows += row.label + '=' + row.text + '\n';
        }
        EXPECT_TRUE(contains(rows, c.listed)) << c.name << '\n' << rows;
        EXPECT_FALSE(contains(rows, c.left_out)) << c.name << '\n' << rows;
    }
}

TEST(SessionReport, CommandLineLinesHeadEachAnswer) {
    const std::vector<std::string> lines =
        report::sessionLines(report::answerSession(example(), text::english()), false);
    // An empty entry at index 5 comes right before the Design heading at index 6; the range
    // heading may sit anywhere in the lines.
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "# Design");
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "# Range (Radar)") != lines.end());
}

// The page in either language holds its words, every answer and escapes
// whatever a user typed.
TEST(SessionReport, HtmlPage) {
    saved::SavedSession session = example();
    // A loss whose name holds markup characters, to show that the page escapes what a user typed.
    session.radar.losses.push_back({"<b>&\"wet\"", "0.5"});
    for (const text::Language language : text::languages()) {
        const report::SessionAnswers answers = report::answerSession(session, language);
        const std::string page =
            report::htmlPage(report::reportDocument(session, answers, "2026-01-15"));
        SCOPED_TRACE(std::string(text::languageCode(language)));
        EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"" +
                                     std::string(text::languageCode(language)) + "\">"));
        EXPECT_TRUE(contains(page, std::string(text::say(text::TextId::ReportTitle, language))));
        EXPECT_TRUE(contains(page, "2026-01-15"));
        // The S/N appears with every digit, not only the rounded caption figure.
        EXPECT_TRUE(contains(page, "13.499562892017297"));  // every digit of the S/N
        EXPECT_TRUE(contains(page, "13.0169"));             // d's exact value
        EXPECT_TRUE(contains(page, "&lt;b&gt;&amp;&quot;wet&quot;"));
        // The raw markup may not appear anywhere, so no unescaped copy of the loss name is left on
        // the page.
        EXPECT_FALSE(contains(page, "<b>&"));
        EXPECT_FALSE(contains(page, "<?xml"));  // SVG inline, without its declaration
        // No NUL byte may reach the page.
        EXPECT_EQ(std::count(page.begin(), page.end(), '\0'), 0);
        // Non-finite words are sought only right after '>', at the start of an element's text, so
        // ordinary words that contain them pass; link prefixes are sought anywhere.
        for (const char* never : {"nan", "inf", "NaN", "Infinity", "http://", "https://"}) {
            if (std::string(never).starts_with("http")) {
                // SVG's own namespace is a name, never fetched.
                std::string rest = page;
                // Each occurrence of the SVG namespace, 26 characters long, is erased from a copy
                // before the search, so only other links fail the check.
                for (std::size_t at;
                     (at = rest.find("http://www.w3.org/2000/svg")) != std::string::npos;) {
                    rest.erase(at, 26);
                }
                EXPECT_FALSE(contains(rest, never)) << never;
            } else {
                EXPECT_FALSE(contains(page, std::string(">") + never)) << never;
            }
        }
    }
}

}  // namespace
