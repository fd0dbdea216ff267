/*
 * Wraps a stdio stream so every write and flush is checked. check() keeps only the first failure's
 * errno. Once error_ is set, writeLine, write and flush all return false without touching the
 * stream again.
 */
#include "runs/output.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "runs/diagnostics.h"

namespace roccalc::runs {

Output::Output(std::FILE* stream, std::string name) : stream_(stream), name_(std::move(name)) {}

bool Output::check(bool ok) {
    if (!ok && error_ == 0) {
        // errno is cleared before each call. If a failure still leaves it at 0, EIO is recorded so
        // that failed() holds and report() has a reason.
        error_ = errno != 0 ? errno : EIO;
    }
    return error_ == 0;
}

bool Output::writeLine(std::string_view text) {
    if (failed()) {
        return false;
    }
    errno = 0;
    // Catches a short fwrite or a failed fputc; ferror also catches an error stdio flagged during
    // earlier buffered output.
    const bool ok = std::fwrite(text.data(), 1, text.size(), stream_) == text.size() &&
                    std::fputc('\n', stream_) != EOF;
    return check(ok && std::ferror(stream_) == 0);
}

bool Output::write(std::string_view text) {
    if (failed()) {
        return false;
    }
    errno = 0;
    const bool ok = std::fwrite(text.data(), 1, text.size(), stream_) == text.size();
    return check(ok && std::ferror(stream_) == 0);
}

bool Output::flush() {
    if (failed()) {
        return false;
    }
    errno = 0;
    return check(std::fflush(stream_) == 0 && std::ferror(stream_) == 0);
}

void Output::report() const {
    printDiagnostic("write error: " + name_ + ": " + std::strerror(error_));
}

}  // namespace roccalc::runs
