#include "text/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace roccalc::text {
namespace {

// Which language a locale gives, as gettext reads the variables: C, POSIX
// and unset are the source language, LANGUAGE counts only beside a real
// locale, and a language without a catalogue falls through.
TEST(CatalogueTest, ChoosesTheLocalesLanguage) {
    struct Case {
        LocaleVariables variables;
        std::string_view code;
    };
    const Case cases[] = {
        {{}, "it"},
        {{.lang = "C"}, "it"},
        {{.lang = "C.UTF-8"}, "it"},
        {{.lang = "POSIX"}, "it"},
        {{.lang = "it_IT.UTF-8"}, "it"},
        {{.lang = "en_US.UTF-8"}, "en"},
        {{.lang = "en_GB"}, "en"},
        {{.lang = "de_DE.UTF-8"}, "it"},
        {{.lcMessages = "en_US.UTF-8", .lang = "it_IT.UTF-8"}, "en"},
        {{.lcAll = "it_IT.UTF-8", .lcMessages = "en_US.UTF-8"}, "it"},
        {{.lcAll = "C", .lang = "en_US.UTF-8"}, "it"},
        {{.language = "de:en", .lang = "it_IT.UTF-8"}, "en"},
        {{.language = "en", .lang = "C"}, "it"},
        {{.language = "fr", .lang = "en_US.UTF-8"}, "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(languageCode(languageOfLocale(c.variables)), c.code)
            << c.variables.language << '|' << c.variables.lcAll << '|' << c.variables.lcMessages
            << '|' << c.variables.lang;
    }
    EXPECT_EQ(languageCode(languageOfTags({"de-DE", "en-US", "it"})), "en");
    EXPECT_EQ(languageCode(languageOfTags({"fr"})), "it");
    EXPECT_FALSE(languageOfTag(""));
    EXPECT_EQ(languageOfTag("EN"), english());
}

TEST(CatalogueTest, FillsNamedPlaceholdersInEachLanguage) {
    EXPECT_EQ(say(TextId::CurvesAndMore, kSourceLanguage, {{"list", "1, 2"}, {"count", "7"}}),
              "1, 2 e altri 7");
    EXPECT_EQ(say(TextId::CurvesAndMore, english(), {{"count", "7"}, {"list", "1, 2"}}),
              "1, 2 and 7 more");
    // A fill that is not given leaves its placeholder to be seen, not a gap.
    EXPECT_EQ(say(TextId::CurvesAndMore, english(), {{"list", "1"}}), "1 and {count} more");
    // A value that looks like a placeholder is not filled again.
    EXPECT_EQ(say(TextId::CurvesRejected, english(), {{"list", "{list}"}}), "not valid: {list}");
}

// Every id has words in every language, and keys and ids map both ways.
TEST(CatalogueTest, EveryIdHasWordsInEveryLanguage) {
    std::set<std::string_view> codes;
    for (const Language language : languages()) {
        EXPECT_TRUE(codes.insert(languageCode(language)).second);
        EXPECT_FALSE(languageName(language).empty());
        for (std::size_t i = 0; i < kTextCount; ++i) {
            const auto id = static_cast<TextId>(i);
            EXPECT_FALSE(say(id, language).empty()) << textKey(id);
            EXPECT_EQ(textOfKey(textKey(id)), id);
        }
    }
    EXPECT_EQ(languages().front(), kSourceLanguage);
    EXPECT_EQ(languageCode(kSourceLanguage), "it");
    EXPECT_FALSE(textOfKey("no.such.id"));
}

}  // namespace
}  // namespace roccalc::text
