#pragma once

// Every word a user reads, in each language of the catalogue (one .po file
// per language under text/catalogue/, Italian the source). Placeholders are
// named, "{count}", and filled by name.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/catalogue_ids.h"

namespace roccalc::text {

struct Language {
    std::uint8_t index = 0;
    friend bool operator==(Language, Language) = default;
};

// Italian: the texts the calculator has always shown, and the fallback.
inline constexpr Language kSourceLanguage{0};

std::vector<Language> languages();
std::string_view languageCode(Language language);
std::string_view languageName(Language language);
bool rightToLeft(Language language);

// "en", "en_US.UTF-8", "en-GB", "EN": the catalogue's language of that
// tag's first part; none for an unknown one.
std::optional<Language> languageOfTag(std::string_view tag);
// The English catalogue, for doors whose machine-facing words stay English.
Language english();

// The locale's choice as gettext reads it: LANGUAGE (a colon list) unless the
// locale is C or POSIX, then the first set of LC_ALL, LC_MESSAGES, LANG;
// the first tag with a catalogue, else the source language.
struct LocaleVariables {
    std::string_view language{};
    std::string_view lcAll{};
    std::string_view lcMessages{};
    std::string_view lang{};
};
Language languageOfLocale(const LocaleVariables& variables);
// The same from this process's environment.
Language languageOfEnvironment();
// A browser's navigator.languages, in order.
Language languageOfTags(const std::vector<std::string>& tags);

std::string_view say(TextId id, Language language);

struct Fill {
    std::string_view name;
    std::string value;
};
// The text with each {name} replaced by its fill.
std::string say(TextId id, Language language, std::initializer_list<Fill> fills);

// The id's key ("chart.view.roc"), and the id of a key, for doors that name
// texts by key (the page, Python).
std::string_view textKey(TextId id);
std::optional<TextId> textOfKey(std::string_view key);

}  // namespace roccalc::text
