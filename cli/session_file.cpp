#include "cli/session_file.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "runs/diagnostics.h"
#include "runs/input.h"
#include "text/quoted.h"

namespace roccalc::cli {
namespace {

// The file's bytes, one past the largest session at most (the reader
// refuses that much in words); none when a read fails.
std::optional<std::string> readAll(int fd, std::string& problem) {
    std::string bytes;
    char buffer[64 * 1024];
    while (bytes.size() <= saved::kLargestFile) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            return bytes;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            problem = std::strerror(errno);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace

std::optional<saved::SavedSession> loadSession(const std::string& option, const std::string& path,
                                               text::Language language, bool languageGiven) {
    const runs::InputFile input(path);
    if (!input.opened()) {
        return std::nullopt;  // InputFile said why
    }
    std::string problem;
    const std::optional<std::string> bytes = readAll(input.fd(), problem);
    if (!bytes) {
        runs::printDiagnostic(option + ' ' + quoted(input.name()) + ": cannot be read: " + problem);
        return std::nullopt;
    }
    saved::SessionRead read = saved::readSession(*bytes, language);
    if (!read.session) {
        runs::printDiagnostic(option + ' ' + quoted(input.name()) + ": " + read.refusal);
        return std::nullopt;
    }
    // Said in the language the session's answers are given in.
    const text::Language shown = languageGiven ? language : read.session->language;
    for (const saved::ReadNotice& notice : read.notices) {
        runs::printDiagnostic(option + ' ' + quoted(input.name()) + ": " +
                              saved::noticeWords(notice, shown));
    }
    return std::move(read.session);
}

}  // namespace roccalc::cli
