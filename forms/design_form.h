#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/design_chart.h"
#include "design/design_text.h"

namespace roccalc::forms {

// The "Progetto" form as the window and the page hold it: the boxes' texts
// as typed (the pulses too) and the model chosen (an index into
// design::kModels, or one past its end for every model).
struct DesignForm {
    std::string falseAlarm = "1e-4";
    std::string detection = "90";
    std::string signalToNoise;
    std::string pulses = "10";
    int modelIndex = 2;  // Swerling I
};

// The form's text boxes, described once for every door: the name (the
// window's object name, the page's id), the words beside it (with the
// unit) and the text of the form it holds.
struct DesignFormBox {
    std::string_view name;
    text::TextId label;
    std::string DesignForm::*text;
    design::DesignInput input;
};

inline constexpr DesignFormBox kDesignFormBoxes[] = {
    {"DesignFalseAlarm", text::TextId::DesignBoxPfa, &DesignForm::falseAlarm,
     design::DesignInput::FalseAlarm},
    {"DesignDetection", text::TextId::DesignBoxPd, &DesignForm::detection,
     design::DesignInput::Detection},
    {"DesignSignalToNoise", text::TextId::DesignBoxSnr, &DesignForm::signalToNoise,
     design::DesignInput::SignalToNoise},
    {"DesignPulses", text::TextId::DesignBoxPulses, &DesignForm::pulses,
     design::DesignInput::Pulses},
};
// The model's list, beside the boxes.
inline constexpr std::string_view kDesignModelName = "DesignModel";

// What the form shows: the answers' lines, or why there are none, and the
// chart of the design now asked.
struct DesignFormAnswer {
    bool bothGiven = false;  // p(D) and S/N both typed: neither is asked
    std::string refusal;     // the engine's words for an input out of its domain
    std::vector<design::AnswerLine> lines;
    // With every model: one row a model under a header (the model, then
    // each answer with its unit in the header), empty where a model has
    // no such answer; the doors show it as a table instead of the lines.
    std::vector<std::vector<std::string>> table;
    chart::DesignChartRequest chart;
};

// The table as tab-separated lines, for a copy into a spreadsheet.
std::string tableText(const std::vector<std::vector<std::string>>& table);

DesignFormAnswer answerDesignForm(const DesignForm& form, text::Language language);

}  // namespace roccalc::forms
