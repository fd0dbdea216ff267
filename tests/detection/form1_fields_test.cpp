/*
 * Tests the tables that tie the window's text boxes and buttons to their names, keys and
 * calculations, and the session driver built on them. The table test puts text-box and command
 * names into one set, so a name must be unique across both kinds, and checks that each lookup maps
 * back to its own row. The session tests fill a MemoryForm1, run runSession or press, then read
 * back captions and button colours.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "detection/form1_fields.h"
#include "detection/memory_form1.h"
#include "detection/session.h"

namespace roccalc {
namespace {

TEST(Form1FieldsTest, NamesAndKeysAreUniqueAndLookUpBack) {
    std::set<std::string_view> names;
    std::set<std::string_view> keys;
    for (const TextBoxField& row : kTextBoxFields) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        EXPECT_EQ(textBoxNamed(row.name), row.box);
        EXPECT_EQ(textBoxWithKey(row.key), row.box);
    }
    for (const CommandField& row : kCommandFields) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(commandNamed(row.name), row.command);
        EXPECT_EQ(commandOf(row.calculation), row.command);
    }
    // Lookups match names exactly: an unknown box, a trailing space or a different case each give
    // nullopt.
    EXPECT_EQ(textBoxNamed("Text6"), std::nullopt);
    EXPECT_EQ(textBoxNamed("Text1 "), std::nullopt);
    EXPECT_EQ(commandNamed("command1"), std::nullopt);
}

TEST(Form1FieldsTest, BoxesInWindowOrderFollowTheSections) {
    EXPECT_EQ(kTextBoxesInWindowOrder,
              (std::array{TextBox::FalseAlarmSet, TextBox::DetectionSet, TextBox::SetIndex,
                          TextBox::Bandwidth, TextBox::RcTime}));
}

// A calculation runs only with all its boxes: section 3 needs both B and RC.
TEST(SessionTest, RunsOnlyCalculationsWithAllTheirTexts) {
    SessionTexts texts;
    texts[TextBox::Bandwidth] = std::string("1");  // a char* here trips GCC 12's -Wrestrict
    EXPECT_FALSE(texts.runs(Calculation::Section3));
    texts[TextBox::RcTime] = std::string("1");
    EXPECT_TRUE(texts.runs(Calculation::Section3));
    // Section 1 needs FalseAlarmSet, which was never set here.
    EXPECT_FALSE(texts.runs(Calculation::Section1));

    MemoryForm1 form;
    Calculator calculator(form);
    runSession(texts, form, calculator);
    EXPECT_EQ(form.caption(ResultLabel::SignalToNoise), "-50.");  // d still 0
    // No threshold caption, since section 1 never ran in this session.
    EXPECT_EQ(form.caption(ResultLabel::Threshold), "");
}

// The driver gives the long calculations their tick, so each press ends
// with its button green again and its result shown.
TEST(SessionTest, PressRunsTheClickAndItsTick) {
    MemoryForm1 form;
    Calculator calculator(form);
    form.setText(TextBox::FalseAlarmSet, "1");
    // The threshold is pressed first because the index search below works from the q it leaves in
    // the calculator.
    press(calculator, Command::ComputeThreshold);
    form.setText(TextBox::DetectionSet, "90");
    press(calculator, Command::SearchIndex);
    EXPECT_EQ(form.backColor(FlagButton::SearchIndex), kGreen);
    EXPECT_EQ(form.caption(ResultLabel::DetectionIndex), "13.0312");
    form.setText(TextBox::SetIndex, "13.0312");
    press(calculator, Command::ComputeSetIndex);
    EXPECT_EQ(form.backColor(FlagButton::ComputeSetIndex), kGreen);
    // Setting the shown index back gives a p(D) a little under the 90 that the search was asked
    // for.
    EXPECT_EQ(form.caption(ResultLabel::DetectionForSetIndex), "   89.97");
}

}  // namespace
}  // namespace roccalc
