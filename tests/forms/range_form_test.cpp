#include "forms/range_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace roccalc::forms {
namespace {

// Ts and F say the system's noise two ways: the form answers with the one
// given and refuses both, whichever of them was pre-filled.
TEST(RangeFormTest, SystemTemperatureOrNoiseFigureNeverBoth) {
    struct Case {
        const char* noiseTemperature;
        const char* noiseFigure;
        const char* refusal;  // empty: answered
    };
    const Case cases[] = {
        {"290", "", ""},
        {"", "3", ""},
        {" ", "3", ""},
        {"290", "3",
         "system temperature Ts and noise figure F are both given: give one of the two, and "
         "leave the other blank"},
    };
    for (const Case& c : cases) {
        RadarForm form;
        form.noiseTemperature = c.noiseTemperature;
        form.noiseFigure = c.noiseFigure;
        const RangeFormAnswer shown = answerRadarForm(form, text::english());
        EXPECT_EQ(shown.refusal, c.refusal) << c.noiseTemperature << " / " << c.noiseFigure;
        EXPECT_EQ(shown.lines.empty(), *c.refusal != '\0');
    }
}

// "From the design" takes the design tab's whole chain: the required S/N
// is the chain's, the note names the chain, and the chain's refusals are
// the form's.
TEST(RangeFormTest, FromTheDesignTakesItsChain) {
    DesignForm design;  // p(FA) 1e-4 %, p(D) 90 %, N 10, Swerling I
    ChainForm chain;
    chain.cfar = ChainCfarChoice::CellAveraging;
    chain.scans = std::string("2");
    RadarForm form;
    form.requiredFrom = RequiredFrom::Design;
    form.design = requirementFromDesign(design, chain);
    const RangeFormAnswer shown = answerRadarForm(form, text::english());
    ASSERT_TRUE(shown.refusal.empty()) << shown.refusal;
    const auto required =
        std::find_if(shown.lines.begin(), shown.lines.end(), [](const range::RangeLine& line) {
            return line.output == range::RangeOutput::RequiredSnr;
        });
    ASSERT_NE(required, shown.lines.end());
    EXPECT_NEAR(std::stod(required->exact), 8.303405723059717, 1e-9);
    EXPECT_EQ(chainWords(form.design.chain, text::english()),
              "through the chain: CFAR CA (cell averaging), reference cells 16; scans 2");
    EXPECT_EQ(chainWords(ChainForm{}, text::english()), "");

    form.design.modelIndex = 0;  // coherent: no CFAR after it
    EXPECT_EQ(answerRadarForm(form, text::english()).refusal,
              std::string(text::say(text::TextId::ChainCoherent, text::english())));
    form.design.modelIndex = 2;
    form.design.chain.scans = std::string("0");  // a literal trips GCC 12's -Wrestrict
    EXPECT_NE(answerRadarForm(form, text::english()).refusal.find("scans"), std::string::npos);
}

}  // namespace
}  // namespace roccalc::forms
