/*
 * Checks the one-line notice the calculator gives after a section's button, which explains a
 * refused input, a search that ran out, or a stale S/N. Each check writes text into a
 * MemoryForm1's boxes, presses a command on a Calculator built over that form, and then asks for
 * the notice that follows the last calculation. Boxes must be filled before the press that reads
 * them, and later sections depend on earlier ones. A d search needs a threshold already computed,
 * and S/N staleness is judged against the d of the last search.
 */
#include "forms/calculator_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "detection/memory_form1.h"
#include "detection/session.h"

namespace roccalc::forms {
namespace {

// One box to fill and the text to type into it before the next press.
struct Step {
    TextBox box;
    const char* text;
};

// What the notice line says after a section's button, typed as a user
// would: a table of refusals, run-outs and plain runs.
TEST(CalculatorNoticeTest, SaysWhyThereIsNoResult) {
    // presses runs in order, each group of boxes written and then its command pressed; last names
    // the calculation whose notice is checked; an empty notice means a plain run says nothing.
    struct Case {
        const char* name;
        std::vector<std::pair<std::vector<Step>, Command>> presses;
        Calculation last;
        std::string notice;
    };
    const Case cases[] = {
        {"a plain run",
         {{{{TextBox::FalseAlarmSet, "1"}}, Command::ComputeThreshold}},
         Calculation::Section1,
         ""},
        {"p(FA) above its bound",
         {{{{TextBox::FalseAlarmSet, "60"}}, Command::ComputeThreshold}},
         Calculation::Section1,
         "p(FA) impostato oltre 49.5 %: rifiutato, la casella è svuotata; restano q 0 e p(FA) "
         "0 %"},
        {"p(FA) that reads as 0",
         {{{{TextBox::FalseAlarmSet, "x"}}, Command::ComputeThreshold}},
         Calculation::Section1,
         "p(FA) impostato si legge come 0: nessuna soglia cercata; restano q 0 e p(FA) 0 %"},
        {"a d search that runs out",
         {{{{TextBox::FalseAlarmSet, "1"}}, Command::ComputeThreshold},
          {{{TextBox::DetectionSet, "99.99"}}, Command::SearchIndex}},
         Calculation::IndexSearch,
         "p(D) impostato non superato fino a d = 30: la ricerca si ferma a d 30.0001, p(D) "
         "99.9458 %"},
        {"p(D) below the p(FA) reached",
         {{{{TextBox::FalseAlarmSet, "10"}}, Command::ComputeThreshold},
          {{{TextBox::DetectionSet, "5"}}, Command::SearchIndex}},
         Calculation::IndexSearch,
         "p(D) impostato sotto il p(FA) raggiunto, 9.85015 %: rifiutato, la casella è svuotata"},
        {"d outside its range",
         {{{{TextBox::SetIndex, "41"}}, Command::ComputeSetIndex}},
         Calculation::SetIndex,
         "(d) impostato fuori da 0 a 40: rifiutato"},
        {"a bandwidth of 0",
         {{{{TextBox::Bandwidth, "0"}, {TextBox::RcTime, "1"}}, Command::ComputeSignalToNoise}},
         Calculation::Section3,
         "banda Hz o RC Sec. pari a 0, o senza un valore finito: nessun S/N"},
    };
    // A fresh form and calculator for each case, so an earlier case's stored q and p(FA) cannot
    // show in a later notice.
    for (const Case& c : cases) {
        MemoryForm1 form;
        Calculator calculator(form);
        // Search cases press ComputeThreshold first, because the p(D) check compares against the
        // p(FA) that run reached, such as 9.85015 % for a set 10.
        for (const auto& [steps, command] : c.presses) {
            for (const Step& step : steps) {
                form.setText(step.box, step.text);
            }
            press(calculator, command);
        }
        // The source-language texts are the Italian strings expected above.
        EXPECT_EQ(calculatorNotice(c.last, calculator, roccalc::text::kSourceLanguage), c.notice)
            << c.name;
    }
}

// "S/N dB" belongs to the d it was computed at: a new search makes it
// stale until section 3 runs again.
TEST(CalculatorNoticeTest, TheSignalToNoiseOfAnEarlierSearchIsStale) {
    MemoryForm1 form;
    Calculator calculator(form);
    auto run = [&](TextBox box, const char* text, Command command) {
        form.setText(box, text);
        press(calculator, command);
    };
    run(TextBox::FalseAlarmSet, "1", Command::ComputeThreshold);
    run(TextBox::DetectionSet, "90", Command::SearchIndex);
    // Bandwidth is only typed, not pressed: section 3 reads both boxes on the single press that
    // follows.
    form.setText(TextBox::Bandwidth, "1");
    run(TextBox::RcTime, "1", Command::ComputeSignalToNoise);
    EXPECT_FALSE(signalToNoiseIsStale(calculator));
    run(TextBox::DetectionSet, "95", Command::SearchIndex);
    EXPECT_TRUE(signalToNoiseIsStale(calculator));
    // Pressing again with the boxes unchanged recomputes S/N at the new search's d, which clears
    // the stale mark.
    press(calculator, Command::ComputeSignalToNoise);
    EXPECT_FALSE(signalToNoiseIsStale(calculator));
}

// The same notices in English: the box's English name, then the same reason
// and numbers; the stale S/N on a line of its own.
TEST(CalculatorNoticeTest, SpeaksTheChosenLanguage) {
    const text::Language english = text::english();
    MemoryForm1 form;
    Calculator calculator(form);
    form.setText(TextBox::FalseAlarmSet, "60");
    press(calculator, Command::ComputeThreshold);
    // A set p(FA) of 60 is refused while the stored q and p(FA) stay at 0, so the English notice
    // reports both.
    EXPECT_EQ(noticeAfter(Calculation::Section1, calculator, english),
              "p(FA) set is above 49.5 %: refused, the box is emptied; the stored q 0 and p(FA) 0 "
              "% are shown");
    form.setText(TextBox::FalseAlarmSet, "1");
    press(calculator, Command::ComputeThreshold);
    form.setText(TextBox::DetectionSet, "90");
    press(calculator, Command::SearchIndex);
    form.setText(TextBox::Bandwidth, "1");
    form.setText(TextBox::RcTime, "1");
    press(calculator, Command::ComputeSignalToNoise);
    form.setText(TextBox::DetectionSet, "95");
    press(calculator, Command::SearchIndex);
    // The second search succeeded, so the only thing noticeAfter has to say is that S/N belongs to
    // the earlier d.
    EXPECT_EQ(noticeAfter(Calculation::IndexSearch, calculator, english),
              "S/N dB is of the previous d: press calcolo var. s / n again");
    // A negative p(D) is refused before any search runs.
    form.setText(TextBox::DetectionSet, "-1");
    press(calculator, Command::SearchIndex);
    EXPECT_EQ(calculatorNotice(Calculation::IndexSearch, calculator, english),
              "p(D) set is below 0: refused, no search");
}

}  // namespace
}  // namespace roccalc::forms
