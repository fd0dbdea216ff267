/*
 * Carries out replaceFile's write-aside-and-rename with POSIX calls. Each failing step becomes a
 * sentence that ends in the system's error text.
 */
#include "cli/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace roccalc::cli {
namespace {

std::string reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::string replaceFile(const std::string& path, std::string_view bytes) {
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // For out/data.csv the aside file is out/.data.csv.XXXXXX, with the X's filled in by mkostemp.
    // Being in the same folder keeps the rename within one file system.
    std::string aside = folder + '.' + name + ".XXXXXX";
    const int fd = ::mkostemp(aside.data(), O_CLOEXEC);
    if (fd < 0) {
        return reason("cannot create a file beside it");
    }
    // mkostemp makes the file private; the result gets the usual rights.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::string problem;
    if (::fchmod(fd, 0666 & ~mask) != 0) {
        problem = reason("cannot set its permissions");
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    // A write cut by a signal (EINTR) is tried again, and a short write moves on past the bytes it
    // wrote.
    while (problem.empty() && left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno != EINTR) {
                problem = reason("write");
            }
            continue;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (problem.empty() && ::fsync(fd) != 0) {
        problem = reason("flush to disk");
    }
    // close runs even after an earlier problem, so the descriptor is released; only the first
    // problem is reported.
    if (::close(fd) != 0 && problem.empty()) {
        problem = reason("close");
    }
    if (problem.empty() && std::rename(aside.c_str(), path.c_str()) != 0) {
        problem = reason("rename over the target");
    }
    if (!problem.empty()) {
        ::unlink(aside.c_str());
    }
    return problem;
}

}  // namespace roccalc::cli
