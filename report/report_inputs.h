#pragma once

#include <string>
#include <vector>

#include "report/session_answers.h"
#include "saved/saved_session.h"

namespace roccalc::report {

// One input as the report lists it: its words with the unit, and the text
// typed (or what a blank box stands for, or the choice made).
struct InputRow {
    std::string label;
    std::string text;
};

// The calculator's boxes read by the calculations that ran.
std::vector<InputRow> calculatorInputRows(const SessionAnswers& answers);
// The design form's boxes and model, and the chain's when one is asked.
std::vector<InputRow> designInputRows(const saved::SavedSession& session, bool chainAsked,
                                      text::Language language);
// The range form shown: the boxes its question reads, its losses or
// choices, and where the required S/N or DT comes from.
std::vector<InputRow> rangeInputRows(const saved::SavedSession& session, text::Language language);

}  // namespace roccalc::report
