#include "design/design_query.h"
#include "design/design_text.h"
#include "numerics/point_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace roccalc::design;

DesignRequest asking(double pfa, std::optional<double> pd, std::optional<double> snrDb,
                     double pulses, Model model = Model::Swerling1) {
    DesignRequest request;
    request.falseAlarmPercent = pfa;
    request.detectionPercent = pd;
    request.snrDb = snrDb;
    request.pulses = pulses;
    request.model = model;
    return request;
}

// Each bound of the domain refused with a sentence that names it; the
// values just inside answered.
TEST(DesignQueryTest, RefusesOutsideTheDomainNamingTheBound) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        DesignRequest request;
        std::optional<DesignInput> refused;  // none: answered
        const char* named;
    };
    const Case cases[] = {
        {asking(1e-12, 90, {}, 10), {}, ""},
        {asking(0.9e-12, 90, {}, 10), DesignInput::FalseAlarm, "from 1e-12 % to 50 %"},
        {asking(50, 90, {}, 10), {}, ""},
        {asking(50.001, 90, {}, 10), DesignInput::FalseAlarm, "from 1e-12 % to 50 %"},
        {asking(nan, 90, {}, 10), DesignInput::FalseAlarm, "p(FA)"},
        {asking(1, 1, {}, 10), DesignInput::Detection, "above p(FA) (1 %)"},
        {asking(1, 100 - 1e-7, {}, 10), {}, ""},
        {asking(1, 100, {}, 10), DesignInput::Detection, "at most 99.9999999 %"},
        {asking(1, inf, {}, 10), DesignInput::Detection, "at most"},
        {asking(1, 90, {}, 0), DesignInput::Pulses, "from 1 to 10000, a whole number"},
        {asking(1, 90, {}, 10000), {}, ""},
        {asking(1, 90, {}, 10001), DesignInput::Pulses, "from 1 to 10000"},
        {asking(1, 90, {}, 2.5), DesignInput::Pulses, "a whole number"},
        {asking(1, {}, -40, 10), {}, ""},
        {asking(1, {}, -40.01, 10), DesignInput::SignalToNoise, "from -40 dB to 60 dB"},
        {asking(1, {}, 60.01, 10), DesignInput::SignalToNoise, "from -40 dB to 60 dB"},
        {asking(1, {}, nan, 10), DesignInput::SignalToNoise, "S/N per pulse"},
        {asking(1, {}, {}, 10), DesignInput::SignalToNoise, "S/N per pulse"},
    };
    for (const Case& c : cases) {
        const DesignResult result = answerDesign(c.request);
        if (!c.refused) {
            EXPECT_TRUE(std::holds_alternative<DesignAnswer>(result))
                << c.request.falseAlarmPercent;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<DesignRefusal>(result)) << c.named;
        const DesignRefusal& refusal = std::get<DesignRefusal>(result);
        const std::string english = refusalWords(refusal, roccalc::text::english());
        EXPECT_EQ(refusal.input, *c.refused) << english;
        EXPECT_NE(english.find(c.named), std::string::npos) << english;
        EXPECT_FALSE(refusalWords(refusal, roccalc::text::kSourceLanguage).empty());
    }
}

// An answer is whole and finite: the S/N, T, the estimates, the gain and
// the loss; where the S/N needed leaves the range, it says which side.
TEST(DesignQueryTest, AnswersWithEstimatesGainAndLoss) {
    const DesignAnswer answer = std::get<DesignAnswer>(answerDesign(asking(1e-4, 90, {}, 10)));
    ASSERT_TRUE(answer.snrDb);
    EXPECT_NEAR(*answer.snrDb, 13.4996, 0.5e-4);
    EXPECT_DOUBLE_EQ(answer.falseAlarm, 1e-6);
    ASSERT_TRUE(answer.shnidman);
    EXPECT_NEAR(answer.shnidman->snrDb, *answer.snrDb, 0.5);
    EXPECT_TRUE(answer.shnidman->inRange);
    EXPECT_FALSE(answer.albersheim);  // a steady target's estimate
    ASSERT_TRUE(answer.integrationGainDb && answer.fluctuationLossDb);
    EXPECT_NEAR(*answer.integrationGainDb, 21.1436 - 13.4996, 1e-4);
    EXPECT_NEAR(*answer.fluctuationLossDb, 13.4996 - 5.2675, 1e-4);
    EXPECT_GT(answer.threshold, 0);

    const DesignAnswer steady =
        std::get<DesignAnswer>(answerDesign(asking(1e-4, 90, {}, 10, Model::Swerling0)));
    ASSERT_TRUE(steady.albersheim);
    EXPECT_NEAR(steady.albersheim->snrDb, *steady.snrDb, 0.5);
    EXPECT_DOUBLE_EQ(*steady.fluctuationLossDb, 0);

    // The coherent model's gain is 10·log10 N exactly.
    const DesignAnswer coherent =
        std::get<DesignAnswer>(answerDesign(asking(1e-4, 90, {}, 100, Model::Coherent)));
    EXPECT_NEAR(*coherent.integrationGainDb, 20, 1e-9);

    // Outside −40 … 60 dB: no number, the side said.
    const DesignAnswer high =
        std::get<DesignAnswer>(answerDesign(asking(1e-12, 100 - 1e-7, {}, 1)));
    EXPECT_FALSE(high.snrDb);
    EXPECT_EQ(missingSnrWords(high, roccalc::text::english()),
              "the S/N per pulse needed lies above 60 dB");
    const DesignAnswer low =
        std::get<DesignAnswer>(answerDesign(asking(40, 41, {}, 10000, Model::Coherent)));
    EXPECT_FALSE(low.snrDb);
    EXPECT_EQ(missingSnrWords(low, roccalc::text::kSourceLanguage),
              "la S/N per impulso richiesta è sotto -40 dB");

    // From the S/N: p(D) in percent, the S/N kept.
    const DesignAnswer back =
        std::get<DesignAnswer>(answerDesign(asking(1e-4, {}, *answer.snrDb, 10)));
    EXPECT_NEAR(*back.detectionPercent, 90, 1e-7);
}

}  // namespace

namespace {

// What a design's box or cell reads: a point, a sign, an exponent;
// anything else is no number, a comma above all (neither a point nor a
// thousands separator).
TEST(DesignNumberTest, ReadsPointAndNothingElse) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1e-4", 1e-4},      {" 90 ", 90.0},  {"-3.5", -3.5}, {"+2.", 2.0},
        {"-3,5", {}},        {"1,000", {}},   {"1,", {}},     {",5", {}},
        {".5", 0.5},         {"1E+2", 100.0}, {"", {}},       {"-", {}},
        {"1e", {}},          {"1.2.3", {}},   {"1,5,0", {}},  {"0x10", {}},
        {"nan", {}},         {"inf", {}},     {"1 2", {}},    {"1e-400", 0.0},
        {"1e400", HUGE_VAL},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(roccalc::numerics::readPointNumber(text), expected) << '"' << text << '"';
    }
}

}  // namespace

namespace {

// A model as any door may be given it: its name, a title or a spelling in
// any case, or its number as a whole number however written; nothing else.
TEST(ModelReaderTest, TakesEverySpellingOfAModelAndNothingElse) {
    const std::pair<const char*, std::optional<Model>> cases[] = {
        {"coherent", Model::Coherent},
        {" Coherent ", Model::Coherent},
        {"COERENTE", Model::Coherent},
        {"0", Model::Swerling0},
        {"steady", Model::Swerling0},
        {"1", Model::Swerling1},
        {" 1", Model::Swerling1},
        {"1.0", Model::Swerling1},
        {"1e0", Model::Swerling1},
        {"swerling i", Model::Swerling1},
        {"Swerling2", Model::Swerling2},
        {"Swerling III", Model::Swerling3},
        {"4.", Model::Swerling4},
        {"-0", Model::Swerling0},
        {"5", {}},
        {"-1", {}},
        {"1.5", {}},
        {"1,0", {}},
        {"", {}},
        {"swerling", {}},
        {"1e18", {}},
        {"nan", {}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(readModel(text), expected) << '"' << text << '"';
    }
    // Every row's own words read back as that row: no two rows share one.
    for (const ModelRow& row : kModelRows) {
        EXPECT_EQ(readModel(row.name), row.model) << row.name;
        for (const roccalc::text::Language language : roccalc::text::languages()) {
            EXPECT_EQ(readModel(modelTitle(row.model, language)), row.model)
                << modelTitle(row.model, language);
        }
    }
}

}  // namespace
