/*
 * Replays a file of box texts and commands into one calculator session, writing the session as
 * JSON after each command. Each line is parsed and either sets a box's text, presses a command, or
 * is skipped. The form and calculator persist across lines, so a command sees every text set
 * before it. Reading stops at the end of the input, at the first line that is too long, unreadable
 * or unrecognised (giving a usage status), or once output fails.
 */
#include "session/replay.h"

#include <cstring>

#include "detection/memory_form1.h"
#include "session/diagnostics.h"
#include "session/exit_status.h"
#include "session/input.h"
#include "session/line_reader.h"
#include "session/refusals.h"
#include "session/replay_line.h"
#include "session/session_view.h"

namespace roccalc::session {

int runReplay(const ReplayRequest& request, Output& out) {
    const InputFile input(request.path);
    if (!input.opened()) {
        // Nothing is read or written when the file cannot be opened.
        return kExitUsage;
    }
    const std::string& name = input.name();
    LineReader lines(input.fd());
    // Each answer reaches stdout before the next line is waited for.
    lines.setBeforeRead([&out] { out.flush(); });
    MemoryForm1 form;
    Calculator calculator(form, request.separator);
    std::string line;
    int status = kExitOk;
    // Any non-OK status ends the replay at that line; later lines are never read.
    while (status == kExitOk && !out.failed()) {
        const LineReader::Status read = lines.next(line);
        if (read == LineReader::Status::End) {
            break;
        }
        // Prefix for per-line diagnostics, e.g. "in.txt:3: " for the third line.
        const std::string at = name + ':' + std::to_string(lines.lineNumber()) + ": ";
        if (read == LineReader::Status::TooLong) {
            printDiagnostic(at + "the line is longer than 1 MiB");
            status = kExitUsage;
        } else if (read == LineReader::Status::ReadError) {
            // A read error is reported against the file alone, with the system's error text.
            printDiagnostic(name + ": cannot be read: " + std::strerror(lines.error()));
            status = kExitUsage;
        } else if (const ReplayLine parsed = parseReplayLine(line);
                   parsed.kind == ReplayLine::Kind::Skip) {
            continue;
        } else if (parsed.kind == ReplayLine::Kind::Text) {
            if (!parsed.text.empty()) {
                warnAboutBoxText(at + std::string(field(parsed.box).name), parsed.text);
            }
            form.setText(parsed.box, parsed.text);
        } else if (parsed.kind == ReplayLine::Kind::Command) {
            // The texts as the calculation reads them: a refusal may empty them.
            const Calculation calculation = field(parsed.command).calculation;
            SessionTexts texts;
            for (const TextBoxField& row : kTextBoxFields) {
                texts[row.box] = form.text(row.box);
            }
            // Pressing happens after the snapshot, so refusalReason checks the calculator's state
            // after this command.
            press(calculator, parsed.command);
            if (const auto reason = refusalReason(calculation, calculator)) {
                printDiagnostic(
                    at + std::string(field(parsed.command).name) + ": " +
                    describeInputs(calculation, texts,
                                   [](TextBox b) { return std::string(field(b).name); }) +
                    ' ' + *reason);
            }
            // The session is written even when the command was refused.
            out.writeLine(sessionJson(form, calculator));
        } else {
            printDiagnostic(at + "not a box text, a command or a comment: " + quoted(line));
            status = kExitUsage;
        }
    }
    return status;
}

}  // namespace roccalc::session
