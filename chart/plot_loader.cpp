/*
 * Opens the chart module as a shared object, checking it before and after loading. fileProblem
 * reads the ELF header and program headers with pread and refuses anything that would be mapped
 * beyond its own end, or that is not a shared object of this machine's pointer width. Only when it
 * passes does openPlotModule call dlopen and look up the entry symbol. It then checks the returned
 * table's ABI number, program version and function pointers. On refusal the handle is closed; on
 * success it stays open.
 */
#include "chart/plot_loader.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "roccalc_version.h"
#include "text/quoted.h"

namespace roccalc::chart {
namespace {

// Reads exactly `size` bytes at `offset`.
bool readAt(int fd, void* buffer, std::size_t size, off_t offset) {
    // A short read and an error (-1) both differ from `size`, so either one counts as failure.
    return ::pread(fd, buffer, size, offset) == static_cast<ssize_t>(size);
}

// Why a file cannot be the module, looked at before the loader maps it: a
// module cut short would be mapped past its end and kill the program with
// SIGBUS when touched. No value when it is a whole shared object of this
// machine's kind.
std::optional<std::string> fileProblem(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return "cannot be opened: " + std::string(std::strerror(errno));
    }
    // Closing in a destructor releases the descriptor on every one of the early returns below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat about {};
    if (::fstat(fd, &about) != 0) {
        return std::string(std::strerror(errno));
    }
    if (S_ISDIR(about.st_mode)) {
        return std::string("is a directory");
    }
    if (!S_ISREG(about.st_mode)) {
        return std::string("is not a regular file");
    }
    // A regular file's size is not negative, so all bounds below are checked in unsigned 64-bit
    // arithmetic.
    const auto size = static_cast<std::uint64_t>(about.st_size);
    ElfW(Ehdr) header{};
    // A file shorter than the header fails the read; the class must match the pointer width
    // (ELFCLASS64 in a 64-bit build), and the type must be ET_DYN.
    if (!readAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_type != ET_DYN) {
        return std::string("is not a shared object of this machine");
    }
    // Compares the length against the room left after `offset` instead of adding the two, so
    // nothing wraps: offset 100 and length 50 in a 120-byte file give 50 <= 20, which is false.
    auto within = [&](std::uint64_t offset, std::uint64_t length) {
        return offset <= size && length <= size - offset;
    };
    // The count is widened before multiplying, so the table size cannot overflow.
    if (header.e_phentsize != sizeof(ElfW(Phdr)) ||
        !within(header.e_phoff, std::uint64_t(header.e_phnum) * sizeof(ElfW(Phdr))) ||
        (header.e_shoff != 0 &&
         !within(header.e_shoff, std::uint64_t(header.e_shnum) * header.e_shentsize))) {
        return std::string("is cut short or damaged");
    }
    // Each segment's file bytes must lie inside the file; these are the ranges the loader would
    // map.
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        if (!readAt(fd, &segment, sizeof segment,
                    static_cast<off_t>(header.e_phoff + i * sizeof segment)) ||
            !within(segment.p_offset, segment.p_filesz)) {
            return std::string("is cut short or damaged");
        }
    }
    return std::nullopt;
}

}  // namespace

const RoccalcPlotModule* openPlotModule(const std::string& path, std::string& problem) {
    if (const auto wrong = fileProblem(path)) {
        problem = quoted(path) + ' ' + *wrong;
        return nullptr;
    }
    // RTLD_NOW binds every symbol now, so an unresolved one fails here and not at a later call;
    // RTLD_LOCAL keeps the module's symbols out of the global scope.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        problem =
            quoted(path) + " cannot be loaded: " + (reason != nullptr ? reason : "no reason given");
        return nullptr;
    }
    const auto entry = reinterpret_cast<RoccalcPlotEntry>(::dlsym(handle, ROCCALC_PLOT_ENTRY));
    // The entry is called only if the symbol exists; a null table is treated like a missing entry.
    const RoccalcPlotModule* found = entry != nullptr ? entry() : nullptr;
    if (found == nullptr) {
        problem = quoted(path) + " is not the chart module (no " ROCCALC_PLOT_ENTRY ")";
    } else if (found->abi != ROCCALC_PLOT_ABI || found->programVersion == nullptr ||
               std::strcmp(found->programVersion, ROCCALC_VERSION) != 0 ||
               found->makeApplication == nullptr || found->render == nullptr ||
               found->renderReport == nullptr) {
        problem = quoted(path) + " is a chart module of another version";
    } else {
        // Cleared so that a message left from an earlier call does not survive a success.
        problem.clear();
        return found;
    }
    ::dlclose(handle);
    return nullptr;
}

}  // namespace roccalc::chart
