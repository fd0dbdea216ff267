#include "cli/plot_module.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "chart/plot_abi_data.h"
#include "files/output_file.h"
#include "roccalc_version.h"
#include "text/quoted.h"

namespace roccalc::cli {
namespace {

bool endsWith(std::string text, const char* ending) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.ends_with(ending);
}

// Reads exactly `size` bytes at `offset`.
bool readAt(int fd, void* buffer, std::size_t size, off_t offset) {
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
    const auto size = static_cast<std::uint64_t>(about.st_size);
    ElfW(Ehdr) header{};
    if (!readAt(fd, &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_type != ET_DYN) {
        return std::string("is not a shared object of this machine");
    }
    auto within = [&](std::uint64_t offset, std::uint64_t length) {
        return offset <= size && length <= size - offset;
    };
    if (header.e_phentsize != sizeof(ElfW(Phdr)) ||
        !within(header.e_phoff, std::uint64_t(header.e_phnum) * sizeof(ElfW(Phdr))) ||
        (header.e_shoff != 0 &&
         !within(header.e_shoff, std::uint64_t(header.e_shnum) * header.e_shentsize))) {
        return std::string("is cut short or damaged");
    }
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

int appendBytes(void* context, const char* bytes, std::size_t size) {
    static_cast<std::string*>(context)->append(bytes, size);
    return 1;
}

}  // namespace

int plotFormatOf(const std::string& path) {
    if (endsWith(path, ".svg")) {
        return ROCCALC_PLOT_SVG;
    }
    if (endsWith(path, ".png")) {
        return ROCCALC_PLOT_PNG;
    }
    // A pipe or device (/dev/stdout, say) has no ending to go by: SVG is text.
    if (!path.empty() && files::namesStream(path)) {
        return ROCCALC_PLOT_SVG;
    }
    return 0;
}

PlotModule PlotModule::load() {
    PlotModule module;
    // Only where the program is installed: beside it (the build tree) or
    // in its library folder, found from its own path; without that path,
    // the folders compiled in (installed by CMake, or by the package).
    // Never the working directory.
    std::vector<std::string> candidates;
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length > 0) {
        std::string folder(path.data(), static_cast<std::size_t>(length));
        folder.erase(folder.rfind('/'));
        candidates = {folder + "/" ROCCALC_PLOT_MODULE,
                      folder + "/../" ROCCALC_PLOT_MODULE_INSTALLED};
    } else {
        candidates = {ROCCALC_PLOT_MODULE_INSTALLED_FULL};
        if (candidates.front() != ROCCALC_PLOT_MODULE_PACKAGED) {
            candidates.emplace_back(ROCCALC_PLOT_MODULE_PACKAGED);
        }
    }
    for (const std::string& candidate : candidates) {
        if (!module.error_.empty()) {
            module.error_ += "; ";
        }
        if (const auto problem = fileProblem(candidate)) {
            module.error_ += quoted(candidate) + ' ' + *problem;
            continue;
        }
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = ::dlerror();
            module.error_ += quoted(candidate) + " cannot be loaded: " +
                             (reason != nullptr ? reason : "no reason given");
            continue;
        }
        const auto entry = reinterpret_cast<RoccalcPlotEntry>(::dlsym(handle, ROCCALC_PLOT_ENTRY));
        const RoccalcPlotModule* found = entry != nullptr ? entry() : nullptr;
        if (found == nullptr) {
            module.error_ +=
                quoted(candidate) + " is not the chart module (no " ROCCALC_PLOT_ENTRY ")";
        } else if (found->abi != ROCCALC_PLOT_ABI || found->programVersion == nullptr ||
                   std::strcmp(found->programVersion, ROCCALC_VERSION) != 0 ||
                   found->makeApplication == nullptr || found->render == nullptr ||
                   found->renderReport == nullptr) {
            module.error_ += quoted(candidate) + " is a chart module of another version";
        } else {
            module.module_ = found;
            module.error_.clear();
            return module;
        }
        ::dlclose(handle);
    }
    return module;
}

QCoreApplication* PlotModule::makeApplication(int& argc, char** argv) const {
    return static_cast<QCoreApplication*>(module_->makeApplication(&argc, argv));
}

bool PlotModule::render(const chart::ChartData& chart, RoccalcPlotFormat format, int width,
                        int height, std::string& bytes, std::string& error) const {
    const chart::PlotAbiChart view(chart);
    std::array<char, 512> reason{};
    if (module_->render(&view.get(), format, width, height, appendBytes, &bytes, reason.data(),
                        reason.size()) != 0) {
        error = reason.data();
        if (error.empty()) {
            error = "the chart module gave no reason";
        }
        return false;
    }
    return true;
}

bool PlotModule::renderReport(const report::ReportDocument& document, const std::string& styleSheet,
                              RoccalcPageSize size, std::string& bytes, std::string& error) const {
    std::vector<RoccalcReportPart> parts;
    for (const report::ReportPart& part : document.parts) {
        const bool chart = part.kind == report::ReportPart::Kind::Chart;
        parts.push_back({chart ? nullptr : part.html.c_str(), part.svg.data(), part.svg.size(),
                         part.width, part.height});
    }
    const RoccalcReport report{
        document.title.c_str(), styleSheet.c_str(), document.pageWords.c_str(),
        parts.data(),           parts.size(),       size};
    std::array<char, 512> reason{};
    if (module_->renderReport(&report, appendBytes, &bytes, reason.data(), reason.size()) != 0) {
        error = reason.data();
        if (error.empty()) {
            error = "the chart module gave no reason";
        }
        return false;
    }
    return true;
}

}  // namespace roccalc::cli
