#include "cli/plot_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

#include "chart/plot_abi_data.h"
#include "roccalc_version.h"

namespace roccalc::cli {
namespace {

bool endsWith(std::string text, const char* ending) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.ends_with(ending);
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
    return 0;
}

PlotModule PlotModule::load() {
    PlotModule module;
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        module.error_ = "the program's own folder is unknown (/proc/self/exe: " +
                        std::string(std::strerror(errno)) + ")";
        return module;
    }
    std::string folder(path.data(), static_cast<std::size_t>(length));
    folder.erase(folder.rfind('/'));
    // Beside the program in the build tree; in the library folder installed.
    for (const std::string& candidate :
         {folder + "/" ROCCALC_PLOT_MODULE, folder + "/../" ROCCALC_PLOT_MODULE_INSTALLED}) {
        if (!module.error_.empty()) {
            module.error_ += "; ";
        }
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = ::dlerror();
            module.error_ += reason != nullptr ? reason : candidate + ": cannot be loaded";
            continue;
        }
        const auto entry = reinterpret_cast<RoccalcPlotEntry>(::dlsym(handle, ROCCALC_PLOT_ENTRY));
        const RoccalcPlotModule* found = entry != nullptr ? entry() : nullptr;
        if (found == nullptr) {
            module.error_ += candidate + ": not the chart module (no " ROCCALC_PLOT_ENTRY ")";
        } else if (found->abi != ROCCALC_PLOT_ABI || found->programVersion == nullptr ||
                   std::strcmp(found->programVersion, ROCCALC_VERSION) != 0 ||
                   found->makeApplication == nullptr || found->render == nullptr) {
            module.error_ += candidate + ": a chart module of another version";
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

}  // namespace roccalc::cli
