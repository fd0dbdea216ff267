#include "forms/chain_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

namespace roccalc::forms {
namespace {

const design::AnswerLine* lineLabelled(const DesignFormAnswer& shown, std::string_view label) {
    const auto found = std::find_if(shown.lines.begin(), shown.lines.end(),
                                    [&](const auto& line) { return line.label == label; });
    return found == shown.lines.end() ? nullptr : &*found;
}

double exactOf(const DesignFormAnswer& shown, std::string_view label) {
    const design::AnswerLine* line = lineLabelled(shown, label);
    EXPECT_NE(line, nullptr) << label;
    return line == nullptr ? NAN : std::stod(line->exact);
}

constexpr std::string_view kIntegratedLoss =
    "binary integration loss against all N dwells' pulses integrated";
constexpr std::string_view kLooksLoss = "binary integration loss against N independent looks";

DesignForm oneScanDesign() {
    DesignForm form;
    form.falseAlarm = "1e-4";
    form.detection = "90";
    form.pulses = "1";
    form.modelIndex = 2;  // Swerling I
    return form;
}

TEST(ChainFormTest, OnlyAFilledBoxAsksForTheChain) {
    EXPECT_FALSE(chainAsked(ChainForm{}));
    // Cells or a rank without a CFAR ask nothing.
    EXPECT_FALSE(chainAsked(ChainForm{ChainCfarChoice::None, "16", "12", "", "", ""}));
    EXPECT_TRUE(chainAsked(ChainForm{ChainCfarChoice::SmallestOf, "", "", "", "", ""}));
    EXPECT_TRUE(chainAsked(ChainForm{ChainCfarChoice::None, "", "", "", "3", ""}));
    EXPECT_TRUE(chainAsked(ChainForm{ChainCfarChoice::None, "", "", "", "", "3"}));
}

// The worked figure: CA over 16 cells costs 2.0071 dB on Swerling I.
TEST(ChainFormTest, CellAveragingGivesTheWorkedSnrAndLoss) {
    ChainForm chain;
    chain.cfar = ChainCfarChoice::CellAveraging;
    chain.cells = "16";
    const DesignFormAnswer shown = answerChainForm(oneScanDesign(), chain, text::english());
    ASSERT_TRUE(shown.refusal.empty()) << shown.refusal;
    const design::AnswerLine* snr = lineLabelled(shown, "S/N per pulse");
    ASSERT_NE(snr, nullptr);
    EXPECT_NEAR(std::stod(snr->exact), 23.1507, 5e-5);
    EXPECT_NE(snr->shown.find("23.1507 dB"), std::string::npos) << snr->shown;
    EXPECT_NEAR(exactOf(shown, "CFAR loss"), 2.0071, 5e-5);
    EXPECT_EQ(lineLabelled(shown, "CFAR loss")->shown, "2.0071 dB");
    EXPECT_GT(exactOf(shown, "CFAR multiplier α"), 0);
    // Without M of N there is neither a per-dwell p(FA) nor a binary loss.
    EXPECT_EQ(lineLabelled(shown, kIntegratedLoss), nullptr);
    EXPECT_EQ(lineLabelled(shown, kLooksLoss), nullptr);
    // The chart draws the chain's answer on the chain's curve.
    ASSERT_TRUE(shown.chart.operatingPoint.has_value());
    EXPECT_EQ(shown.chart.operatingPoint->x, std::stod(snr->exact));
}

// 2 of 3 dwells: each dwell may miss more and false-alarm more, so the S/N
// per pulse falls; given the S/N instead, the overall p(D) rises.
TEST(ChainFormTest, TwoOfThreeChangesTheAnswerBothWays) {
    const DesignForm form = oneScanDesign();
    const DesignFormAnswer ideal = answerDesignForm(form, text::english());
    const double idealSnr = std::stod(lineLabelled(ideal, "S/N per pulse")->exact);
    const ChainForm chain{ChainCfarChoice::None, "", "", "2", "3", ""};
    const DesignFormAnswer shown = answerChainForm(form, chain, text::english());
    ASSERT_TRUE(shown.refusal.empty()) << shown.refusal;
    EXPECT_LT(exactOf(shown, "S/N per pulse"), idealSnr - 1);
    EXPECT_GT(exactOf(shown, "p(FA) per dwell"), 1e-4);
    EXPECT_GT(exactOf(shown, "p(D) per dwell"), 0);
    EXPECT_LT(exactOf(shown, "p(D) per dwell"), 90);
    // Against integrating every pulse of the 3 dwells, one Rayleigh draw
    // for all: the rule's dwells draw anew, so it gains. Against 3 looks
    // drawn anew as its dwells are, the rule costs.
    EXPECT_LT(exactOf(shown, kIntegratedLoss), 0);
    EXPECT_GT(exactOf(shown, kLooksLoss), 0);
    EXPECT_NE(lineLabelled(shown, "p(FA) per dwell")->shown.find(" %"), std::string::npos);

    DesignForm bySnr = form;
    bySnr.detection.clear();
    bySnr.signalToNoise = "20";
    const double alone = exactOf(answerDesignForm(bySnr, text::english()), "p(D)");
    const double withRule = exactOf(answerChainForm(bySnr, chain, text::english()), "overall p(D)");
    EXPECT_GT(withRule, alone);
    EXPECT_LT(withRule, 100);
}

// The chain's refusals, in words, with no lines and no chart answer.
TEST(ChainFormTest, RefusesInWords) {
    struct Case {
        const char* what;
        ChainCfarChoice cfar;
        std::string cells, rank, m, n, scans;
        int model;
        std::string_view words;
    };
    using C = ChainCfarChoice;
    const Case cases[] = {
        {"odd cells with GO", C::GreatestOf, "15", "", "", "", "", 2, "an even number"},
        {"odd cells with SO", C::SmallestOf, "7", "", "", "", "", 2, "an even number"},
        {"cells not whole", C::CellAveraging, "16.5", "", "", "", "", 2,
         "reference cells: a whole number from 1 to 1024"},
        {"rank above the cells", C::OrderedStatistic, "16", "17", "", "", "", 2,
         "rank (OS): a whole number from 1 to 16"},
        {"rank 0", C::OrderedStatistic, "16", "0", "", "", "", 2, "from 1 to 16"},
        {"M above N", C::None, "", "", "3", "2", "", 2, "M: a whole number from 1 to 2"},
        {"M without N", C::None, "", "", "2", "", "", 2, "give both M and N"},
        {"scans not a number", C::None, "", "", "", "", "x", 2, "scans: a whole number"},
        {"CFAR on the coherent model", C::CellAveraging, "", "", "", "", "", 0,
         "not the coherent one"},
        {"CFAR on every model", C::CellAveraging, "", "", "", "", "", 6, "one model at a time"},
    };
    for (const Case& c : cases) {
        const ChainForm chain{c.cfar, c.cells, c.rank, c.m, c.n, c.scans};
        DesignForm form = oneScanDesign();
        form.modelIndex = c.model;
        const DesignFormAnswer shown = answerChainForm(form, chain, text::english());
        EXPECT_NE(shown.refusal.find(c.words), std::string::npos)
            << c.what << ": " << shown.refusal;
        EXPECT_TRUE(shown.lines.empty()) << c.what;
        EXPECT_TRUE(shown.table.empty()) << c.what;
        EXPECT_TRUE(shown.chart.refused) << c.what;
    }
}

TEST(ChainFormTest, SaysItsRefusalsInTheLanguageAndTheDesignsFirst) {
    ChainForm chain;
    chain.cfar = ChainCfarChoice::GreatestOf;
    chain.cells = "15";
    const DesignFormAnswer italian = answerChainForm(oneScanDesign(), chain, text::kSourceLanguage);
    EXPECT_NE(italian.refusal.find("numero pari"), std::string::npos) << italian.refusal;
    // A design input out of its domain is refused as the design refuses it.
    DesignForm wrong = oneScanDesign();
    wrong.falseAlarm = "200";
    EXPECT_EQ(answerChainForm(wrong, chain, text::english()).refusal,
              answerDesignForm(wrong, text::english()).refusal);
}

}  // namespace
}  // namespace roccalc::forms
