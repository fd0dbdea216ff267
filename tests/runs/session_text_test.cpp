// What a session says of itself to any door: the refusal texts, the caption
// lines and the JSON object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detection/memory_form1.h"
#include "runs/refusals.h"
#include "runs/session_view.h"

namespace roccalc::runs {
namespace {

// A session as the flags run it, with what the command line prints of it.
class SessionTextTest : public testing::Test {
  protected:
    // Writes the given boxes into the fixture's texts, which keep what earlier calls set, then
    // runs the session. It collects what explainCalculation says of each calculation, naming boxes
    // by their flags as "--" plus the field key. An empty result means nothing was refused.
    std::vector<std::string> run(std::initializer_list<std::pair<TextBox, const char*>> boxes) {
        for (const auto& [box, text] : boxes) {
            texts[box] = std::string(text);
        }
        std::vector<std::string> refusals;
        runSession(texts, form, calculator, [&](Calculation calculation) {
            for (const std::string& line : explainCalculation(
                     calculation, texts, calculator,
                     [](TextBox box) { return "--" + std::string(field(box).key); },
                     roccalc::text::english())) {
                refusals.push_back(line);
            }
        });
        return refusals;
    }

    // form is declared before calculator, which is built over it; members initialise in
    // declaration order.
    SessionTexts texts;
    MemoryForm1 form;
    Calculator calculator{form};
};

// A p(FA) of 60 is refused, so the later p(D) run uses the stored q of 0 and is explained as
// running on it.
TEST_F(SessionTextTest, RefusalsSayWhatTheWindowDid) {
    EXPECT_EQ(run({{TextBox::FalseAlarmSet, "60"}, {TextBox::DetectionSet, "90"}}),
              (std::vector<std::string>{
                  "--pfa \"60\" is above 49.5 %: refused, the box is emptied; the stored q 0 and "
                  "p(FA) 0 % are shown",
                  "--pd \"90\": section 1 was refused, so this runs at the stored q 0"}));
}

// Each refused section gives its own line, in the order the sections ran.
TEST_F(SessionTextTest, RefusalsOfTheOtherSections) {
    EXPECT_EQ(run({{TextBox::FalseAlarmSet, "1"},
                   {TextBox::DetectionSet, "0.5"},
                   {TextBox::SetIndex, "41"},
                   {TextBox::Bandwidth, "0"},
                   {TextBox::RcTime, "1"}}),
              (std::vector<std::string>{
                  "--pd \"0.5\" is below the p(FA) reached, 0.987519 %: refused, the box is "
                  "emptied (give a p(D) above it)",
                  "--d \"41\" is outside 0 to 40: refused",
                  "--band \"0\", --rc \"1\" give no S/N: a bandwidth or RC time of 0, or a "
                  "quotient with no finite root"}));
}

// Nothing is refused, so the run returns no lines and the caption lines show the computed figures.
TEST_F(SessionTextTest, CaptionLinesAndExactValues) {
    EXPECT_TRUE(run({{TextBox::FalseAlarmSet, "1"},
                     {TextBox::DetectionSet, "90"},
                     {TextBox::Bandwidth, "1"},
                     {TextBox::RcTime, "1"}})
                    .empty());
    EXPECT_EQ(captionLines(texts, form),
              (std::vector<std::string>{"p(FA) = .9875", "q = 2.33", "p(D) =    90.01",
                                        "d = 13.0312", "S/N dB = 4.1"}));
    const ExactValues exact = exactValues(form, calculator);
    // Passing the exact values and "," adds each exact figure after the shown one, written with a
    // comma as the decimal mark.
    const std::vector<std::string> lines = captionLines(texts, form, &exact, ",");
    EXPECT_EQ(lines.front(), "p(FA) = .9875   exact 0,990308");
    EXPECT_EQ(lines[1], "q = 2.33   exact 2,32635");
}

// The expected text lists keys in sorted order, writes null for exact values not yet computed, and
// gives doubles every digit, so any change in shape or rounding fails.
TEST_F(SessionTextTest, JsonHasOneFixedShape) {
    run({{TextBox::FalseAlarmSet, "1"}, {TextBox::SetIndex, "4"}});
    EXPECT_EQ(sessionJson(form, calculator),
              "{\"Command1\":65280,\"Command2\":65280,\"Command4\":65280,\"Label11\":\"2.33\","
              "\"Label14\":\"\",\"Label16\":\"\",\"Label19\":\".9875\",\"Label20\":\"\","
              "\"Label27\":\"   37.07\",\"Text1\":\"1\",\"Text2\":\"\",\"Text3\":\"\","
              "\"Text4\":\"\",\"Text5\":\"4\",\"exact\":{\"d\":null,\"pd\":null,"
              "\"pdSetD\":37.20805854354945,\"pfa\":0.990307555916441,\"q\":2.3263478740408408,"
              "\"snrDb\":null},\"state\":{\"d\":0,\"dSet\":4,\"lastY\":0.7413383449076177,"
              "\"pdCalc\":37.066917245380886,\"pfaCalc\":0.9875194915080043,"
              "\"q\":2.3299999999999943}}");
}

}  // namespace
}  // namespace roccalc::runs
