#include "chain/cfar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "design/required_snr.h"

namespace roccalc::chain {
namespace {

using design::Model;

constexpr Cfar kCa16{CfarKind::CellAveraging, 16, 0};

// The worked figures: cell averaging, one pulse, p(FA) 10⁻⁶, Swerling I,
// p(D) 90 %; the ideal detector needs p(D) = p(FA)^(1/(1+χ)).
TEST(CfarTest, ReproducesTheCellAveragingFigures) {
    const double alpha = *cfarMultiplier(kCa16, 1e-6, 1);
    EXPECT_NEAR(alpha, 21.942, 5e-4);
    EXPECT_NEAR(10 * std::log10(alpha), 13.413, 5e-4);
    for (const auto& [cells, loss] : {std::pair{16, 2.007}, {24, 1.309}, {32, 0.971}}) {
        const Cfar cfar{CfarKind::CellAveraging, cells, 0};
        const auto found = cfarLossDb(cfar, Model::Swerling1, 1e-6, 0.9, 1);
        ASSERT_TRUE(found) << cells;
        EXPECT_NEAR(*found, loss, 5e-4) << cells;
        // Against the closed forms: (1 + α/(n(1+χ)))^(−n) = p(D).
        const double a = *cfarMultiplier(cfar, 1e-6, 1);
        const double chi = a / (cells * std::expm1(-std::log(0.9) / cells)) - 1;
        const double ideal = std::log(1e-6) / std::log(0.9) - 1;
        EXPECT_NEAR(*found, 10 * std::log10(chi / ideal), 1e-8) << cells;
    }
}

// The averaged laws against closed forms where they exist: CA's Swerling I
// p(D) for one pulse, OS's p(FA) Π (n−i)/(n−i+α) for one pulse.
TEST(CfarTest, AveragedLawsMeetTheirClosedForms) {
    for (const double snrDb : {0.0, 10.0, 25.0}) {
        const double chi = std::pow(10.0, snrDb / 10);
        const double alpha = 21.942;
        const double closed = std::pow(1 + alpha / (16 * (1 + chi)), -16);
        EXPECT_NEAR(cfarDetection(kCa16, alpha, Model::Swerling1, chi, 1) / closed, 1, 1e-9)
            << snrDb;
    }
    // A low rank and a large α put the mass of the estimate near 0.
    for (const int rank : {1, 5, 8, 12, 16}) {
        for (const double alpha : {15.0, 1e5}) {
            const Cfar os{CfarKind::OrderedStatistic, 16, rank};
            double closed = 1;
            for (int i = 0; i < rank; ++i) {
                closed *= (16.0 - i) / (16.0 - i + alpha);
            }
            EXPECT_NEAR(cfarFalseAlarm(os, alpha, 1) / closed, 1, 1e-9) << rank << ' ' << alpha;
            if (rank <= 5) {
                const double low = closed * 1e-3;
                EXPECT_NEAR(cfarFalseAlarm(os, *cfarMultiplier(os, low, 1), 1) / low, 1, 1e-8)
                    << rank;
            }
        }
    }
}

// Cell averaging's sums against the integral over Z's law, every
// square-law model: p(D) near p(FA), in between and near 1.
TEST(CfarTest, CellAveragingSumsMeetTheIntegral) {
    struct Case {
        Model model;
        int pulses;
        int cells;
        double falseAlarm;
    };
    const Case cases[] = {
        {Model::Swerling0, 1, 16, 1e-6},   {Model::Swerling0, 10, 64, 1e-2},
        {Model::Swerling0, 100, 16, 1e-6}, {Model::Swerling1, 2, 4, 1e-6},
        {Model::Swerling1, 10, 16, 1e-12}, {Model::Swerling1, 100, 64, 1e-6},
        {Model::Swerling2, 3, 16, 1e-6},   {Model::Swerling2, 100, 4, 1e-12},
        {Model::Swerling3, 1, 16, 1e-6},   {Model::Swerling3, 2, 64, 1e-2},
        {Model::Swerling3, 10, 4, 1e-12},  {Model::Swerling3, 100, 16, 1e-6},
        {Model::Swerling4, 1, 64, 1e-6},   {Model::Swerling4, 10, 16, 1e-12},
        {Model::Swerling4, 100, 64, 1e-6},
    };
    for (const Case& c : cases) {
        const Cfar cfar{CfarKind::CellAveraging, c.cells, 0};
        const double alpha = *cfarMultiplier(cfar, c.falseAlarm, c.pulses);
        for (const double snrDb : {0.0, 5.0, 10.0, 15.0, 20.0, 30.0}) {
            const double snr = std::pow(10.0, snrDb / 10);
            const double sum = cfarDetection(cfar, alpha, c.model, snr, c.pulses);
            const double integral =
                detail::cfarDetectionByIntegral(cfar, alpha, c.model, snr, c.pulses);
            EXPECT_NEAR(sum / integral, 1, 1e-10)
                << int(c.model) << ' ' << c.pulses << ' ' << c.cells << ' ' << snrDb;
        }
        // No signal: the p(FA) itself.
        EXPECT_NEAR(cfarDetection(cfar, alpha, c.model, 0, c.pulses) / c.falseAlarm, 1, 1e-9);
    }
}

// Few cells and a small p(FA) make α large (3996 at n = 4, p(FA) 10⁻¹²):
// one pulse of Swerling I or II against (1 + α/(n(1+χ)))^(−n) up to 50 dB,
// and Swerling III against IV, alike for one pulse.
TEST(CfarTest, CellAveragingHoldsWithFewCells) {
    const Cfar ca4{CfarKind::CellAveraging, 4, 0};
    const double alpha = *cfarMultiplier(ca4, 1e-12, 1);
    for (const double snrDb : {-10.0, 10.0, 20.0, 30.0, 50.0}) {
        const double chi = std::pow(10.0, snrDb / 10);
        const double closed = std::pow(1 + alpha / (4 * (1 + chi)), -4);
        for (const Model model : {Model::Swerling1, Model::Swerling2}) {
            EXPECT_NEAR(cfarDetection(ca4, alpha, model, chi, 1) / closed, 1, 1e-10) << snrDb;
        }
        EXPECT_NEAR(cfarDetection(ca4, alpha, Model::Swerling3, chi, 1) /
                        cfarDetection(ca4, alpha, Model::Swerling4, chi, 1),
                    1, 1e-12)
            << snrDb;
    }
}

// Every kind finds the α of its p(FA), for one and several pulses.
TEST(CfarTest, MultiplierGivesItsFalseAlarm) {
    for (const CfarKind kind : {CfarKind::CellAveraging, CfarKind::GreatestOf, CfarKind::SmallestOf,
                                CfarKind::OrderedStatistic}) {
        for (const int pulses : {1, 4, 20}) {
            for (const double falseAlarm : {1e-3, 1e-8}) {
                const Cfar cfar{kind, 24, 18};
                const double alpha = *cfarMultiplier(cfar, falseAlarm, pulses);
                EXPECT_NEAR(cfarFalseAlarm(cfar, alpha, pulses) / falseAlarm, 1, 1e-8)
                    << int(kind) << ' ' << pulses << ' ' << falseAlarm;
            }
        }
    }
}

// Figures computed apart from this code (40-digit sums of the negative
// binomial for cell averaging, the closed product Π (n−i)/(n−i+α) for the
// ordered statistic's one pulse, quadrature over Z's law for the others):
// windows whose sums or weights pass a double's range on the way, with many
// pulses ((1+α/n)^(−nN) underflows from nN in the thousands) or many cells
// (C(1024, 512) overflows). Swerling II keeps every p(D) a p(FA) at
// α/(1+χ); Swerling I over cell averaging was integrated over Z's law,
// apart from the mixture the code sums.
TEST(CfarTest, HoldsIndependentFiguresOfLargeWindows) {
    struct Case {
        const char* name;
        Cfar cfar;
        Model model;
        int pulses;
        double alpha;
        double snrDb;
        double lossDb;
    };
    const Case cases[] = {
        {"CA 16 cells, 1000 pulses", kCa16, Model::Swerling2, 1000, 1.16324630175024,
         -6.7046412619786, 0.152579900845288},
        {"CA 16 cells, 1000 pulses, Swerling I", kCa16, Model::Swerling1, 1000, 1.163246301750236,
         1.916161992477273, 0.1525279312697478},
        {"CA 16 cells, 427 pulses", kCa16, Model::Swerling2, 427, 1.256739677778256,
         -4.665761336602539, 0.1644989439384264},
        {"CA 16 cells, 428 pulses", kCa16, Model::Swerling2, 428, 1.256416053436359,
         -4.671487150578311, 0.1644577751153031},
        {"CA 1 cell, 1000 pulses",
         {CfarKind::CellAveraging, 1, 0},
         Model::Swerling2,
         1000,
         1.237145133263865,
         -5.084491383992348,
         1.772729778831538},
        {"CA 4 cells, 1000 pulses",
         {CfarKind::CellAveraging, 4, 0},
         Model::Swerling2,
         1000,
         1.179524656460969,
         -6.293593165606405,
         0.5636279972174802},
        {"CA 64 cells, 1000 pulses",
         {CfarKind::CellAveraging, 64, 0},
         Model::Swerling2,
         1000,
         1.159007668930828,
         -6.818236781085332,
         0.03898438173855304},
        {"CA 1024 cells, 1000 pulses",
         {CfarKind::CellAveraging, 1024, 0},
         Model::Swerling2,
         1000,
         1.15766752585135,
         -6.854767577236929,
         0.002453585586956763},
        {"OS 512 of 1024",
         {CfarKind::OrderedStatistic, 1024, 512},
         Model::Swerling1,
         1,
         20.228075499019,
         21.2047126355533,
         0.0610694336374161},
        {"GO 2 cells, 10000 pulses",
         {CfarKind::GreatestOf, 2, 0},
         Model::Swerling2,
         10000,
         1.05610317539795,
         -10.9739368576329,
         1.1132826467913},
        {"GO 4 cells, 10000 pulses",
         {CfarKind::GreatestOf, 4, 0},
         Model::Swerling2,
         10000,
         1.05146787348658,
         -11.456770687123,
         0.6304488173012},
        {"SO 4 cells, 10000 pulses",
         {CfarKind::SmallestOf, 4, 0},
         Model::Swerling2,
         10000,
         1.06148992433851,
         -11.3618122149175,
         0.7254072895067},
        {"OS 3 of 4, 10000 pulses",
         {CfarKind::OrderedStatistic, 4, 3},
         Model::Swerling2,
         10000,
         1.05333968806762,
         -11.4022615586496,
         0.6849579457746},
        {"OS 1 of 2, 10000 pulses",
         {CfarKind::OrderedStatistic, 2, 1},
         Model::Swerling2,
         10000,
         1.07163096068279,
         -10.7876024384569,
         1.2996170659673},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> alpha = cfarMultiplier(c.cfar, 1e-6, c.pulses);
        ASSERT_TRUE(alpha);
        EXPECT_NEAR(*alpha / c.alpha, 1, 1e-9);
        const std::optional<double> snr = cfarRequiredSnrDb(c.cfar, c.model, 1e-6, 0.9, c.pulses);
        ASSERT_TRUE(snr);
        EXPECT_NEAR(*snr, c.snrDb, 1e-6);
        const std::optional<double> loss = cfarLossDb(c.cfar, c.model, 1e-6, 0.9, c.pulses);
        ASSERT_TRUE(loss);
        EXPECT_NEAR(*loss, c.lossDb, 1e-6);
    }
}

// The k-th of 1024 cells, one pulse, against Π_{i<k} (n−i)/(n−i+α) summed
// in logarithms: from rank 477 to 548 C(1024, k) is past a double, where
// the density's weight once overflowed to NaN.
TEST(CfarTest, OrderedStatisticOfManyCellsMeetsItsProduct) {
    for (const int rank : {1, 300, 476, 477, 512, 548, 549, 800, 1024}) {
        const Cfar os{CfarKind::OrderedStatistic, 1024, rank};
        const std::optional<double> alpha = cfarMultiplier(os, 1e-6, 1);
        ASSERT_TRUE(alpha) << rank;
        double logClosed = 0;
        for (int i = 0; i < rank; ++i) {
            logClosed += std::log((1024.0 - i) / (1024.0 - i + *alpha));
        }
        EXPECT_NEAR(logClosed, std::log(1e-6), 1e-9) << rank;
    }
}

// Rank 1 of 64 at p(FA) 10⁻¹² needs α = n/p(FA) − n = 6.4·10¹³, far
// beyond the guess the search starts from; its p(D) of 90 % then needs
// 1 + χ = 9α/n, 129.5 dB: no S/N, no loss, never the guess.
TEST(CfarTest, OrderedStatisticOfRankOneReachesItsMultiplier) {
    const Cfar os{CfarKind::OrderedStatistic, 64, 1};
    for (const double falseAlarm : {1e-6, 1e-12, 1e-16}) {
        const std::optional<double> alpha = cfarMultiplier(os, falseAlarm, 1);
        ASSERT_TRUE(alpha) << falseAlarm;
        EXPECT_NEAR(*alpha / (64 / falseAlarm - 64), 1, 1e-9) << falseAlarm;
    }
    EXPECT_FALSE(cfarRequiredSnrDb(os, Model::Swerling1, 1e-12, 0.9, 1));
    EXPECT_FALSE(cfarLossDb(os, Model::Swerling1, 1e-12, 0.9, 1));
    // A p(FA) no double tail of Z can hold is refused, not guessed.
    EXPECT_FALSE(cfarMultiplier(os, 1e-300, 1));
}

// A Monte Carlo run of each detector, fixed seed: exponential noise cells,
// a Swerling I target in the cell under test; p(FA) and p(D) within 4
// standard errors of the averaged laws.
TEST(CfarTest, MonteCarloRunsAgreeWithTheLaws) {
    std::mt19937_64 random(20261213);
    std::exponential_distribution<double> unit(1.0);
    constexpr int kTrials = 200000;
    const double chi = std::pow(10.0, 1.2);  // 12 dB
    for (const Cfar cfar :
         {Cfar{CfarKind::CellAveraging, 16, 0}, Cfar{CfarKind::GreatestOf, 16, 0},
          Cfar{CfarKind::SmallestOf, 16, 0}, Cfar{CfarKind::OrderedStatistic, 16, 12}}) {
        const double alpha = *cfarMultiplier(cfar, 1e-2, 1);
        const double m = cfar.kind == CfarKind::CellAveraging      ? 16
                         : cfar.kind == CfarKind::OrderedStatistic ? 1
                                                                   : 8;
        int falseAlarms = 0;
        int detections = 0;
        std::vector<double> cells(16);
        for (int t = 0; t < kTrials; ++t) {
            for (double& cell : cells) {
                cell = unit(random);
            }
            double z = 0;
            if (cfar.kind == CfarKind::OrderedStatistic) {
                std::nth_element(cells.begin(), cells.begin() + 11, cells.end());
                z = cells[11];
            } else {
                double lead = 0;
                double lag = 0;
                for (int i = 0; i < 8; ++i) {
                    lead += cells[i];
                    lag += cells[i + 8];
                }
                z = cfar.kind == CfarKind::CellAveraging ? lead + lag
                    : cfar.kind == CfarKind::GreatestOf  ? std::max(lead, lag)
                                                         : std::min(lead, lag);
            }
            const double threshold = alpha * z / m;
            falseAlarms += unit(random) > threshold;
            detections += (1 + chi) * unit(random) > threshold;
        }
        const double pd = cfarDetection(cfar, alpha, Model::Swerling1, chi, 1);
        auto within = [](int count, double p) {
            return std::abs(count / double(kTrials) - p) < 4 * std::sqrt(p * (1 - p) / kTrials);
        };
        EXPECT_TRUE(within(falseAlarms, 1e-2)) << int(cfar.kind) << ' ' << falseAlarms;
        EXPECT_TRUE(within(detections, pd)) << int(cfar.kind) << ' ' << detections << ' ' << pd;
    }
}

// Few cells and a small p(FA) make α large, so the threshold a CFAR sets on
// a quiet window lies beyond where e^−T is a normal double: p(D) of a
// strong Swerling I target must still be what a Monte Carlo run finds.
TEST(CfarTest, FewCellsAndSmallFalseAlarmsAgreeWithMonteCarlo) {
    struct Case {
        Cfar cfar;
        double falseAlarm;
        double decibels;
    };
    const Case cases[] = {
        {{CfarKind::SmallestOf, 4, 0}, 1e-6, 40},
        {{CfarKind::GreatestOf, 4, 0}, 1e-12, 50},
        {{CfarKind::OrderedStatistic, 8, 6}, 1e-12, 40},
        {{CfarKind::CellAveraging, 4, 0}, 1e-12, 50},
    };
    std::mt19937_64 random(7);
    std::exponential_distribution<double> unit(1.0);
    constexpr int kTrials = 100000;
    for (const Case& c : cases) {
        const int n = c.cfar.cells;
        const double chi = std::pow(10.0, c.decibels / 10);
        const double alpha = *cfarMultiplier(c.cfar, c.falseAlarm, 1);
        const double m = c.cfar.kind == CfarKind::CellAveraging      ? n
                         : c.cfar.kind == CfarKind::OrderedStatistic ? 1
                                                                     : n / 2.0;
        std::vector<double> cells(static_cast<std::size_t>(n));
        int detections = 0;
        for (int t = 0; t < kTrials; ++t) {
            for (double& cell : cells) {
                cell = unit(random);
            }
            double z = 0;
            if (c.cfar.kind == CfarKind::OrderedStatistic) {
                std::nth_element(cells.begin(), cells.begin() + (c.cfar.rank - 1), cells.end());
                z = cells[static_cast<std::size_t>(c.cfar.rank - 1)];
            } else {
                double lead = 0;
                double lag = 0;
                for (int i = 0; i < n / 2; ++i) {
                    lead += cells[static_cast<std::size_t>(i)];
                    lag += cells[static_cast<std::size_t>(i + n / 2)];
                }
                z = c.cfar.kind == CfarKind::CellAveraging ? lead + lag
                    : c.cfar.kind == CfarKind::GreatestOf  ? std::max(lead, lag)
                                                           : std::min(lead, lag);
            }
            detections += (1 + chi) * unit(random) > alpha * z / m;
        }
        const double pd = cfarDetection(c.cfar, alpha, Model::Swerling1, chi, 1);
        const double found = detections / double(kTrials);
        EXPECT_NEAR(found, pd, 4 * std::sqrt(pd * (1 - pd) / kTrials) + 1e-4)
            << int(c.cfar.kind) << " n " << n << " pfa " << c.falseAlarm << " " << c.decibels;
    }
}

}  // namespace
}  // namespace roccalc::chain
