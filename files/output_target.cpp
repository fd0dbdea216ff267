#include "files/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>

namespace roccalc::files {
namespace {

constexpr int kMostLinks = 40;  // the kernel's own limit on a chain of links

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

OutputTarget refused(std::string reason) {
    OutputTarget target;
    target.reason = std::move(reason);
    return target;
}

OutputTarget descriptor(int fd) {
    OutputTarget target;
    target.kind = OutputTarget::Kind::Descriptor;
    target.descriptor = fd;
    return target;
}

bool writable(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
}

// Sticky and writable by everyone, as /tmp: where another user may plant
// names for ours to trip over.
bool sharedFolder(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

bool statFolderOf(const std::string& name, struct stat& folder) {
    const std::string path = folderOf(name);
    return ::stat(path.empty() ? "." : path.c_str(), &folder) == 0;
}

// N when `path` is /proc/<our pid>/fd/N (however spelled: /dev/fd/N,
// /proc/self/fd/N, /proc/thread-self/fd/N): the kernel would hand out a
// fresh opening of the file behind it, at its start and without its
// append mode, so the descriptor itself is what the user meant.
std::optional<int> ownDescriptorNumber(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string last = path.substr(folder.size());
    if (last.empty() || last.size() > 9 || last.find_first_not_of("0123456789") != last.npos) {
        return std::nullopt;
    }
    char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (real == nullptr) {
        return std::nullopt;
    }
    const std::string canonical(real);
    std::free(real);
    const std::string process = "/proc/" + std::to_string(::getpid());
    const bool ours = canonical == process + "/fd" ||
                      (canonical.starts_with(process + "/task/") && canonical.ends_with("/fd"));
    if (!ours) {
        return std::nullopt;
    }
    return std::atoi(last.c_str());
}

// The standard stream whose file `name` is (device and inode), if any.
std::optional<int> standardStreamAt(const std::string& name) {
    struct stat file {};
    if (::stat(name.c_str(), &file) != 0) {
        return std::nullopt;
    }
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat stream {};
        if (::fstat(fd, &stream) == 0 && stream.st_dev == file.st_dev &&
            stream.st_ino == file.st_ino && writable(fd)) {
            return fd;
        }
    }
    return std::nullopt;
}

std::string linkProblem(const std::string& link, const struct stat& linkStatus) {
    struct stat folder {};
    if (!statFolderOf(link, folder)) {
        return std::string("cannot look at the folder of a link: ") + std::strerror(errno);
    }
    if (sharedFolder(folder) && linkStatus.st_uid != ::geteuid() &&
        linkStatus.st_uid != folder.st_uid) {
        return "it is a link that another user made in a shared folder, which is not followed";
    }
    return {};
}

// Splits a path into its parts, empty ones and "." dropped.
std::deque<std::string> partsOf(const std::string& path) {
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        std::string part = path.substr(start, slash - start);
        if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = slash + 1;
    }
    return parts;
}

// The folder part of a name with every link on the way followed under the
// shared-folder rule (a planted link to a folder leads elsewhere as surely
// as one to a file), spelled with no link left in it; `hops` counts the
// links followed. Empty with `problem` set when a link may not be followed.
std::string physicalFolder(const std::string& folder, int& hops, std::string& problem) {
    std::deque<std::string> parts = partsOf(folder);
    std::string prefix = folder.starts_with('/') ? "/" : "";
    while (!parts.empty()) {
        const std::string step = prefix + parts.front();
        parts.pop_front();
        struct stat seen {};
        if (::lstat(step.c_str(), &seen) != 0 || !S_ISLNK(seen.st_mode)) {
            prefix = step + '/';
            continue;
        }
        if (++hops > kMostLinks) {
            problem = std::string("cannot follow its links: ") + std::strerror(ELOOP);
            return {};
        }
        if (problem = linkProblem(step, seen); !problem.empty()) {
            return {};
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(step.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) {
            problem = std::string("cannot follow its links: ") + std::strerror(errno);
            return {};
        }
        link.resize(static_cast<std::size_t>(length));
        if (link.front() == '/') {
            prefix = "/";
        }
        std::deque<std::string> linked = partsOf(link);
        parts.insert(parts.begin(), linked.begin(), linked.end());
    }
    return prefix;
}

// Another user's FIFO in a shared folder: the kernel refuses to open it for
// writing with creation, and a stranger's reader would get the bytes.
bool strangersFifo(const std::string& name, const struct stat& seen) {
    struct stat folder {};
    return S_ISFIFO(seen.st_mode) && statFolderOf(name, folder) && sharedFolder(folder) &&
           seen.st_uid != ::geteuid() && seen.st_uid != folder.st_uid;
}

}  // namespace

OutputTarget findOutputTarget(const std::string& path) {
    std::string name = path;
    int hops = 0;
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        std::string problem;
        const std::string folder = physicalFolder(folderOf(name), hops, problem);
        if (!problem.empty()) {
            return refused(std::move(problem));
        }
        name = folder + name.substr(folderOf(name).size());
        if (const std::optional<int> fd = ownDescriptorNumber(name)) {
            if (!writable(*fd)) {
                return refused("descriptor " + std::to_string(*fd) +
                               " of this run is not open for writing");
            }
            return descriptor(*fd);
        }
        struct stat seen {};
        if (::lstat(name.c_str(), &seen) != 0 || !S_ISLNK(seen.st_mode)) {
            if (strangersFifo(name, seen)) {
                return refused(
                    "it is a FIFO that belongs to another user in a shared folder, "
                    "and is not written into");
            }
            if (const std::optional<int> fd = standardStreamAt(name)) {
                return descriptor(*fd);
            }
            OutputTarget target;
            target.kind = OutputTarget::Kind::Name;
            target.name = name;
            return target;
        }
        if (std::string problem = linkProblem(name, seen); !problem.empty()) {
            return refused(std::move(problem));
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(name.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) {
            return refused(std::string("cannot follow its links: ") + std::strerror(errno));
        }
        link.resize(static_cast<std::size_t>(length));
        name = link.front() == '/' ? link : folderOf(name) + link;
    }
    return refused(std::string("cannot follow its links: ") + std::strerror(ELOOP));
}

std::string sharedFolderFileProblem(const std::string& name) {
    struct stat folder {};
    struct stat file {};
    if (::lstat(name.c_str(), &file) != 0 || !S_ISREG(file.st_mode) ||
        !statFolderOf(name, folder)) {
        return {};
    }
    if (sharedFolder(folder) && file.st_uid != ::geteuid() && file.st_uid != folder.st_uid) {
        return "it belongs to another user in a shared folder, and is not replaced";
    }
    return {};
}

}  // namespace roccalc::files
