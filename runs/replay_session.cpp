#include "runs/replay_session.h"

#include "runs/session_view.h"

namespace roccalc::runs {

ReplaySession::Step ReplaySession::play(std::string_view line) {
    Step step;
    step.line = parseReplayLine(line);
    if (step.line.kind == ReplayLine::Kind::Text) {
        form_.setText(step.line.box, step.line.text);
    } else if (step.line.kind == ReplayLine::Kind::Command) {
        // The texts as the calculation reads them: a refusal may empty them.
        for (const TextBoxField& row : kTextBoxFields) {
            step.textsBefore[row.box] = form_.text(row.box);
        }
        press(calculator_, step.line.command);
        step.json = sessionJson(form_, calculator_);
    }
    return step;
}

}  // namespace roccalc::runs
