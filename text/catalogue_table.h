#pragma once

// The compiled catalogue, as make_catalogue.py writes it; read it through
// text/catalogue.h.

#include <array>
#include <string_view>

#include "text/catalogue_ids.h"

namespace roccalc::text {

struct LanguageRow {
    std::string_view code;  // "it", "en": the catalogue file's Language:
    std::string_view name;  // in its own words, for a chooser
    bool rightToLeft;
};

extern const std::array<LanguageRow, kLanguageCount> kLanguageRows;
extern const std::array<std::string_view, kTextCount> kTextKeys;
extern const std::array<std::array<std::string_view, kTextCount>, kLanguageCount> kTexts;

}  // namespace roccalc::text
