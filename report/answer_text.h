#pragma once

#include <string>
#include <vector>

#include "design/design_text.h"
#include "range/range_text.h"
#include "report/session_answers.h"

namespace roccalc::report {

// An answer's line as the command line prints it: "label = shown", or
// "label: shown" for an estimate that is no exact answer.
std::string designLineText(const design::AnswerLine& line);
std::string rangeLineText(const range::RangeLine& line);

// The session as `roccalc-cli --session` prints it, line by line: the
// calculator's captions (with the exact values when asked), then the
// design's answer (its table with every model, its refusal in words) and
// the range's, each after a blank line and its heading.
std::vector<std::string> sessionLines(const SessionAnswers& answers, bool exact);

// The session as one JSON object on one line: "calculator", the window as
// --json prints it; "design" and "range", each answer's lines (label, value
// shown, every digit) or its refusal; "design_table", the table of every
// model (rows of texts, the header first) when one is asked.
std::string sessionJson(const SessionAnswers& answers);

}  // namespace roccalc::report
