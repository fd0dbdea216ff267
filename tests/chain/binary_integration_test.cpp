#include "chain/binary_integration.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chain/chain_basics.h"
#include "design/required_snr.h"

namespace roccalc::chain {
namespace {

using design::Model;

TEST(BinaryIntegrationTest, ReproducesTheTwoOfThreeFigures) {
    EXPECT_NEAR(mOfN(0.8, 2, 3), 0.896, 1e-12);
    EXPECT_NEAR(mOfN(1e-3, 2, 3) / 2.998e-6, 1, 1e-12);
    for (const auto& [m, n] : {std::pair{1, 1}, {2, 3}, {3, 5}, {7, 10}}) {
        for (const double p : {1e-9, 0.3, 0.97}) {
            EXPECT_NEAR(mOfN(singleDwellFor(p, m, n), m, n) / p, 1, 1e-10) << m << '/' << n;
        }
    }
}

// The rule's required S/N against its own definition, and its loss against
// non-coherent integration of the same pulses: a cost where the pulses
// fluctuate alike in both (steady, or pulse to pulse); a Swerling I target
// fluctuates dwell to dwell, and the rule's independent dwells may gain.
TEST(BinaryIntegrationTest, RequiredSnrAndLoss) {
    for (const Model model : {Model::Swerling0, Model::Swerling1, Model::Swerling2}) {
        const auto snr = mOfNRequiredSnrDb(model, 1e-6, 0.9, 3, 5, 1);
        ASSERT_TRUE(snr);
        EXPECT_NEAR(
            *snr,
            *design::requiredSnrDb(model, singleDwellFor(1e-6, 3, 5), singleDwellFor(0.9, 3, 5), 1),
            1e-12);
        if (model != Model::Swerling1) {
            EXPECT_GT(*binaryIntegrationLossDb(model, 1e-6, 0.9, 3, 5, 1), 0) << int(model);
        }
        const int best = optimumM(model, 1e-6, 0.9, 10, 1);
        for (int m = 1; m <= 10; ++m) {
            EXPECT_GE(*mOfNRequiredSnrDb(model, 1e-6, 0.9, m, 10, 1) + 1e-12,
                      *mOfNRequiredSnrDb(model, 1e-6, 0.9, best, 10, 1));
        }
    }
}

// Figures computed apart from this code (40 digits): Swerling I, 3 of 5
// single-pulse dwells, p(FA) 10⁻⁶, p(D) 90 %. Against the 5 pulses of one
// Rayleigh draw the rule gains 3.0988 dB, as the model defines that loss;
// against 5 looks drawn anew (Swerling II's 5 pulses) it costs 3.1824 dB.
TEST(BinaryIntegrationTest, NamesBothReferencesOfTheLoss) {
    EXPECT_NEAR(*binaryIntegrationLossDb(Model::Swerling1, 1e-6, 0.9, 3, 5, 1), -3.098820198822603,
                1e-6);
    EXPECT_NEAR(*binaryLooksLossDb(Model::Swerling1, 1e-6, 0.9, 3, 5, 1), 3.182428316121282, 1e-6);
}

// N looks of several pulses, each look one draw: the sum is G(NP − mN) +
// (1 + Pχ/m)·G(mN), integrated apart from this code's count mixture (m = 1
// for Swerling I, 2 for III); p(FA) 10⁻⁶, p(D) 90 %.
TEST(BinaryIntegrationTest, IndependentLooksMeetTheirFigures) {
    struct Case {
        Model model;
        int looks;
        int pulses;
        double snrDb;
    };
    for (const Case& c : {Case{Model::Swerling1, 5, 1, 9.361281151558203},
                          Case{Model::Swerling1, 5, 10, 2.612672095846571},
                          Case{Model::Swerling1, 3, 4, 7.734740026020109},
                          Case{Model::Swerling3, 5, 10, 1.689408119012779}}) {
        const auto snr = independentLooksSnrDb(c.model, 1e-6, 0.9, c.looks, c.pulses);
        ASSERT_TRUE(snr) << int(c.model) << ' ' << c.looks << 'x' << c.pulses;
        EXPECT_NEAR(*snr, c.snrDb, 1e-6) << int(c.model) << ' ' << c.looks << 'x' << c.pulses;
    }
}

// The rule sees no more than its looks do: against them it never gains,
// for any model, rule, dwell length and p(D).
TEST(BinaryIntegrationTest, LossAgainstIndependentLooksIsNeverAGain) {
    for (const Model model : design::kModels) {
        for (const auto& [m, n] : {std::pair{1, 4}, {2, 3}, {3, 5}, {4, 4}, {7, 10}}) {
            for (const int pulses : {1, 3, 10}) {
                for (const double detection : {0.5, 0.9, 0.99}) {
                    const auto loss = binaryLooksLossDb(model, 1e-6, detection, m, n, pulses);
                    ASSERT_TRUE(loss);
                    EXPECT_GE(*loss, -1e-9)
                        << int(model) << ' ' << m << '/' << n << ' ' << pulses << ' ' << detection;
                }
            }
        }
    }
}

// A million dwells of 10 000 pulses is past an int: none, not a wrapped
// count of pulses.
TEST(BinaryIntegrationTest, TooManyPulsesInAllGiveNone) {
    EXPECT_FALSE(binaryIntegrationLossDb(Model::Swerling1, 1e-6, 0.9, 1, 1000000, 10000));
    EXPECT_FALSE(binaryLooksLossDb(Model::Swerling1, 1e-6, 0.9, 1, 1000000, 10000));
}

TEST(ChainBasicsTest, ScansTimesAndInverses) {
    EXPECT_DOUBLE_EQ(cumulativeDetection({0.5, 0.5}), 0.75);
    // Many small p(D) keep their digits: 1 − (1 − 1e-12)^1000 ≈ 1e-9.
    EXPECT_NEAR(cumulativeDetection(std::vector<double>(1000, 1e-12)) / 1e-9, 1, 1e-6);
    EXPECT_DOUBLE_EQ(falseAlarmTime(1e-6, 1e6), 1);
    EXPECT_DOUBLE_EQ(falseAlarmOfTime(100, 1e6), 1e-8);

    for (const Model model : design::kModels) {
        // A hair above the root: p(D) there is 0.9 to the search's 1e-9 dB.
        const double snr = *design::requiredSnrDb(model, 1e-6, 0.9, 10) + 1e-6;
        EXPECT_NEAR(*falseAlarmFor(model, snr, 0.9, 10) / 1e-6, 1, 1e-4) << int(model);
        EXPECT_EQ(*smallestPulses(model, 1e-6, 0.9, snr), 10) << int(model);
    }
    EXPECT_FALSE(smallestPulses(Model::Swerling1, 1e-6, 0.9, -30));

    // Peebles' approximation beside the exact gain of a steady target.
    for (const int n : {2, 10, 100}) {
        const double exact = *design::requiredSnrDb(Model::Swerling0, 1e-6, 0.9, 1) -
                             *design::requiredSnrDb(Model::Swerling0, 1e-6, 0.9, n);
        EXPECT_NEAR(peeblesGainDb(1e-6, 0.9, n), exact, 0.6) << n;
    }
    const double looks = *design::requiredSnrDb(Model::Swerling1, 1e-6, 0.9, 4);
    EXPECT_NEAR(*coherentThenNoncoherentSnrDb(Model::Swerling1, 1e-6, 0.9, 10, 4), looks - 10,
                1e-12);
}

}  // namespace
}  // namespace roccalc::chain
