/*
 * Answers questions about the compiled catalogue tables: which languages exist, what their codes
 * and names are, which language a locale, a tag list or the environment asks for, and what text an
 * id has in a language, with named placeholders filled in. A Language is a plain index into
 * kLanguageRows and kTexts, and a TextId indexes kTextKeys and each row of kTexts. Every lookup is
 * therefore one array access with no bounds check, so a Language must come from languages() or
 * from a lookup here. Tags match row codes after ASCII lowercasing, and anything left unmatched
 * falls back to kSourceLanguage.
 */
#include "text/catalogue.h"

#include <algorithm>
#include <cstdlib>

#include "text/catalogue_table.h"

namespace roccalc::text {
namespace {

// Only A to Z change, so "EN" matches "en", while bytes outside ASCII pass through untouched.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return out;
}

// An unset variable reads as empty, so the locale logic treats it the same as one set to "".
std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::vector<Language> languages() {
    std::vector<Language> all;
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        all.push_back(Language{static_cast<std::uint8_t>(i)});
    }
    return all;
}

std::string_view languageCode(Language language) {
    return kLanguageRows[language.index].code;
}

std::string_view languageName(Language language) {
    return kLanguageRows[language.index].name;
}

bool rightToLeft(Language language) {
    return kLanguageRows[language.index].rightToLeft;
}

std::optional<Language> languageOfTag(std::string_view tag) {
    // "en_US.UTF-8@euro" and "en-US" both name "en".
    const std::string code = lowerAscii(tag.substr(0, tag.find_first_of("_-.@")));
    // An empty code, as from "" or "_US", matches no language because of the empty check.
    for (Language language : languages()) {
        if (!code.empty() && languageCode(language) == code) {
            return language;
        }
    }
    return std::nullopt;
}

Language english() {
    return languageOfTag("en").value_or(kSourceLanguage);
}

Language languageOfLocale(const LocaleVariables& variables) {
    // The locale is the first non-empty of LC_ALL, LC_MESSAGES and LANG, in that order.
    std::string_view locale = variables.lcAll;
    for (std::string_view next : {variables.lcMessages, variables.lang}) {
        if (locale.empty()) {
            locale = next;
        }
    }
    // "C.UTF-8" has the base "C", so the source language wins and LANGUAGE is ignored entirely.
    const std::string_view base = locale.substr(0, locale.find('.'));
    if (locale.empty() || base == "C" || base == "POSIX") {
        return kSourceLanguage;
    }
    std::string_view list = variables.language;
    // Each colon-separated entry is tried in turn, so "xx:de:en" gives German if it is catalogued;
    // an empty entry, as in "::en", simply matches nothing.
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (auto found = languageOfTag(list.substr(0, colon))) {
            return *found;
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    // With no LANGUAGE match, the chosen variable's own tag decides, so "de_DE.UTF-8" is read as
    // "de".
    return languageOfTag(locale).value_or(kSourceLanguage);
}

Language languageOfEnvironment() {
    return languageOfLocale(
        {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")});
}

Language languageOfTags(const std::vector<std::string>& tags) {
    for (const std::string& tag : tags) {
        if (auto found = languageOfTag(tag)) {
            return *found;
        }
    }
    return kSourceLanguage;
}

std::string_view say(TextId id, Language language) {
    return kTexts[language.index][static_cast<std::size_t>(id)];
}

std::string say(TextId id, Language language, std::initializer_list<Fill> fills) {
    // The catalogue's check lets braces stand only around a placeholder.
    const std::string_view pattern = say(id, language);
    // Each '{' is paired with the next '}' after it, and the text between them is the name. A name
    // with no fill stays as "{name}", so "{count} righe" with count "3" gives "3 righe".
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t open = pattern.find('{', at);
        const std::size_t close = pattern.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            break;
        }
        out += pattern.substr(at, open - at);
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const auto fill =
            std::find_if(fills.begin(), fills.end(), [&](const Fill& f) { return f.name == name; });
        out += fill != fills.end() ? std::string_view(fill->value)
                                   : pattern.substr(open, close - open + 1);
        at = close + 1;
    }
    // After the last pair, the rest of the pattern is copied unchanged.
    out += pattern.substr(std::min(at, pattern.size()));
    return out;
}

std::string_view textKey(TextId id) {
    return kTextKeys[static_cast<std::size_t>(id)];
}

std::optional<TextId> textOfKey(std::string_view key) {
    // A linear search over every key; a key's position is its TextId, the reverse of textKey.
    const auto found = std::find(kTextKeys.begin(), kTextKeys.end(), key);
    if (found == kTextKeys.end()) {
        return std::nullopt;
    }
    return static_cast<TextId>(found - kTextKeys.begin());
}

}  // namespace roccalc::text
