/*
 * Checks the exact values reported beside the captions. For each result label, exactValues gives
 * the answer to the question typed, computed from the normal distribution rather than the
 * calculator's threshold grid and rounded captions, along with the named inputs it read. Each test
 * builds a session of box texts, runs it through runSession on the fixture's form and calculator,
 * then reads exactValues from both. The expected numbers come from published normal quantiles, so
 * numerics::normalUpperQuantile and normalUpperTail are first checked against the same tables. A
 * value is absent where the calculation did not run, refused its input or gave no finite result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "detection/exact_theory.h"
#include "detection/memory_form1.h"
#include "detection/session.h"

namespace roccalc {
namespace {

// A right-tail probability and its quantile: normalUpperQuantile(upperTail) should give x, and
// normalUpperTail(x) should give upperTail back.
struct QuantileCase {
    double upperTail;
    double x;  // published Phi^-1(1 - upperTail)
};

TEST(NormalDistributionTest, QuantilesAndTailsMatchPublishedValues) {
    for (const QuantileCase& c :
         {QuantileCase{0.01, 2.3263478740408408}, QuantileCase{0.001, 3.0902323061678132},
          QuantileCase{0.1, 1.2815515655446004}}) {
        // The relative tolerance of 4e-16 allows only a few units in the last place of x.
        EXPECT_NEAR(numerics::normalUpperQuantile(c.upperTail), c.x, 4e-16 * c.x) << c.upperTail;
        // x is rounded to a double: its tail is off by the slope times that.
        EXPECT_NEAR(numerics::normalUpperTail(c.x), c.upperTail, 1e-14 * c.upperTail) << c.x;
    }
    // These are the tails at the grid thresholds 2.33 and 3.09. The first, times 100, is the
    // TypicalReachedPfa value checked below.
    EXPECT_NEAR(numerics::normalUpperTail(2.33), 0.009903075559164252, 1e-17);
    EXPECT_NEAR(numerics::normalUpperTail(3.09), 0.0010007824766140113, 1e-18);
    // Far out the complement keeps full precision, where 1 - Phi would be 0.
    EXPECT_NEAR(numerics::normalUpperTail(10.0), 7.6198530241605260e-24, 1e-37);
    // A zero tail has an infinite quantile, and tails outside 0 to 1 give NaN. The infinite case
    // is why p(D) 100 % has no exact d in the absent cases.
    EXPECT_FALSE(std::isfinite(numerics::normalUpperQuantile(0.0)));
    EXPECT_TRUE(std::isnan(numerics::normalUpperQuantile(-0.1)));
    EXPECT_TRUE(std::isnan(numerics::normalUpperQuantile(1.5)));
}

class ExactValuesTest : public testing::Test {
  protected:
    // Runs one session on the fixture's form and calculator. These persist across calls, so a
    // second run starts from the state the first left.
    ExactValues run(SessionTexts texts) {
        runSession(texts, form, calculator);
        return exactValues(form, calculator);
    }
    // Builds the box texts for a session; a null argument leaves that box out of the map rather
    // than storing empty text.
    static SessionTexts session(const char* pfa, const char* pd, const char* d, const char* band,
                                const char* rc) {
        SessionTexts texts;
        for (auto [box, text] : {std::pair{TextBox::FalseAlarmSet, pfa},
                                 {TextBox::DetectionSet, pd},
                                 {TextBox::SetIndex, d},
                                 {TextBox::Bandwidth, band},
                                 {TextBox::RcTime, rc}}) {
            if (text != nullptr) {
                texts[box] = std::string(text);
            }
        }
        return texts;
    }
    static std::optional<double> at(const ExactValues& values, ResultLabel label) {
        return exactValueOf(values, label);
    }

    // Must stay declared before calculator, which is constructed from it in declaration order.
    MemoryForm1 form;
    Calculator calculator{form};
};

// Exact values against numbers computed apart from the code under test:
// Phi^-1 from published tables (Phi^-1(0.99) 2.3263478740408408,
// Phi^-1(0.9) 1.2815515655446004, Phi^-1(0.9999) 3.7190164854556804).
struct ExactCase {
    // One session, the label to read and its expected exact value, with an absolute tolerance.
    const char* name;
    const char* pfa;
    const char* pd;
    const char* d;
    const char* band;
    const char* rc;
    ResultLabel label;
    double expected;
    double tolerance;
    friend std::ostream& operator<<(std::ostream& os, const ExactCase& c) { return os << c.name; }
};

class ExactValueTest : public ExactValuesTest, public testing::WithParamInterface<ExactCase> {};

TEST_P(ExactValueTest, AnswersTheQuestionAsked) {
    const ExactCase& c = GetParam();
    const ExactValues values = run(session(c.pfa, c.pd, c.d, c.band, c.rc));
    // ASSERT stops the test when the value is missing, so the dereference below never meets an
    // empty optional.
    ASSERT_TRUE(at(values, c.label).has_value());
    EXPECT_NEAR(*at(values, c.label), c.expected, c.tolerance);
}

// The typical session is p(FA) 1 %, p(D) 90 %, bandwidth and RC 1. TypicalQ is Phi^-1(0.99) itself
// rather than the grid's 2.33, and TypicalReachedPfa is 100 times normalUpperTail(2.33) from the
// test above.
INSTANTIATE_TEST_SUITE_P(
    Sessions, ExactValueTest,
    testing::Values(ExactCase{"TypicalQ", "1", "90", nullptr, "1", "1", ResultLabel::Threshold,
                              2.3263478740408408, 1e-15},
                    // The true p(FA) at the shown q 2.33.
                    ExactCase{"TypicalReachedPfa", "1", "90", nullptr, "1", "1",
                              ResultLabel::FalseAlarmReached, 0.990307555916441, 1e-14},
                    // (2.3263478740408408 + 1.2815515655446004)^2: the d that p(FA) 1 %
                    // and p(D) 90 % need, not the d at the grid's q 2.33.
                    ExactCase{"TypicalD", "1", "90", nullptr, "1", "1", ResultLabel::DetectionIndex,
                              13.016938366, 1e-9},
                    // 5 log10(13.016938366 / 2), without the calculator's + 0.00001.
                    ExactCase{"TypicalDecibels", "1", "90", nullptr, "1", "1",
                              ResultLabel::SignalToNoise, 4.0673943, 1e-7},
                    // Q(2.33 - sqrt(13.0312)) at the q and d the calculator holds,
                    // 50 erfc(x / sqrt 2) by Python's math.erfc.
                    ExactCase{"TypicalReachedPd", "1", "90", nullptr, "1", "1",
                              ResultLabel::DetectionReached, 89.97055098780501, 1e-11},
                    // Section 1 runs out at q 3.01; the question was p(FA) 0.01 %:
                    // (3.7190164854556804 + 1.2815515655446004)^2.
                    ExactCase{"RunOutD", "0.01", "90", nullptr, "1", "1",
                              ResultLabel::DetectionIndex, 25.005681, 1e-6},
                    ExactCase{"RunOutDecibels", "0.01", "90", nullptr, "1", "1",
                              ResultLabel::SignalToNoise, 5.485043, 1e-6},
                    // Without section 1 the calculator works at q 0, p(FA) 50 %:
                    // 1.2815515655446004^2.
                    ExactCase{"NoSection1D", nullptr, "90", nullptr, nullptr, nullptr,
                              ResultLabel::DetectionIndex, 1.6423744, 1e-7},
                    // Q(2.3263478740408408 - 2).
                    ExactCase{"SetDFourAtOnePercent", "1", nullptr, "4", nullptr, nullptr,
                              ResultLabel::DetectionForSetIndex, 37.208059, 1e-6}),
    [](const testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

TEST_F(ExactValuesTest, QuestionsNameTheInputsRead) {
    // The search question lists the typed p(FA) and p(D). The section 3 question has three
    // entries, the last being the product of bandwidth and RC, 2 × 0.5 = 1.
    const ExactValues values = run(session("0.01", "90", nullptr, "2", "0.5"));
    const Question& d = values[slot(ResultLabel::DetectionIndex)].question;
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].name, "p(FA)");
    EXPECT_EQ(d[0].value, 0.01);  // typed, though the grid ran out at 3.01
    EXPECT_EQ(d[1].value, 90.0);
    const Question& snr = values[slot(ResultLabel::SignalToNoise)].question;
    ASSERT_EQ(snr.size(), 3u);
    EXPECT_EQ(snr[2].name, "B·RC");
    EXPECT_EQ(snr[2].value, 1.0);
    // The shown captions do not move.
    EXPECT_EQ(form.caption(ResultLabel::Threshold), "3.01");
}

// Section 3 keeps the question of the search whose d it used, even after
// a later section 1 run.
TEST_F(ExactValuesTest, Section3UsesTheSearchOfItsD) {
    // The first run searches at 1 %. The second changes p(FA) to 10 % but runs no search, so
    // section 3 still gives the TypicalDecibels value 4.0673943.
    run(session("1", "90", nullptr, nullptr, nullptr));
    const ExactValues values = run(session("10", nullptr, nullptr, "1", "1"));
    EXPECT_NEAR(*at(values, ResultLabel::SignalToNoise), 4.0673943, 1e-7);
}

// A session and the labels that must have no exact value after it.
struct AbsentCase {
    const char* name;
    const char* pfa;
    const char* pd;
    const char* d;
    const char* band;
    const char* rc;
    std::vector<ResultLabel> absent;
    friend std::ostream& operator<<(std::ostream& os, const AbsentCase& c) { return os << c.name; }
};

class AbsentExactTest : public ExactValuesTest, public testing::WithParamInterface<AbsentCase> {};

// No exact value where the calculation did not run, refused its input, or
// the value is not finite.
TEST_P(AbsentExactTest, HasNoValue) {
    const AbsentCase& c = GetParam();
    const ExactValues values = run(session(c.pfa, c.pd, c.d, c.band, c.rc));
    for (const ResultLabel quantity : c.absent) {
        EXPECT_FALSE(at(values, quantity).has_value()) << static_cast<int>(quantity);
    }
}

// p(FA) 60 is refused, and "x" and -1 leave no exact threshold. p(D) 5 lies under the reached
// 9.8501. p(D) 100 needs an infinite quantile. Before section 1 p(FA) is 50 %, so 30 % cannot be
// reached. d 41 is above 40. Section 3 without a search has no d, and a zero bandwidth gives no
// decibels.
INSTANTIATE_TEST_SUITE_P(
    Sessions, AbsentExactTest,
    testing::Values(
        AbsentCase{"NothingRun",
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   {ResultLabel::Threshold, ResultLabel::FalseAlarmReached,
                    ResultLabel::DetectionIndex, ResultLabel::DetectionReached,
                    ResultLabel::DetectionForSetIndex, ResultLabel::SignalToNoise}},
        AbsentCase{"PfaAboveLimit",
                   "60",
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   {ResultLabel::Threshold, ResultLabel::FalseAlarmReached}},
        AbsentCase{
            "PfaReadsAsZero", "x", nullptr, nullptr, nullptr, nullptr, {ResultLabel::Threshold}},
        AbsentCase{"NegativePfaRunsOut",
                   "-1",
                   nullptr,
                   nullptr,
                   nullptr,
                   nullptr,
                   {ResultLabel::Threshold}},
        AbsentCase{"PdBelowReached",
                   "10",
                   "5",
                   nullptr,
                   nullptr,
                   nullptr,
                   {ResultLabel::DetectionIndex, ResultLabel::DetectionReached}},
        AbsentCase{
            "PdOfHundred", "1", "100", nullptr, nullptr, nullptr, {ResultLabel::DetectionIndex}},
        AbsentCase{"PdAtMostPfaBeforeSection1",
                   nullptr,
                   "30",
                   nullptr,
                   nullptr,
                   nullptr,
                   {ResultLabel::DetectionIndex}},
        // Above the p(FA) reached (9.8501), below the exact one at q 1.29.
        AbsentCase{"PdBetweenReachedAndExactFalseAlarm",
                   "10",
                   "9.852",
                   nullptr,
                   nullptr,
                   nullptr,
                   {ResultLabel::DetectionIndex}},
        AbsentCase{"DOutsideRange",
                   "1",
                   nullptr,
                   "41",
                   nullptr,
                   nullptr,
                   {ResultLabel::DetectionForSetIndex}},
        AbsentCase{"NoSnrWithoutExactD",
                   "1",
                   nullptr,
                   nullptr,
                   "1",
                   "1",
                   {ResultLabel::SignalToNoise, ResultLabel::DetectionIndex}},
        AbsentCase{
            "NoSnrForZeroBandwidth", "1", "90", nullptr, "0", "1", {ResultLabel::SignalToNoise}}),
    [](const testing::TestParamInfo<AbsentCase>& info) { return std::string(info.param.name); });

// A new section 1 run empties section 2's captions: their exact values go too.
TEST_F(ExactValuesTest, Section1RunRemovesTheOthersValues) {
    // The first session runs both section 2 calculations; the second runs only section 1, at 10 %.
    run(session("1", "90", "13.0312", nullptr, nullptr));
    const ExactValues values = run(session("10", nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(at(values, ResultLabel::Threshold).has_value());
    EXPECT_FALSE(at(values, ResultLabel::DetectionIndex).has_value());
    EXPECT_FALSE(at(values, ResultLabel::DetectionReached).has_value());
    EXPECT_FALSE(at(values, ResultLabel::DetectionForSetIndex).has_value());
}

// The run-out p(FA) 0.1 still has its exact threshold: the value that the
// grid cannot reach.
TEST_F(ExactValuesTest, RunOutKeepsTheExactThreshold) {
    // 0.1 % is an upper tail of 0.001, so the expected threshold is the 3.0902323061678132
    // quantile from the table above, while the grid stops at 3.01.
    const ExactValues values = run(session("0.1", nullptr, nullptr, nullptr, nullptr));
    EXPECT_NEAR(*at(values, ResultLabel::Threshold), 3.0902323061678132, 1e-15);
}

}  // namespace
}  // namespace roccalc
