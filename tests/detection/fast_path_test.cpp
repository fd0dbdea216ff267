#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "detection/calculator.h"
#include "detection/erf_grid.h"
#include "detection/erf_sum.h"
#include "detection/index_search.h"
#include "detection/memory_form1.h"
#include "detection/session.h"
#include "detection/threshold_search.h"

namespace roccalc {
namespace {

std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// Every u the calculations can ask for: q <= 3.01 and d <= 40 bound
// |q - sqrt(d)| / sqrt(2) by sqrt(40 / 2).
const double kReachableU = std::sqrt(20.0) + 0.01;

struct KernelCase {
    const char* name;
    double step;
    double piValue;
    friend std::ostream& operator<<(std::ostream& os, const KernelCase& c) { return os << c.name; }
};

class FastKernelTest : public testing::TestWithParam<KernelCase> {
  protected:
    void expectSameBits(double u) const {
        const KernelCase& c = GetParam();
        EXPECT_EQ(bits(erfSumFast(u, c.step, c.piValue)), bits(erfSum(u, c.step, c.piValue)))
            << "u = " << std::hexfloat << u;
    }
    std::vector<double> gridPoints() const {
        std::vector<double> points;
        for (double x = 0.0; x <= kReachableU; x = x + GetParam().step) {
            points.push_back(x);
        }
        return points;
    }
};

TEST_P(FastKernelTest, SameBitsOnGridPointsAndOneUlpAround) {
    const std::vector<double> points = gridPoints();
    // About 60 points spread over the range, plus the first few.
    const std::size_t stride = points.size() / 60;
    for (std::size_t k = 0; k < points.size(); k += (k < 4 ? 1 : stride)) {
        expectSameBits(points[k]);
        expectSameBits(std::nextafter(points[k], 0.0));
        expectSameBits(std::nextafter(points[k], 100.0));
    }
}

TEST_P(FastKernelTest, SameBitsAtRandomU) {
    std::mt19937_64 random(20261211);
    std::uniform_real_distribution<double> anywhere(0.0, kReachableU);
    for (int i = 0; i < 150; ++i) {
        expectSameBits(anywhere(random));
    }
}

TEST_P(FastKernelTest, SameBitsAtTheEdges) {
    for (double u : {0.0, -0.0, 1e-300, GetParam().step, 35.0}) {
        expectSameBits(u);
    }
    expectSameBits(-1.0);
    expectSameBits(std::nan(""));
}

INSTANTIATE_TEST_SUITE_P(
    StepsAndPi, FastKernelTest,
    testing::Values(KernelCase{"FineFalseAlarm", kFineStep, kPiFalseAlarm},
                    KernelCase{"FineDetection", kFineStep, kPiDetection},
                    KernelCase{"CoarseDetection", kCoarseStep, kPiDetection},
                    KernelCase{"CoarseFalseAlarm", kCoarseStep, kPiFalseAlarm}),
    [](const testing::TestParamInfo<KernelCase>& info) { return std::string(info.param.name); });

// A session of the window: box texts set, then clicks with their ticks.
struct Session {
    const char* name;
    std::string pfa;   // Text1, then Command1 (skipped when empty)
    std::string pd;    // Text2, then Command2 and a tick
    std::string dSet;  // Text5, then Command4 and a tick
    friend std::ostream& operator<<(std::ostream& os, const Session& c) { return os << c.name; }
};

void play(const Session& session, Form1& form, Calculator& calculator) {
    SessionTexts texts;
    for (auto [box, text] : {std::pair{TextBox::FalseAlarmSet, &session.pfa},
                             {TextBox::DetectionSet, &session.pd},
                             {TextBox::SetIndex, &session.dSet}}) {
        if (!text->empty()) {
            texts[box] = *text;
        }
    }
    runSession(texts, form, calculator);
}

class FastSearchTest : public testing::TestWithParam<Session> {};

TEST_P(FastSearchTest, SameStateAndCaptionsAsTheLiteralSum) {
    MemoryForm1 literalForm;
    MemoryForm1 fastForm;
    Calculator literal(literalForm, ".", Evaluation::Literal);
    Calculator fast(fastForm, ".", Evaluation::Fast);
    play(GetParam(), literalForm, literal);
    play(GetParam(), fastForm, fast);

    const CurveState& a = literal.state();
    const CurveState& b = fast.state();
    for (auto [name, x, y] : {std::tuple{"q", a.q, b.q},
                              {"pfaCalc", a.pfaCalc, b.pfaCalc},
                              {"d", a.d, b.d},
                              {"pdCalc", a.pdCalc, b.pdCalc},
                              {"dSet", a.dSet, b.dSet},
                              {"lastY", a.lastY, b.lastY}}) {
        EXPECT_EQ(bits(x), bits(y)) << name;
    }
    for (int i = 0; i < kResultLabelCount; ++i) {
        const auto label = static_cast<ResultLabel>(i);
        EXPECT_EQ(literalForm.caption(label), fastForm.caption(label));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, FastSearchTest,
    testing::Values(Session{"TypicalUse", "1", "90", "13.0312"},
                    Session{"RunOut", "0.1", "99.9", "40"},
                    Session{"ThresholdTenPercent", "10", "50", "0"},
                    Session{"RootEqualsThresholdOnTheGrid", "49.5", "50", "0.0004"},
                    Session{"NoThresholdYet", "", "0", "0"},
                    Session{"NegativeFalseAlarmRunsOut", "-3", "99.5", "2 5"},
                    // Past d 30 the last point falls in another kernel cell.
                    Session{"RunOutAcrossAKernelCell", "0.85", "99.95", ""},
                    Session{"HighPdAtLowThreshold", "33.8", "99.95", ""}),
    [](const testing::TestParamInfo<Session>& info) { return std::string(info.param.name); });

// The bisection rests on p(D) never falling along the d grid; check that on
// the whole grid for thresholds across section 1's range.
// Threads that grow one grid at once, each asking in its own order, get the
// bits of a grid grown by one thread.
TEST(RunningSumGridTest, SeveralThreadsGrowAndReadOneGrid) {
    std::vector<double> us;
    std::mt19937_64 random(3);
    for (int i = 0; i < 4000; ++i) {
        us.push_back(std::uniform_real_distribution<double>(-0.5, 32.0)(random));
    }
    const RunningSumGrid alone(kCoarseStep);
    std::vector<double> expected;
    for (const double u : us) {
        expected.push_back(alone.sumUpTo(u));
    }
    const RunningSumGrid shared(kCoarseStep);
    std::vector<std::vector<double>> got(4, std::vector<double>(us.size()));
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < got.size(); ++t) {
        threads.emplace_back([&, t] {
            // Every thread its own order: some ask far out first, some near.
            for (std::size_t n = 0; n < us.size(); ++n) {
                const std::size_t i = (t % 2 == 0 ? n : us.size() - 1 - n);
                got[t][i] = shared.sumUpTo(us[i]);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::vector<double>& sums : got) {
        for (std::size_t i = 0; i < us.size(); ++i) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(sums[i]),
                      std::bit_cast<std::uint64_t>(expected[i]))
                << us[i];
        }
    }
}

TEST(IndexSearchTest, DetectionPercentNeverFallsAlongTheGrid) {
    for (double q : {0.0, 0.02, 0.5, 1.29, 2.33, 3.0099999999999945}) {
        double previous = -1.0;
        double d = 0.0;
        for (int k = 0; d <= kIndexLimit; ++k, d = kIndexStep + d) {
            const double pd = detectionPercent(q, d, kCoarseStep, erfSumFast).percent;
            ASSERT_GE(pd, previous) << "q " << q << ", point " << k;
            previous = pd;
        }
    }
}

// Bisection against the loop itself, both on the fast kernel (whose bits are
// checked above), over many thresholds and set p(D) values.
TEST(IndexSearchTest, BisectionStopsWhereTheLoopStops) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> thresholdStep(0, 301);
    std::uniform_real_distribution<double> percent(0.0, 100.5);
    for (int i = 0; i < 40; ++i) {
        double q = 0.0;
        for (int k = thresholdStep(random); k > 0; --k) {
            q = 0.01 + q;
        }
        const double v = i % 8 == 0 ? 99.9 : percent(random);
        const IndexSearchResult loop = searchIndexLiteral(q, v, erfSumFast);
        for (const IndexSearchResult bisection :
             {searchIndexByCheckpoints(q, v), searchIndexOnWholeGrid(q, v)}) {
            EXPECT_EQ(bits(loop.d), bits(bisection.d)) << "q " << q << ", v " << v;
            EXPECT_EQ(bits(loop.last.percent), bits(bisection.last.percent))
                << "q " << q << ", v " << v;
            EXPECT_EQ(bits(loop.last.y), bits(bisection.last.y)) << "q " << q << ", v " << v;
        }
    }
}

// A set p(D) equal to the bit to a value the search passes must not stop
// it there (the test is strict), neither in the loop nor in the bisection.
TEST(IndexSearchTest, BisectionDoesNotStopOnATie) {
    double q = 0.0;
    for (int k = 0; k < 233; ++k) {
        q = 0.01 + q;  // section 1's q for p(FA) 1
    }
    std::vector<double> ties{90.01099779581247};
    double d = 0.0;
    for (int k = 0; d <= kIndexLimit; ++k, d = kIndexStep + d) {
        if (k % 37'501 == 0) {
            ties.push_back(detectionPercent(q, d, kCoarseStep, erfSumFast).percent);
        }
    }
    for (const double v : ties) {
        const IndexSearchResult loop = searchIndexLiteral(q, v, erfSumFast);
        for (const IndexSearchResult bisection :
             {searchIndexByCheckpoints(q, v), searchIndexOnWholeGrid(q, v)}) {
            EXPECT_EQ(bits(loop.d), bits(bisection.d)) << "v " << v;
            EXPECT_GT(bisection.last.percent, v) << "v " << v;
        }
    }
}

// The whole-grid search starts from a guess and gallops; plain bisection
// over the same grid is its reference. Every q section 1 can give, with
// set values across the range, beyond it, and exactly on (and one ulp
// around) the p(D) at the stop and just before it, where a guess that is
// off by one would show.
TEST(IndexSearchTest, GuessedStartStopsWhereBisectionStops) {
    std::vector<double> grid;
    for (double d = 0.0; d <= kIndexLimit; d = kIndexStep + d) {
        grid.push_back(d);
    }
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> percent(0.0, 100.0);
    double q = 0.0;
    for (int step = 0; step <= 301; ++step, q = 0.01 + q) {
        // The index of the first point above v; grid.size() when none is.
        auto plainStop = [&](double v) {
            return static_cast<std::size_t>(
                std::partition_point(
                    grid.begin(), grid.end(),
                    [&](double d) {
                        return !(detectionPercent(q, d, kCoarseStep, erfSumFast).percent > v);
                    }) -
                grid.begin());
        };
        std::vector<double> values{0.0, 1e-9, 49.99999, 50.0, 50.00001, 99.999, 100.0, 100.5};
        for (int i = 0; i < 12; ++i) {
            values.push_back(percent(random));
        }
        const std::size_t drawn = values.size();
        for (std::size_t i = 0; i < drawn; ++i) {
            const std::size_t stop = plainStop(values[i]);
            for (const std::size_t k : {stop, stop - 1}) {
                if (k < grid.size()) {
                    const double tie =
                        detectionPercent(q, grid[k], kCoarseStep, erfSumFast).percent;
                    values.insert(values.end(),
                                  {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 200.0)});
                }
            }
        }
        for (const double v : values) {
            const std::size_t stop = plainStop(v);
            const double expected = stop < grid.size() ? grid[stop] : kIndexStep + grid.back();
            ASSERT_EQ(bits(expected), bits(searchIndexOnWholeGrid(q, v).d))
                << "q " << q << ", v " << v;
        }
    }
}

}  // namespace
}  // namespace roccalc

namespace roccalc {
namespace {

// The threshold table rests on p(FA) never rising along the q grid, and its
// bisection must stop where the loop stops, run-outs and ties included.
TEST(ThresholdSearchTest, TableBisectionStopsWhereTheLoopStops) {
    std::vector<double> values{49.5, 10, 1, 0.1, 0.1322, -3, 1e-300, 50};
    double q = 0.0;
    while (q <= kThresholdLimit) {
        const double pfa = falseAlarmPercent(q, erfSumFast);
        values.push_back(pfa);  // equal to a grid value: the strict test must not stop
        values.push_back(std::nextafter(pfa, 100.0));
        q = kThresholdStep + q;
    }
    for (const double v : values) {
        const ThresholdSearchResult loop = searchThresholdLiteral(v, erfSumFast);
        const ThresholdSearchResult table = searchThresholdFast(v);
        ASSERT_EQ(bits(loop.q), bits(table.q)) << "v " << v;
        ASSERT_EQ(bits(loop.pfaCalc), bits(table.pfaCalc)) << "v " << v;
    }
}

}  // namespace
}  // namespace roccalc
