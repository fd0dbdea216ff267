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
