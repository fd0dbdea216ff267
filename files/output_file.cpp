#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace roccalc::files {
namespace {

constexpr int kMostLinks = 40;  // the kernel's own limit on a chain of links
constexpr std::string_view kOldKept = "not written, any old file is left as it was: ";

std::string reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name at the end of a chain of symbolic links, whether or not a file
// exists there yet. Empty when the chain is too long or cannot be read.
std::string endOfLinks(std::string path) {
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        struct stat seen {};
        if (::lstat(path.c_str(), &seen) != 0 || !S_ISLNK(seen.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return {};
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : folderOf(path) + target;
    }
    errno = ELOOP;
    return {};
}

// The folder made absolute and free of links, the last name kept: two
// spellings of one name that does not exist yet compare equal.
std::string canonicalName(const std::string& path) {
    const std::string end = endOfLinks(path);
    if (end.empty()) {
        return path;
    }
    const std::string folder = folderOf(end);
    char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (real == nullptr) {
        return end;
    }
    std::string name = std::string(real) + '/' + end.substr(folder.size());
    std::free(real);
    return name;
}

std::string writeAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return reason("write");
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

// A device, FIFO or socket is the user's stream, not a file to replace.
std::string writeStraight(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return "not written: " + reason("cannot open it");
    }
    std::string problem = writeAll(fd, bytes);
    if (::close(fd) != 0 && problem.empty()) {
        problem = reason("close");
    }
    return problem.empty() ? problem : "not all written: " + problem;
}

// `existing` is the file's status when there is one to replace.
std::string replaceRegular(const std::string& target, const struct stat* existing,
                           std::string_view bytes) {
    const std::string folder = folderOf(target);
    std::string aside = folder + '.' + target.substr(folder.size()) + ".XXXXXX";
    const int fd = ::mkostemp(aside.data(), O_CLOEXEC);
    if (fd < 0) {
        return std::string(kOldKept) + reason("cannot create a file beside it");
    }
    // mkostemp makes the file private: the result gets the old file's
    // rights, or the usual ones for a new file.
    mode_t mode = 0;
    if (existing != nullptr) {
        mode = existing->st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    std::string problem;
    // Root replacing a user's file gives it back to that user.
    if (existing != nullptr && ::geteuid() == 0 &&
        ::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
        problem = reason("cannot keep its owner");
    }
    if (problem.empty() && ::fchmod(fd, mode) != 0) {
        problem = reason("cannot set its permissions");
    }
    if (problem.empty()) {
        problem = writeAll(fd, bytes);
    }
    if (problem.empty() && ::fsync(fd) != 0) {
        problem = reason("flush to disk");
    }
    if (::close(fd) != 0 && problem.empty()) {
        problem = reason("close");
    }
    if (problem.empty() && std::rename(aside.c_str(), target.c_str()) != 0) {
        problem = reason("rename over the target");
    }
    if (!problem.empty()) {
        ::unlink(aside.c_str());
        return std::string(kOldKept) + problem;
    }
    return {};
}

}  // namespace

std::string writeOutputFile(const std::string& path, std::string_view bytes) {
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (exists) {
        if (S_ISDIR(status.st_mode)) {
            return "not written: it is a folder";
        }
        if (!S_ISREG(status.st_mode)) {
            return writeStraight(path, bytes);
        }
    } else if (errno != ENOENT) {
        return std::string(kOldKept) + reason("cannot look at it");
    }
    const std::string target = endOfLinks(path);
    if (target.empty()) {
        return std::string(kOldKept) + reason("cannot follow its links");
    }
    // A file its owner made read-only is not replaced behind its back, as
    // writing into it would be refused.
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        return std::string(kOldKept) + reason("it is not writable");
    }
    return replaceRegular(target, exists ? &status : nullptr, bytes);
}

bool namesStream(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
           !S_ISDIR(status.st_mode);
}

bool nameSameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    const bool firstExists = ::stat(first.c_str(), &a) == 0;
    const bool secondExists = ::stat(second.c_str(), &b) == 0;
    if (firstExists && secondExists) {
        return S_ISREG(a.st_mode) && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }
    if (firstExists || secondExists) {
        return false;
    }
    return canonicalName(first) == canonicalName(second);
}

}  // namespace roccalc::files
