/*
 * Maps "-" to standard input, unless markStandardInputClosed was called first, and opens any other
 * path read-only. Each failure prints its own diagnostic and leaves the descriptor at -1. The
 * destructor closes only a descriptor this object opened.
 */
#include "runs/input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runs/diagnostics.h"

namespace roccalc::runs {
namespace {

// Set once at startup and read by every later InputFile("-"), so it must be marked before any
// input is opened.
bool standardInputClosed = false;

}  // namespace

void markStandardInputClosed() {
    standardInputClosed = true;
}

InputFile::InputFile(const std::string& path) {
    if (path == "-") {
        name_ = "<stdin>";
        if (standardInputClosed) {
            printDiagnostic("standard input is closed");
            return;
        }
        fd_ = STDIN_FILENO;
        return;
    }
    name_ = path;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Standard input is never owned, so destroying an InputFile for "-" leaves descriptor 0 open.
    owned_ = fd_ >= 0;
    if (fd_ < 0) {
        printDiagnostic(quoted(path) + ": " + std::strerror(errno));
    }
}

InputFile::~InputFile() {
    if (owned_) {
        ::close(fd_);
    }
}

}  // namespace roccalc::runs
