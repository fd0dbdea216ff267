#pragma once

#include <string>
#include <string_view>

#include "text/catalogue.h"

namespace roccalc::cli {

// --lang, as every command has it: the language of the charts' words and
// of what is said of a refusal. Usage errors and the help stay English.
inline constexpr std::string_view kLanguageHelp =
    "The language of the charts and of refusals: it or\nen (default: the locale's, else it).";
inline constexpr std::string_view kLanguageManual =
    "The language of the charts' texts, of the human answer lines and of what\n"
    "standard error says of a refused input: it (Italian) or en (English).\n"
    "Without it, the locale's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) where there\n"
    "is a catalogue for it, else Italian; C and POSIX give Italian.\n"
    "Usage errors, the help and this page are in English.";
inline constexpr std::string_view kLanguageCodes = "it en";

std::string languageRefusal(std::string_view given);

}  // namespace roccalc::cli
