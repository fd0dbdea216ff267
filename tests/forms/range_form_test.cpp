#include "forms/range_form.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace roccalc::forms
