/*
 * Builds the refusal for an unknown --lang, listing every catalogue language code joined by "or".
 */
#include "cli/language_option.h"

#include "text/quoted.h"

namespace roccalc::cli {

std::string languageRefusal(std::string_view given) {
    std::string codes;
    for (const text::Language language : text::languages()) {
        codes += (codes.empty() ? "" : " or ") + std::string(text::languageCode(language));
    }
    return "--lang " + quoted(given) + ": give " + codes;
}

}  // namespace roccalc::cli
