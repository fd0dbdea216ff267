/*
 * Drives a replay. It reads the input line by line, feeds each line to a ReplaySession, writes the
 * JSON after each command to out, and reports box-text warnings, refusals and bad lines on stderr
 * prefixed with name:line. The loop stops at the end of input, at the first usage problem, or once
 * out has failed. It returns kExitOk or kExitUsage and leaves a write failure for the caller.
 */
#include "runs/replay.h"

#include <cstring>

#include "runs/diagnostics.h"
#include "runs/exit_status.h"
#include "runs/input.h"
#include "runs/line_reader.h"
#include "runs/refusals.h"
#include "runs/replay_line.h"
#include "runs/replay_session.h"

namespace roccalc::runs {

int runReplay(const ReplayRequest& request, Output& out) {
    const InputFile input(request.path);
    if (!input.opened()) {
        // InputFile has already printed why the input could not be opened.
        return kExitUsage;
    }
    const std::string& name = input.name();
    LineReader lines(input.fd());
    // Each answer reaches stdout before the next line is waited for.
    lines.setBeforeRead([&out] { out.flush(); });
    ReplaySession session(request.separator);
    std::string line;
    int status = kExitOk;
    while (status == kExitOk && !out.failed()) {
        const LineReader::Status read = lines.next(line);
        if (read == LineReader::Status::End) {
            break;
        }
        // The location prefix, e.g. "<stdin>:3: ", starts every diagnostic about this line.
        const std::string at = name + ':' + std::to_string(lines.lineNumber()) + ": ";
        if (read == LineReader::Status::TooLong) {
            printDiagnostic(at + "the line is longer than 1 MiB");
            status = kExitUsage;
            // continue goes back to the loop test, which the new status fails, so reading stops
            // after the first problem.
            continue;
        }
        if (read == LineReader::Status::ReadError) {
            printDiagnostic(name + ": cannot be read: " + std::strerror(lines.error()));
            status = kExitUsage;
            continue;
        }
        const ReplaySession::Step step = session.play(line);
        switch (step.line.kind) {
            case ReplayLine::Kind::Skip:
                break;
            case ReplayLine::Kind::Text:
                // An empty text gets no warning; a non-empty one is checked and named by its box.
                if (!step.line.text.empty()) {
                    warnAboutBoxText(at + std::string(field(step.line.box).name), step.line.text,
                                     request.language);
                }
                break;
            case ReplayLine::Kind::Command: {
                const Calculation calculation = field(step.line.command).calculation;
                // The reason is read after play(), so it describes this command. The inputs come
                // from textsBefore because a refusal may have emptied a box.
                if (const auto reason =
                        refusalReason(calculation, session.calculator(), request.language)) {
                    printDiagnostic(
                        at + std::string(field(step.line.command).name) + ": " +
                        describeInputs(calculation, step.textsBefore,
                                       [](TextBox b) { return std::string(field(b).name); }) +
                        ' ' + *reason);
                }
                // The window is written even after a refusal, so each command line has exactly one
                // JSON line.
                out.writeLine(step.json);
                break;
            }
            case ReplayLine::Kind::Bad:
                printDiagnostic(at + "not a box text, a command or a comment: " + quoted(line));
                status = kExitUsage;
                break;
        }
    }
    return status;
}

}  // namespace roccalc::runs
