/*
 * Tests for the radar and sonar range queries. Each test builds a question from one of two fixed
 * starting points, xBand or passiveSonar, changes a few fields, and reads the RadarResult or
 * SonarResult variant, which holds either an answer or a RangeRefusal. A refusal is turned into
 * English with refusalWords and compared word for word. An answer is checked by asking twice:
 * first for the detection range, then again at exactly that range, where p(D) must equal the asked
 * p(D). The design-driven cases also compare the required S/N with what chain::answerChain gives
 * for the same design.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "chain/chain_query.h"
#include "range/range_curve.h"
#include "range/range_query.h"

namespace roccalc::range {
namespace {

// A radar question whose S/N is typed as 6 dB, so no design is consulted; tests that want the
// design engine reset snrDb and set design instead.
RadarQuestion xBand() {
    RadarQuestion question;
    RadarSystem& radar = question.radar;
    radar.frequencyHz = 10e9;
    radar.peakPowerW = 1e6;
    radar.pulseWidthS = 10e-6;
    radar.txGainDb = 20;
    radar.rxGainDb = 20;
    radar.rcsM2 = 1;
    radar.noiseTemperatureK = 290;
    question.snrDb = 6;
    return question;
}

// A passive sonar with a typed DT of 10 dB; with these levels the figure of merit checked later
// fits SL − NL + DI − DT = 200 − 75 + 25 − 10 = 140 dB.
SonarQuestion passiveSonar() {
    SonarQuestion question;
    question.sonar.sourceLevelDb = 200;
    question.sonar.noiseLevelDb = 75;
    question.sonar.directivityDb = 25;
    question.absorption = AbsorptionModel::Typed;
    question.dtDb = 10;
    return question;
}

// Inputs outside their domain are refused, in words naming the input and
// its bounds; nothing is answered.
TEST(RangeQueryTest, RefusesInWordsWhatLiesOutsideTheDomain) {
    // Each case sets exactly one of radar or sonar: a non-null radar picks the radar path,
    // otherwise sonar is called, so a case must never leave both empty.
    struct Case {
        const char* name;
        std::function<void(RadarQuestion&)> radar;
        std::function<void(SonarQuestion&)> sonar;
        std::string words;
    };
    const Case cases[] = {
        {"no power", [](RadarQuestion& q) { q.radar.peakPowerW = 0; }, nullptr,
         "peak power must be from 1e-09 W to 1e+12 W"},
        {"a negative range", [](RadarQuestion& q) { q.atRangeM = -5; }, nullptr,
         "range must be from 1 m to 1000000000 m"},
        {"a NaN RCS", [](RadarQuestion& q) { q.radar.rcsM2 = NAN; }, nullptr,
         "radar cross-section \u03c3 must be from 1e-09 m\u00b2 to 1000000000 m\u00b2"},
        {"a system at 0 K",
         [](RadarQuestion& q) {
             // With the typed temperature removed, the system temperature comes from the noise
             // figure and antenna temperature; 0 dB and 0 K give 0 K, below the 0.001 K floor
             // named in the refusal.
             q.radar.noiseTemperatureK.reset();
             q.radar.noiseFigureDb = 0;
             q.radar.antennaTemperatureK = 0;
         },
         nullptr, "system temperature Ts must be from 0.001 K to 10000000 K"},
        {"p(D) below p(FA) for the design engine",
         [](RadarQuestion& q) {
             q.snrDb.reset();
             // As the refusal words show, this asks p(FA) 1 % and p(D) 0.5 %, a p(D) below p(FA).
             q.design = RequiredFromDesign{1, 0.5, 1, design::Model::Swerling1};
         },
         nullptr, "p(D) must be above p(FA) (1 %) and at most 99.9999999 %"},
        {"an S/N the engine cannot reach",
         [](RadarQuestion& q) {
             q.snrDb.reset();
             // A p(FA) of 1e-12 with p(D) at the top of its allowed range asks for more S/N per
             // pulse than the 60 dB limit named in the refusal.
             q.design = RequiredFromDesign{1e-12, 99.9999999, 1, design::Model::Swerling1};
         },
         nullptr, "the S/N per pulse needed lies above 60 dB"},
        {"absorption below 0", nullptr, [](SonarQuestion& q) { q.typedAbsorptionDbPerKm = -0.1; },
         "absorption \u03b1 must be from 0 dB/km to 10000 dB/km"},
        {"a transition range beyond the range", nullptr,
         [](SonarQuestion& q) {
             // Practical spreading with the transition range at 5000 m while the range asked is
             // 1000 m.
             q.sonar.path.spreading = Spreading::Practical;
             q.sonar.path.transitionRangeM = 5000;
             q.atRangeM = 1000;
         },
         "transition range r\u2080 must not lie beyond the range, 1000 m"},
        {"sea water too warm for the formula's domain", nullptr,
         [](SonarQuestion& q) {
             q.absorption = AbsorptionModel::FrancoisGarrison;
             q.sea.temperatureC = 60;
         },
         "water temperature must be from -5 \u00b0C to 40 \u00b0C"},
    };
    // Each case starts from a fresh copy of its base question, so no change leaks into the next
    // case.
    for (const Case& c : cases) {
        std::string said;
        if (c.radar) {
            RadarQuestion question = xBand();
            c.radar(question);
            const RadarResult result = answerRadar(question);
            // If the question is answered instead, said stays empty and the comparison fails,
            // showing the case's name.
            if (const auto* refusal = std::get_if<RangeRefusal>(&result)) {
                said = refusalWords(*refusal, text::english());
            }
        } else {
            SonarQuestion question = passiveSonar();
            c.sonar(question);
            const SonarResult result = answerSonar(question);
            if (const auto* refusal = std::get_if<RangeRefusal>(&result)) {
                said = refusalWords(*refusal, text::english());
            }
        }
        EXPECT_EQ(said, c.words) << c.name;
    }
}

// With the design engine's S/N, p(D) along the range is the design's own:
// the asked p(D) exactly at the detection range, more nearer, less beyond.
TEST(RangeQueryTest, DetectionAlongTheRangeMeetsTheDesignAtTheDetectionRange) {
    for (const design::Model model : design::kModels) {
        RadarQuestion question = xBand();
        question.snrDb.reset();
        // Asks p(FA) 1e-4, p(D) 90 % and 10 pulses with no range given, so the first answer holds
        // the detection range.
        question.design = RequiredFromDesign{1e-4, 90, 10, model};
        const auto first = std::get<RadarAnswer>(answerRadar(question));
        // Asking again at that range must give back the asked p(D) and a power for the range equal
        // to the 1e6 W peak power.
        question.atRangeM = first.rangeM;
        const auto answer = std::get<RadarAnswer>(answerRadar(question));
        ASSERT_TRUE(answer.detectionAtRangePercent);
        EXPECT_NEAR(*answer.detectionAtRangePercent, 90, 1e-6) << int(model);
        EXPECT_NEAR(*answer.powerForRangeW, 1e6, 1e-3);
        const std::vector<RangePoint> curve = radarCurve(answer, 500);
        ASSERT_EQ(curve.size(), 500U);
        for (std::size_t i = 1; i < curve.size(); ++i) {
            // p(D) may not rise from one curve point to the next by more than 1e-9 of rounding,
            // and the S/N must stay finite at every point.
            EXPECT_LE(*curve[i].detectionPercent, *curve[i - 1].detectionPercent + 1e-9);
            EXPECT_TRUE(std::isfinite(curve[i].snrDb));
        }
    }
}

// "From the design" is the design's whole chain: the required S/N is the
// chain's, to the bit, radar and sonar alike, and p(D) along the range
// (through the chain) meets the asked p(D) at the detection range.
TEST(RangeQueryTest, TheRequiredSnrFromTheDesignGoesThroughItsChain) {
    struct Case {
        const char* name;
        design::Model model;
        ChainStages chain;
    };
    // As the case names read, the fields after the CFAR give the 2-of-3 rule and then the scans;
    // the last case has no CFAR and 3 scans.
    const Case cases[] = {
        {"CA-CFAR 16 cells, 2 scans",
         design::Model::Swerling1,
         {chain::Cfar{chain::CfarKind::CellAveraging, 16, 0}, 1, 1, 2}},
        {"OS-CFAR, 2 of 3",
         design::Model::Swerling3,
         {chain::Cfar{chain::CfarKind::OrderedStatistic, 24, 18}, 2, 3, 1}},
        {"3 scans alone", design::Model::Swerling0, {std::nullopt, 1, 1, 3}},
    };
    for (const Case& c : cases) {
        RequiredFromDesign wanted{1e-4, 90, 10, c.model};
        wanted.chain = c.chain;
        // chainRequestOf takes no p(D), so the request's detection is set here, as the fraction
        // 0.9 where RequiredFromDesign takes 90 percent.
        chain::ChainRequest request = chainRequestOf({1e-4, 10, c.model, c.chain});
        request.detection = 0.9;
        const std::optional<double> chainSnr = chain::answerChain(request).snrDb;
        ASSERT_TRUE(chainSnr) << c.name;

        RadarQuestion radar = xBand();
        radar.snrDb.reset();
        radar.design = wanted;
        const auto first = std::get<RadarAnswer>(answerRadar(radar));
        // EXPECT_EQ, not EXPECT_NEAR: the range query must pass the chain's value through
        // unchanged, bit for bit.
        EXPECT_EQ(first.requiredSnrDb, *chainSnr) << c.name;
        radar.atRangeM = first.rangeM;
        const auto atRange = std::get<RadarAnswer>(answerRadar(radar));
        ASSERT_TRUE(atRange.detectionAtRangePercent) << c.name;
        EXPECT_NEAR(*atRange.detectionAtRangePercent, 90, 1e-6) << c.name;

        SonarQuestion sonar = passiveSonar();
        sonar.dtDb.reset();
        sonar.design = wanted;
        const auto heard = std::get<SonarAnswer>(answerSonar(sonar));
        // For sonar, the design's S/N becomes the detection threshold DT in place of the typed one
        // reset above.
        EXPECT_EQ(heard.sonar.detectionThresholdDb, *chainSnr) << c.name;
    }
    // The figure of the design tab: Swerling I, N 10, CA-CFAR 16, 2 scans.
    RadarQuestion radar = xBand();
    radar.snrDb.reset();
    radar.design = RequiredFromDesign{1e-4, 90, 10, design::Model::Swerling1};
    radar.design->chain = cases[0].chain;
    // Pins the first case's required S/N to 1e-9, so a change in the chain or design engine shows
    // up as a changed figure.
    EXPECT_NEAR(std::get<RadarAnswer>(answerRadar(radar)).requiredSnrDb, 8.303405723059717, 1e-9);
    // A CFAR sits after a square-law detector.
    radar.design->model = design::Model::Coherent;
    // The same chain with a coherent model is refused with the chain's own refusal text rather
    // than a range refusal.
    const RadarResult coherent = answerRadar(radar);
    ASSERT_TRUE(std::holds_alternative<RangeRefusal>(coherent));
    EXPECT_EQ(refusalWords(std::get<RangeRefusal>(coherent), text::english()),
              std::string(text::say(text::TextId::ChainCoherent, text::english())));
}

TEST(RangeQueryTest, SonarAnswersItsRangeFigureOfMeritAndLoss) {
    SonarQuestion question = passiveSonar();
    // At 1e7 m the S/N is exactly DT, 10 dB, and the excess 0, so 1e7 m is also the detection
    // range, and the loss there equals the 140 dB figure of merit.
    question.atRangeM = 1e7;
    const auto answer = std::get<SonarAnswer>(answerSonar(question));
    EXPECT_NEAR(*answer.snrAtRangeDb, 10, 1e-9);
    EXPECT_NEAR(*answer.excessAtRangeDb, 0, 1e-9);
    EXPECT_NEAR(answer.figureOfMeritDb, 140, 1e-9);
    ASSERT_TRUE(answer.detection.rangeM);
    EXPECT_NEAR(*answer.detection.rangeM, 1e7, 1e-3);
    EXPECT_NEAR(*answer.lossAtRangeDb, 140, 1e-9);
    EXPECT_FALSE(answer.detectionAtRangePercent);  // DT typed: no law, no p(D)

    // DT from the calculator's theory: p(D) at SE = 0 is near the p(D)
    // that gave DT (the theory's, not the calculator's grid).
    question.law = CalculatorLaw{1, 1};
    question.sonar.noiseLevelDb = 85;  // a range inside the search's reach
    question.dtDb = 4.06739;           // the exact S/N for p(FA) 1 %, p(D) 90 %, B·RC 1
    // Clearing the range makes the query answer the detection range first; the second query is
    // then made at that range.
    question.atRangeM.reset();
    const auto withLaw = std::get<SonarAnswer>(answerSonar(question));
    question.atRangeM = *withLaw.detection.rangeM;
    const auto there = std::get<SonarAnswer>(answerSonar(question));
    // The tolerance is 1e-3 rather than 1e-6 because DT is typed with only six significant digits.
    EXPECT_NEAR(*there.detectionAtRangePercent, 90, 1e-3);
}

}  // namespace
}  // namespace roccalc::range
