// p(miss) taken as its own sum: it must agree with 1 − p(D) where that
// difference keeps its digits, and keep them where it does not.
#include "design/miss_probability.h"

#include <gtest/gtest.h>

#include <cmath>

#include "design/detection_probability.h"

namespace {

using roccalc::design::detectionProbability;
using roccalc::design::kModels;
using roccalc::design::missProbability;
using roccalc::design::Model;

double power(double db) {
    return std::pow(10.0, db / 10);
}

TEST(MissProbability, AgreesWithOneLessDetectionWhereThatKeepsItsDigits) {
    for (const Model model : kModels) {
        for (const int pulses : {1, 2, 3, 10, 100, 1000}) {
            for (const double pfa : {0.3, 1e-6, 1e-12}) {
                for (const double db : {-20.0, -5.0, 0.0, 5.0, 10.0, 15.0}) {
                    const double pd = detectionProbability(model, pfa, power(db), pulses);
                    if (pd > 0.999) {
                        continue;
                    }
                    const double miss = missProbability(model, pfa, power(db), pulses);
                    EXPECT_NEAR(miss, 1 - pd, 1e-10 * (1 - pd) + 2e-16)
                        << static_cast<int>(model) << " N " << pulses << " pfa " << pfa << " " << db
                        << " dB";
                }
            }
        }
    }
}

// Values from mpmath at 40 digits, where 1 − p(D) is 0 or all rounding:
// the Poisson sum of the steady target, 1 − p(FA)^(1/(1+χ)) of Swerling I
// with one pulse, P(N, T/(1 + χ)) of Swerling II.
TEST(MissProbability, KeepsItsDigitsNearCertainDetection) {
    struct Case {
        Model model;
        int pulses;
        double pfa;
        double db;
        double miss;
    };
    const Case cases[] = {
        {Model::Swerling0, 1, 1e-6, 20, 1.9206399652607921e-19},
        {Model::Swerling1, 1, 1e-6, 60, 1.3815401308931899e-5},
        {Model::Swerling2, 10, 1e-6, 30, 3.7140425238775746e-22},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(missProbability(c.model, c.pfa, power(c.db), c.pulses), c.miss, 1e-10 * c.miss);
    }
}

TEST(MissProbability, IsZeroBelowTheSmallestDoubleAndNeverNotANumber) {
    for (const Model model : kModels) {
        for (const int pulses : {1, 10000}) {
            for (const double db : {-40.0, 60.0}) {
                const double miss = missProbability(model, 1e-14, power(db), pulses);
                EXPECT_TRUE(std::isfinite(miss) && miss >= 0 && miss <= 1);
            }
        }
    }
    EXPECT_EQ(missProbability(Model::Swerling0, 1e-6, power(60), 1), 0);
}

}  // namespace
