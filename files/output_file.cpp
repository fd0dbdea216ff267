#include "files/output_file.h"

#include "files/output_target.h"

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

constexpr std::string_view kOldKept = "not written, any old file is left as it was: ";

std::string reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder made absolute and free of links, the last name kept: two
// spellings of one name that does not exist yet compare equal.
std::string canonicalName(const std::string& path) {
    const OutputTarget target = findOutputTarget(path);
    if (target.kind != OutputTarget::Kind::Name) {
        return path;
    }
    const std::string folder = folderOf(target.name);
    char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (real == nullptr) {
        return target.name;
    }
    std::string name = std::string(real) + '/' + target.name.substr(folder.size());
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

// One of the program's own streams: written at its position (appended
// where it was opened to append), after what the program's stdio still
// holds for it, so the two follow one another whole.
std::string writeIntoDescriptor(int fd, std::string_view bytes) {
    std::FILE* buffered = fd == STDOUT_FILENO ? stdout : fd == STDERR_FILENO ? stderr : nullptr;
    if (buffered != nullptr && std::fflush(buffered) != 0) {
        return "not written: " + reason("the program's own output before it");
    }
    const std::string problem = writeAll(fd, bytes);
    return problem.empty() ? problem : "not all written: " + problem;
}

// The name beside the target that its bytes are written under first: short
// enough for the file system even when the target's own name is as long as
// it may be.
std::string asideName(const std::string& target) {
    const std::string folder = folderOf(target);
    const long most = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const std::size_t longest = most > 0 ? static_cast<std::size_t>(most) : NAME_MAX;
    constexpr std::size_t kAdded =
        std::string_view(".").size() + std::string_view(".XXXXXX").size();
    std::string name = target.substr(folder.size());
    if (name.size() + kAdded > longest) {
        name.resize(longest > kAdded ? longest - kAdded : 0);
    }
    return folder + '.' + name + ".XXXXXX";
}

// `existing` is the file's status when there is one to replace.
std::string replaceRegular(const std::string& target, const struct stat* existing,
                           std::string_view bytes) {
    std::string aside = asideName(target);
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
    const OutputTarget target = findOutputTarget(path);
    if (target.kind == OutputTarget::Kind::Refused) {
        return std::string(kOldKept) + target.reason;
    }
    if (target.kind == OutputTarget::Kind::Descriptor) {
        return writeIntoDescriptor(target.descriptor, bytes);
    }
    struct stat status {};
    const bool exists = ::stat(target.name.c_str(), &status) == 0;
    if (exists) {
        if (S_ISDIR(status.st_mode)) {
            return "not written: it is a folder";
        }
        if (!S_ISREG(status.st_mode)) {
            return writeStraight(target.name, bytes);
        }
    } else if (errno != ENOENT) {
        return std::string(kOldKept) + reason("cannot look at it");
    }
    if (exists) {
        if (std::string problem = sharedFolderFileProblem(target.name); !problem.empty()) {
            return std::string(kOldKept) + problem;
        }
        // A file its owner made read-only is not replaced behind its back,
        // as writing into it would be refused.
        if (::access(target.name.c_str(), W_OK) != 0) {
            return std::string(kOldKept) + reason("it is not writable");
        }
    }
    return replaceRegular(target.name, exists ? &status : nullptr, bytes);
}

bool namesStream(const std::string& path) {
    const OutputTarget target = findOutputTarget(path);
    if (target.kind != OutputTarget::Kind::Name) {
        return target.kind == OutputTarget::Kind::Descriptor;
    }
    struct stat status {};
    return ::stat(target.name.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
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
