/*
 * Builds the note beside the curve box saying which entries were left out. It gives one clause per
 * non-empty list, in the order rejected, repeated, beyond the limit, joined by "; ".
 */
#include "layout/window_texts.h"

#include <algorithm>

namespace roccalc::layout {

std::string curvesLeftOut(const std::vector<std::string>& rejected,
                          const std::vector<std::string>& repeated,
                          const std::vector<std::string>& beyond, std::size_t mostCurves,
                          std::size_t named, text::Language language) {
    std::string said;
    auto list = [&](TextId title, const std::vector<std::string>& entries) {
        if (entries.empty()) {
            return;
        }
        std::string names;
        // At most `named` entries are listed: five entries with named 2 give "a, b" wrapped by
        // CurvesAndMore with count 3.
        const std::size_t shown = std::min(entries.size(), named);
        for (std::size_t i = 0; i < shown; ++i) {
            names += (i == 0 ? "" : ", ") + entries[i];
        }
        if (entries.size() > shown) {
            names = text::say(TextId::CurvesAndMore, language,
                              {{"list", names}, {"count", std::to_string(entries.size() - shown)}});
        }
        // The limit `mostCurves` is passed to every title along with the list.
        said += (said.empty() ? "" : "; ") +
                text::say(title, language, {{"list", names}, {"most", std::to_string(mostCurves)}});
    };
    list(TextId::CurvesRejected, rejected);
    list(TextId::CurvesRepeated, repeated);
    list(TextId::CurvesBeyond, beyond);
    return said;
}

}  // namespace roccalc::layout
