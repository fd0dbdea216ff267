/*
 * Drives a Calculator bound to an in-memory MemoryForm1 the way a user would: it types into text
 * boxes and presses commands, then checks the captions, the box texts, the button colors, the
 * recorded Outcome of each calculation and the CurveState the calculator keeps. Section 1 turns a
 * typed p(FA) in percent into a threshold. Section 2 either searches for the index d that reaches
 * a typed p(D) or gives p(D) for a typed d. Section 3 turns the stored d, bandwidth and RC time
 * into decibels. Later sections read what earlier ones stored, so most tests run section 1 first,
 * and refusals are checked by comparing the whole state before and after. A search or set-index
 * click only flags a request; the matching timer tick carries it out.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "detection/calculator.h"
#include "detection/memory_form1.h"
#include "detection/session.h"
#include "detection/signal_to_noise.h"
#include "text/result_pattern.h"

namespace roccalc {
namespace {

// Shared fixture. After the run helpers type into a box and press the command, the tests expect
// the result already shown and the button green, unlike a bare search click, which waits for a
// tick.
class CalculatorTest : public testing::Test {
  protected:
    std::string caption(ResultLabel label) const { return form.caption(label); }
    std::string text(TextBox box) const { return form.text(box); }

    // p(FA) is typed as a percentage: "1" means 1 %, which shows a reached p(FA) of .9875 and a
    // threshold of 2.33.
    void runSection1(const std::string& pfa) {
        form.setText(TextBox::FalseAlarmSet, pfa);
        press(calculator, Command::ComputeThreshold);
    }
    void runSearch(const std::string& pd) {
        form.setText(TextBox::DetectionSet, pd);
        press(calculator, Command::SearchIndex);
    }
    void runSecondBox(const std::string& d) {
        form.setText(TextBox::SetIndex, d);
        press(calculator, Command::ComputeSetIndex);
    }
    // Only the product of the two boxes counts, as the OnlyTheProductCounts case of
    // signalToNoiseDb shows.
    void runSection3(const std::string& bandwidth, const std::string& rc) {
        form.setText(TextBox::Bandwidth, bandwidth);
        form.setText(TextBox::RcTime, rc);
        press(calculator, Command::ComputeSignalToNoise);
    }

    // Must stay declared before calculator, which is built from it: members start in declaration
    // order, so swapping them would hand the calculator a form not yet constructed.
    MemoryForm1 form;
    Calculator calculator{form};
};

// Captions follow their patterns: leading blanks for p(D) and no zero before the point. So 1 %
// shows ".9875", and the d found for 90 % shows as 13.0312.
TEST_F(CalculatorTest, TypicalUseEndToEnd) {
    runSection1("1");
    EXPECT_EQ(caption(ResultLabel::FalseAlarmReached), ".9875");
    EXPECT_EQ(caption(ResultLabel::Threshold), "2.33");
    EXPECT_EQ(form.backColor(FlagButton::ComputeThreshold), kGreen);

    runSearch("90");
    EXPECT_EQ(caption(ResultLabel::DetectionReached), "   90.01");
    EXPECT_EQ(caption(ResultLabel::DetectionIndex), "13.0312");
    EXPECT_EQ(form.backColor(FlagButton::SearchIndex), kGreen);
    // The search leaves the Y of its last evaluation, before the second box
    // overwrites it.
    EXPECT_EQ(calculator.state().lastY, 0x1.ccdb370c44508p+0);

    runSecondBox("13.0312");
    EXPECT_EQ(caption(ResultLabel::DetectionForSetIndex), "   89.97");

    runSection3("1", "1");
    EXPECT_EQ(caption(ResultLabel::SignalToNoise), "4.1");

    // The same bits in every build type and through either evaluation.
    const CurveState& s = calculator.state();
    // Comparing the bit patterns as integers is exact even where == is not, such as two zeros of
    // different sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(s.q),
              std::bit_cast<std::uint64_t>(0x1.2a3d70a3d7097p+1));
    EXPECT_EQ(s.pfaCalc, 0x1.f99c27a060fccp-1);
    EXPECT_EQ(s.d, 0x1.a0ff972471fc5p+3);
    EXPECT_EQ(s.pdCalc, 0x1.67e5ce64d6a21p+6);
    // dSet comes from the typed text "13.0312", while d is the search's own value. The two agree
    // in the caption but not in the last bits.
    EXPECT_EQ(s.dSet, 0x1.a0ff972474539p+3);
    EXPECT_EQ(s.lastY, 0x1.ccab459fcb0cep+0);
}

// One section 1 input: the typed p(FA), the reached p(FA) and threshold captions expected, and the
// p(FA) box text left afterwards. operator<< prints only the name, so failure messages name the
// case.
struct ThresholdCase {
    const char* name;
    const char* pfa;
    const char* pfaReached;
    const char* q;
    const char* text1After;
    friend std::ostream& operator<<(std::ostream& os, const ThresholdCase& c) {
        return os << c.name;
    }
};

class ThresholdTest : public CalculatorTest, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTest, ShowsReachedFalseAlarmAndThreshold) {
    const ThresholdCase& c = GetParam();
    runSection1(c.pfa);
    EXPECT_EQ(caption(ResultLabel::FalseAlarmReached), c.pfaReached);
    EXPECT_EQ(caption(ResultLabel::Threshold), c.q);
    EXPECT_EQ(text(TextBox::FalseAlarmSet), c.text1After);
    EXPECT_EQ(form.backColor(FlagButton::ComputeThreshold), kGreen);
}

// 50 and an overflowing number are refused and empty the box. 0.1 and -1 lie below what the
// threshold grid reaches, so both run out at its last threshold, 3.01. Empty text and a lone minus
// keep their text and show "." for the stored values, still zero in a fresh fixture.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ThresholdTest,
    testing::Values(ThresholdCase{"TenPercent", "10", "9.8501", "1.29", "10"},
                    ThresholdCase{"OnePercent", "1", ".9875", "2.33", "1"},
                    ThresholdCase{"UpperBound", "49.5", "49.1989", ".02", "49.5"},
                    ThresholdCase{"BelowReachRunsOut", "0.1", ".1322", "3.01", "0.1"},
                    ThresholdCase{"NegativeRunsOut", "-1", ".1322", "3.01", "-1"},
                    ThresholdCase{"EmptyShowsStoredZeros", "", ".", ".", ""},
                    ThresholdCase{"LoneMinusReadsAsZero", "-", ".", ".", "-"},
                    ThresholdCase{"AboveBoundEmptiesBox", "50", ".", ".", ""},
                    ThresholdCase{"OverflowEmptiesBox", "1e999", ".", ".", ""}),
    [](const testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

// A refused p(FA) after an accepted one shows the stored threshold again.
TEST_F(CalculatorTest, RefusedFalseAlarmKeepsTheStoredThreshold) {
    // Each refused text follows a fresh accepted run at 1 %, so the state compared is always that
    // of 1 %; the comparison relies on an == for CurveState.
    for (const char* refused : {"50", "", "-", "1e999"}) {
        runSection1("1");
        const CurveState before = calculator.state();
        runSection1(refused);
        EXPECT_EQ(caption(ResultLabel::FalseAlarmReached), ".9875") << refused;
        EXPECT_EQ(caption(ResultLabel::Threshold), "2.33") << refused;
        EXPECT_EQ(calculator.state(), before) << refused;
    }
    EXPECT_EQ(text(TextBox::FalseAlarmSet), "");  // 1e999 is above 49.5: emptied
}

TEST_F(CalculatorTest, Section1EmptiesTheOtherSectionsButKeepsTheirValues) {
    runSection1("1");
    runSearch("90");
    runSecondBox("5");
    runSection3("1", "1");
    const CurveState before = calculator.state();

    form.setText(TextBox::FalseAlarmSet, "");
    // The click alone computes section 1: no timer tick follows, yet the captions checked below
    // are already settled.
    calculator.Command1_Click();
    for (TextBox box :
         {TextBox::DetectionSet, TextBox::Bandwidth, TextBox::RcTime, TextBox::SetIndex}) {
        EXPECT_EQ(text(box), "");
    }
    for (ResultLabel label : {ResultLabel::DetectionReached, ResultLabel::DetectionIndex,
                              ResultLabel::SignalToNoise, ResultLabel::DetectionForSetIndex}) {
        EXPECT_EQ(caption(label), "");
    }
    EXPECT_EQ(caption(ResultLabel::Threshold), "2.33");
    EXPECT_EQ(calculator.state(), before);

    // Section 3 still uses the d of the earlier search.
    runSection1("10");
    // The new threshold does not change section 3, which reads the d stored by the earlier search,
    // so the decibels stay 4.1.
    runSection3("1", "1");
    EXPECT_EQ(caption(ResultLabel::SignalToNoise), "4.1");
}

// Search and set-index clicks only flag a request. A tick runs the pending request once, reading
// the box text present at that moment.
TEST_F(CalculatorTest, RequestFlagRunsOnTheNextTickOnly) {
    runSection1("1");
    form.setText(TextBox::DetectionSet, "90");
    form.setCaption(ResultLabel::DetectionReached, "old");
    calculator.Timer1_Timer();  // green: nothing to do
    EXPECT_EQ(caption(ResultLabel::DetectionReached), "old");

    calculator.Command2_Click();
    calculator.Command2_Click();  // a second click leaves one request
    // The click shows the request at once: the button turns red and both search captions are
    // cleared before any tick.
    EXPECT_EQ(form.backColor(FlagButton::SearchIndex), kRed);
    EXPECT_EQ(caption(ResultLabel::DetectionReached), "");
    EXPECT_EQ(caption(ResultLabel::DetectionIndex), "");

    form.setText(TextBox::DetectionSet, "50");  // the tick reads the text present then
    calculator.Timer1_Timer();
    EXPECT_EQ(form.backColor(FlagButton::SearchIndex), kGreen);
    const std::string found = caption(ResultLabel::DetectionIndex);
    EXPECT_NE(found, "");

    // The tick turned the button green, so this tick finds nothing pending, and the caption stays
    // although the box now says 90.
    form.setText(TextBox::DetectionSet, "90");
    calculator.Timer1_Timer();
    EXPECT_EQ(caption(ResultLabel::DetectionIndex), found);

    // The set-index command pairs with the second timer in the same way.
    calculator.Command4_Click();
    EXPECT_EQ(form.backColor(FlagButton::ComputeSetIndex), kRed);
    form.setText(TextBox::SetIndex, "4");
    calculator.Timer2_Timer();
    EXPECT_EQ(form.backColor(FlagButton::ComputeSetIndex), kGreen);
    EXPECT_NE(caption(ResultLabel::DetectionForSetIndex), "");
}

// One refused search: the p(D) typed and the box text expected afterwards.
struct SearchRefusalCase {
    const char* name;
    const char* pd;
    const char* text2After;
    friend std::ostream& operator<<(std::ostream& os, const SearchRefusalCase& c) {
        return os << c.name;
    }
};

class SearchRefusalTest : public CalculatorTest,
                          public testing::WithParamInterface<SearchRefusalCase> {};

TEST_P(SearchRefusalTest, LeavesLabelsEmptyAndTurnsGreen) {
    runSection1("10");
    const CurveState before = calculator.state();
    runSearch(GetParam().pd);
    EXPECT_EQ(caption(ResultLabel::DetectionReached), "");
    EXPECT_EQ(caption(ResultLabel::DetectionIndex), "");
    EXPECT_EQ(text(TextBox::DetectionSet), GetParam().text2After);
    EXPECT_EQ(form.backColor(FlagButton::SearchIndex), kGreen);
    EXPECT_EQ(calculator.state(), before);
}

// A negative p(D) keeps its text. A p(D) below the reached p(FA) of 9.8501, including empty text,
// empties the box. In every case the state stays as section 1 left it.
INSTANTIATE_TEST_SUITE_P(Inputs, SearchRefusalTest,
                         testing::Values(SearchRefusalCase{"Negative", "-5", "-5"},
                                         SearchRefusalCase{"BelowReachedFalseAlarm", "9.8", ""},
                                         SearchRefusalCase{"EmptyReadsAsZeroBelowFalseAlarm", "",
                                                           ""}),
                         [](const testing::TestParamInfo<SearchRefusalCase>& info) {
                             return std::string(info.param.name);
                         });

// Searches at the lower edge of what section 2 accepts.
struct SearchEdgeCase {
    const char* name;
    const char* pfa;  // nullptr: section 1 never ran
    const char* pd;
    const char* pdShown;
    const char* dShown;
    friend std::ostream& operator<<(std::ostream& os, const SearchEdgeCase& c) {
        return os << c.name;
    }
};

class SearchEdgeTest : public CalculatorTest, public testing::WithParamInterface<SearchEdgeCase> {};

// A null pfa skips section 1, so the search runs against the fixture's untouched zero threshold.
TEST_P(SearchEdgeTest, SearchesAndShows) {
    if (GetParam().pfa != nullptr) {
        runSection1(GetParam().pfa);
    }
    runSearch(GetParam().pd);
    EXPECT_EQ(caption(ResultLabel::DetectionReached), GetParam().pdShown);
    EXPECT_EQ(caption(ResultLabel::DetectionIndex), GetParam().dShown);
    EXPECT_EQ(text(TextBox::DetectionSet), GetParam().pd);
}

// Zero before section 1 is not refused; the index caption shows ".", the same form that stored
// zeros take in section 1.
INSTANTIATE_TEST_SUITE_P(Inputs, SearchEdgeTest,
                         testing::Values(
                             // Equal to the bit to the p(FA) reached: not below it, so searched.
                             SearchEdgeCase{"PdEqualToReachedFalseAlarm", "10", "9.850147672261944",
                                            "   9.99", ".0001"},
                             SearchEdgeCase{"ZeroBeforeSection1", nullptr, "0", "   49.94", "."}),
                         [](const testing::TestParamInfo<SearchEdgeCase>& info) {
                             return std::string(info.param.name);
                         });

// At p(FA) 0.1 the threshold ran out at 3.01 and 99.9 % is out of reach, so the search stops just
// past 30 and shows the p(D) it got there.
TEST_F(CalculatorTest, SearchRunsOutOnePastThirty) {
    runSection1("0.1");
    runSearch("99.9");
    EXPECT_EQ(caption(ResultLabel::DetectionIndex), "30.0001");
    EXPECT_EQ(caption(ResultLabel::DetectionReached), "   99.35");
    EXPECT_GT(calculator.state().d, 30.0);
}

// With the smallest threshold, .02, p(D) passes 100 while d is still under 30, so passing 100 ends
// the search before the d limit does.
TEST_F(CalculatorTest, SearchStopsAtHundredForSmallThreshold) {
    runSection1("49.5");
    runSearch("100");
    EXPECT_GT(calculator.state().pdCalc, 100.0);
    EXPECT_LT(calculator.state().d, 30.0);
}

// A typed d and the p(D) caption expected for it after section 1 at 1 %.
struct SetIndexCase {
    const char* name;
    const char* d;
    const char* shown;
    friend std::ostream& operator<<(std::ostream& os, const SetIndexCase& c) {
        return os << c.name;
    }
};

class SecondBoxTest : public CalculatorTest, public testing::WithParamInterface<SetIndexCase> {};

TEST_P(SecondBoxTest, ShowsPdForTheSetIndex) {
    runSection1("1");
    runSecondBox(GetParam().d);
    EXPECT_EQ(caption(ResultLabel::DetectionForSetIndex), GetParam().shown);
    EXPECT_EQ(text(TextBox::SetIndex), GetParam().d);
    EXPECT_EQ(form.backColor(FlagButton::ComputeSetIndex), kGreen);
}

// d 0 gives back about the reached p(FA) of .9875, and the range is 0 to 40 inclusive. A comma
// ends the number. A blank inside the digits is skipped, so "1 3.0312" gives the same 89.97 as the
// typed 13.0312 in the end-to-end test.
INSTANTIATE_TEST_SUITE_P(Inputs, SecondBoxTest,
                         testing::Values(SetIndexCase{"ZeroGivesFalseAlarm", "0", "   .99"},
                                         SetIndexCase{"UpperBoundAccepted", "40", "   100."},
                                         SetIndexCase{"AboveBoundRefused", "40.0001", ""},
                                         SetIndexCase{"NegativeRefused", "-1", ""},
                                         SetIndexCase{"CommaEndsNumber", "13,5", "   89.9"},
                                         SetIndexCase{"BlankInsideDigits", "1 3.0312", "   89.97"}),
                         [](const testing::TestParamInfo<SetIndexCase>& info) {
                             return std::string(info.param.name);
                         });

// The search and the set-index box write the same pdCalc, so the second run overwrites the first.
// dSet holds the typed 4 exactly, and the search's caption is left alone.
TEST_F(CalculatorTest, BothBoxesShareThePdValue) {
    runSection1("1");
    runSearch("90");
    const double fromSearch = calculator.state().pdCalc;
    runSecondBox("4");
    EXPECT_NE(calculator.state().pdCalc, fromSearch);
    EXPECT_EQ(calculator.state().dSet, 4.0);
    EXPECT_EQ(caption(ResultLabel::DetectionReached), "   90.01");  // the search's caption stays
}

// Without a search the stored d is still 0, which gives -50 dB. An empty bandwidth gives no value
// and so an empty caption.
TEST_F(CalculatorTest, SignalToNoiseUsesTheStoredIndex) {
    runSection3("1", "1");
    EXPECT_EQ(caption(ResultLabel::SignalToNoise), "-50.");  // d is still 0
    runSection3("", "1");
    EXPECT_EQ(caption(ResultLabel::SignalToNoise), "");
}

// Inputs to signalToNoiseDb and its result; nullopt stands for no value.
struct DecibelCase {
    const char* name;
    double d;
    double bandwidth;
    double rc;
    std::optional<double> expected;
    friend std::ostream& operator<<(std::ostream& os, const DecibelCase& c) { return os << c.name; }
};

// Tests signalToNoiseDb directly, with no form or calculator.
class SignalToNoiseTest : public testing::TestWithParam<DecibelCase> {};

TEST_P(SignalToNoiseTest, ComputesOrHasNoValue) {
    const DecibelCase& c = GetParam();
    EXPECT_EQ(signalToNoiseDb(c.d, c.bandwidth, c.rc), c.expected);
}

// Only B·RC matters, so 2 × 0.5 matches 1 × 1 and two negatives match two positives. d 0 gives -50
// whatever the product, even a negative one. Otherwise a product that is zero or negative, or that
// overflows or underflows, yields no value, as does an infinite bandwidth.
INSTANTIATE_TEST_SUITE_P(
    Inputs, SignalToNoiseTest,
    testing::Values(DecibelCase{"RootOfTwo", 8.0, 1.0, 1.0, 0x1.815238745b814p+1},
                    DecibelCase{"OnlyTheProductCounts", 8.0, 2.0, 0.5, 0x1.815238745b814p+1},
                    DecibelCase{"ZeroIndexIsMinusFifty", 0.0, 3.0, 7.0, -50.0},
                    DecibelCase{"ZeroBandwidth", 8.0, 0.0, 1.0, std::nullopt},
                    DecibelCase{"ZeroRcTime", 8.0, 1.0, 0.0, std::nullopt},
                    DecibelCase{"NegativeQuotient", 8.0, -1.0, 1.0, std::nullopt},
                    DecibelCase{"NegativeProductWithZeroIndex", 0.0, -1.0, 1.0, -50.0},
                    DecibelCase{"BothNegative", 8.0, -1.0, -1.0, 0x1.815238745b814p+1},
                    DecibelCase{"ProductOverflows", 8.0, 1e200, 1e200, std::nullopt},
                    DecibelCase{"ProductRoundsToZero", 8.0, 1e-200, 1e-200, std::nullopt},
                    DecibelCase{"InfiniteBandwidth", 8.0, HUGE_VAL, 1.0, std::nullopt}),
    [](const testing::TestParamInfo<DecibelCase>& info) { return std::string(info.param.name); });

// formatPattern with the decibel pattern turns the computed values into the caption text that
// section 3 shows.
TEST(DecibelCaptionTest, WorkedValues) {
    EXPECT_EQ(formatPattern(signalToNoiseDb(8.0, 1.0, 1.0), kPatternDecibels), "3.");
    EXPECT_EQ(formatPattern(signalToNoiseDb(0.0, 1.0, 1.0), kPatternDecibels), "-50.");
}

// The value rounds to no digits, but its sign stays.
TEST_F(CalculatorTest, SmallNegativeDecibelsKeepTheirMinus) {
    runSection1("1");
    runSearch("90");
    runSection3("6.52", "1");  // about -0.04 dB
    EXPECT_EQ(caption(ResultLabel::SignalToNoise), "-.");
}

// How each calculation ended, for the command line's words: a run of
// section 1 at p(FA) 1 first, then the calculation with the given text.
struct OutcomeCase {
    const char* name;
    Calculation calculation;
    const char* text;  // for section 3 both bandwidth and RC
    Outcome expected;
    friend std::ostream& operator<<(std::ostream& os, const OutcomeCase& c) { return os << c.name; }
};

class OutcomeTest : public CalculatorTest, public testing::WithParamInterface<OutcomeCase> {};

// Section 1 at 1 % runs first, so a section 1 case overwrites that outcome and the other cases
// search against threshold 2.33.
TEST_P(OutcomeTest, RecordsHowTheCalculationEnded) {
    const OutcomeCase& c = GetParam();
    runSection1("1");
    switch (c.calculation) {
        case Calculation::Section1:
            runSection1(c.text);
            break;
        case Calculation::IndexSearch:
            runSearch(c.text);
            break;
        case Calculation::SetIndex:
            runSecondBox(c.text);
            break;
        case Calculation::Section3:
            runSection3(c.text, c.text);
            break;
    }
    EXPECT_EQ(calculator.outcome(c.calculation), c.expected);
}

// Text that is not a number reads as zero, and 49.5 is the last p(FA) accepted. 0.5 lies under the
// reached .9875. 99.99 % runs past the d limit. The set index accepts 0 to 40. A zero bandwidth
// and RC time give no value.
INSTANTIATE_TEST_SUITE_P(
    Inputs, OutcomeTest,
    testing::Values(
        OutcomeCase{"Section1Shown", Calculation::Section1, "10", Outcome::Shown},
        OutcomeCase{"Section1ReadsAsZero", Calculation::Section1, "x", Outcome::ReadsAsZero},
        OutcomeCase{"Section1AboveLimit", Calculation::Section1, "49.6", Outcome::AboveLimit},
        OutcomeCase{"Section1AtLimit", Calculation::Section1, "49.5", Outcome::Shown},
        OutcomeCase{"Section1RunsOut", Calculation::Section1, "0.1", Outcome::RanOut},
        OutcomeCase{"Section1NegativeRunsOut", Calculation::Section1, "-1", Outcome::RanOut},
        OutcomeCase{"SearchShown", Calculation::IndexSearch, "90", Outcome::Shown},
        OutcomeCase{"SearchNegative", Calculation::IndexSearch, "-1", Outcome::Negative},
        OutcomeCase{"SearchBelowReached", Calculation::IndexSearch, "0.5", Outcome::BelowReached},
        OutcomeCase{"SearchRunsOut", Calculation::IndexSearch, "99.99", Outcome::RanOut},
        OutcomeCase{"SetIndexShown", Calculation::SetIndex, "40", Outcome::Shown},
        OutcomeCase{"SetIndexAbove", Calculation::SetIndex, "40.0001", Outcome::OutsideRange},
        OutcomeCase{"SetIndexNegative", Calculation::SetIndex, "-0.1", Outcome::OutsideRange},
        OutcomeCase{"Section3Shown", Calculation::Section3, "1", Outcome::Shown},
        OutcomeCase{"Section3Zero", Calculation::Section3, "0", Outcome::NoValue}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// Before any run the outcome is NotRun, and a tick with nothing flagged leaves the search NotRun.
TEST_F(CalculatorTest, NothingRunIsNotRun) {
    EXPECT_EQ(calculator.outcome(Calculation::Section1), Outcome::NotRun);
    calculator.Timer1_Timer();  // green: the search does not run
    EXPECT_EQ(calculator.outcome(Calculation::IndexSearch), Outcome::NotRun);
}

// The second constructor argument sets the decimal separator for captions only: "0.9" is still
// read with a point, and the threshold shows as 2,37.
TEST(CommaLocaleTest, ResultsUseTheGivenSeparatorInputStillReadsPoint) {
    MemoryForm1 form;
    Calculator calculator(form, ",");
    form.setText(TextBox::FalseAlarmSet, "0.9");
    calculator.Command1_Click();
    EXPECT_EQ(form.caption(ResultLabel::Threshold), "2,37");
}

}  // namespace
}  // namespace roccalc
