#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "detection/form1_fields.h"
#include "forms/design_form.h"
#include "forms/range_form.h"
#include "saved/saved_session.h"

namespace roccalc::report {

// One result of the calculator as the window shows it: its title ("q ="),
// its caption, and the exact theory's value (the tooltip's) where there
// is one.
struct CalculatorResult {
    std::string title;
    std::string caption;
    std::optional<double> exact;
};

// A box of the calculator read by a calculation that ran, as it stood.
struct CalculatorInput {
    TextBox box;
    std::string text;
};

// Everything a kept session answers, computed once: the calculator after
// its actions are replayed, the design (through the chain when one is
// asked) and the range form shown, and their charts.
struct SessionAnswers {
    text::Language language = text::kSourceLanguage;  // of every word below
    std::vector<CalculatorInput> calculatorInputs;
    std::vector<CalculatorResult> results;
    // The captions as the command line's flags print them (with --exact,
    // the exact values beside them).
    std::vector<std::string> captionLines;
    std::vector<std::string> exactCaptionLines;
    std::string calculatorJson;  // the window after the replay, as --json prints it
    bool chainAsked = false;
    forms::DesignFormAnswer design;
    bool sonar = false;
    forms::RangeFormAnswer range;
    chart::ChartData calculatorChart;  // as the chart panel draws it, kept points too
    chart::ChartData designChart;
    chart::ChartData rangeDetectionChart;
    chart::ChartData rangeLevelChart;
};

// The session's answers with the words of `language`; results written
// with `separator` as the decimal point.
SessionAnswers answerSession(const saved::SavedSession& session, text::Language language,
                             const std::string& separator = ".");

}  // namespace roccalc::report
