/*
 * Finds the separate chart module, then hands it chart data or a report to paint and collects the
 * painted bytes in a string the caller owns. load() tries a short list of paths and keeps the
 * first module that opens; if none opens, it keeps every failure's reason. render, renderReport
 * and makeApplication call through module_, so they need loaded() to be true. A nonzero return
 * from the module, with the text in its reason buffer, becomes false and a message.
 */
#include "cli/plot_module.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "chart/plot_abi_data.h"
#include "chart/plot_loader.h"
#include "files/output_file.h"

namespace roccalc::cli {
namespace {

// Takes the text by value so it can lowercase its ASCII letters in place; "Chart.PNG" then matches
// ".png".
bool endsWith(std::string text, const char* ending) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.ends_with(ending);
}

// The sink the module writes through. `context` is the caller's std::string, and each chunk is
// appended to it. It returns 1 on every call.
int appendBytes(void* context, const char* bytes, std::size_t size) {
    static_cast<std::string*>(context)->append(bytes, size);
    return 1;
}

}  // namespace

// The ending is checked before the stream test, so a device path that ends in .png still gets PNG.
// The empty check keeps "" away from namesStream.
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
    // readlink does not null-terminate. The string below is built from `length`, so the spare byte
    // is not relied on.
    std::array<char, 4096> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length > 0) {
        std::string folder(path.data(), static_cast<std::size_t>(length));
        // Drops the program's file name and keeps its folder. The module macros are string
        // literals joined to "/" at compile time.
        folder.erase(folder.rfind('/'));
        candidates = {folder + "/" ROCCALC_PLOT_MODULE,
                      folder + "/../" ROCCALC_PLOT_MODULE_INSTALLED};
    } else {
        // Without the program's own path, the two compiled-in folders are tried. When they are the
        // same path, it is listed only once.
        candidates = {ROCCALC_PLOT_MODULE_INSTALLED_FULL};
        if (candidates.front() != ROCCALC_PLOT_MODULE_PACKAGED) {
            candidates.emplace_back(ROCCALC_PLOT_MODULE_PACKAGED);
        }
    }
    for (const std::string& candidate : candidates) {
        std::string problem;
        if (const RoccalcPlotModule* found = chart::openPlotModule(candidate, problem)) {
            module.module_ = found;
            module.error_.clear();
            return module;
        }
        // Reasons are joined with "; ", one for each place tried. A later success clears them.
        module.error_ += (module.error_.empty() ? "" : "; ") + problem;
    }
    return module;
}

QCoreApplication* PlotModule::makeApplication(int& argc, char** argv) const {
    return static_cast<QCoreApplication*>(module_->makeApplication(&argc, argv));
}

bool PlotModule::render(const chart::ChartData& chart, RoccalcPlotFormat format, int width,
                        int height, std::string& bytes, std::string& error) const {
    // `view` gives the module a flat form of `chart`, and it must live until render returns.
    const chart::PlotAbiChart view(chart);
    // Zero-filled, so an empty string is read back if the module writes no reason.
    std::array<char, 512> reason{};
    // Bytes are appended to `bytes`, not written over it, so the caller should pass an empty
    // string.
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
    // Each part points into `document`'s strings, so `document` must outlive the call. A chart
    // part is marked by a null html pointer and carries its SVG bytes.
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
