#include "layout/window_texts.h"

#include <algorithm>

namespace roccalc::layout {

std::string curvesLeftOut(const std::vector<std::string>& rejected,
                          const std::vector<std::string>& repeated,
                          const std::vector<std::string>& beyond, std::size_t mostCurves,
                          std::size_t named) {
    std::string said;
    auto list = [&](std::string title, const std::vector<std::string>& entries) {
        if (entries.empty()) {
            return;
        }
        said += (said.empty() ? "" : "; ") + title;
        const std::size_t shown = std::min(entries.size(), named);
        for (std::size_t i = 0; i < shown; ++i) {
            said += (i == 0 ? "" : ", ") + entries[i];
        }
        if (entries.size() > shown) {
            said += " e altri " + std::to_string(entries.size() - shown);
        }
    };
    list("non validi: ", rejected);
    list("ripetuti: ", repeated);
    list("oltre " + std::to_string(mostCurves) + ": ", beyond);
    return said;
}

}  // namespace roccalc::layout
