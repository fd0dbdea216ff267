// The design engine's p(D) and required S/N against an independent
// computation: the statistic's law given the target's power, Boost's
// non-central χ², averaged over the power by adaptive quadrature (no closed
// form, no mixture sum), and a Monte Carlo run.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/gamma.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "design/detection_probability.h"
#include "design/required_snr.h"

namespace {

using roccalc::design::DetectionCurve;
using roccalc::design::detectionProbability;
using roccalc::design::Model;
using roccalc::design::modelTitle;
using roccalc::design::requiredSnrDb;
namespace bm = boost::math;

double powerRatio(double decibels) {
    return std::pow(10.0, decibels / 10);
}

// p(D) given the total signal power s over the N pulses: the sum of the N
// pulses' powers (×2) is non-central χ² with 2N degrees of freedom.
double givenPower(double threshold, double snr, int pulses, double s) {
    if (s * snr == 0) {
        return bm::gamma_q(static_cast<double>(pulses), threshold);
    }
    // Far above the threshold (a Chebyshev-sized margin of 12 standard
    // deviations) the law's tail is below anything a double next to 1
    // shows; Boost's sum would take ~√λ terms for nothing.
    const double mean = 2.0 * pulses + 2 * snr * s;
    if (mean - 12 * std::sqrt(2 * (2.0 * pulses + 4 * snr * s)) > 2 * threshold) {
        return 1;
    }
    const bm::non_central_chi_squared_distribution<double> law(2.0 * pulses, 2 * snr * s);
    return bm::cdf(bm::complement(law, 2 * threshold));
}

// E over s ~ scale·Gamma(shape, 1) of givenPower, piece by piece: where
// the density lives, cut where p(D) given s turns (the non-central mean
// 2N + 2χs crossing 2T), so that no turn falls between the rule's nodes.
double averaged(double threshold, double snr, int pulses, double shape, double scale) {
    const bm::gamma_distribution<double> power(shape, scale);
    const double low = bm::quantile(power, 1e-30);
    const double high = bm::quantile(bm::complement(power, 1e-30));
    std::vector<double> cuts{low, high};
    const double turn = std::max(threshold - pulses, 1.0) / snr;
    for (double cut = turn / 64; cut < high; cut *= 2) {
        if (cut > low) {
            cuts.push_back(cut);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    auto integrand = [&](double s) {
        return bm::pdf(power, s) * givenPower(threshold, snr, pulses, s);
    };
    double sum = 0;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        sum += bm::quadrature::gauss_kronrod<double, 61>::integrate(integrand, cuts[k], cuts[k + 1],
                                                                    3, 1e-13);
    }
    return sum;
}

double referencePd(Model model, double falseAlarm, double snr, int pulses) {
    const double n = pulses;
    if (model == Model::Coherent) {
        const double z = std::sqrt(2.0) * bm::erfc_inv(2 * falseAlarm);
        return 0.5 * std::erfc((z - std::sqrt(2 * n * snr)) / std::sqrt(2.0));
    }
    const double threshold = bm::gamma_q_inv(n, falseAlarm);
    switch (model) {
        case Model::Swerling0:
            return givenPower(threshold, snr, pulses, n);
        case Model::Swerling1:
            return averaged(threshold, snr, pulses, 1, n);
        case Model::Swerling2:
            return averaged(threshold, snr, pulses, n, 1);
        case Model::Swerling3:
            return averaged(threshold, snr, pulses, 2, n / 2);
        case Model::Swerling4:
            return averaged(threshold, snr, pulses, 2 * n, 0.5);
        case Model::Coherent:
            break;
    }
    return NAN;
}

constexpr Model kAll[] = {Model::Coherent,  Model::Swerling0, Model::Swerling1,
                          Model::Swerling2, Model::Swerling3, Model::Swerling4};

// The domain's corners and middle: every model, N from 1 to 1000, p(FA)
// from 1e-14 to 0.5, S/N from −20 to 30 dB (where p(D) runs from p(FA) to 1).
TEST(DetectionProbabilityTest, AgreesWithAveragedNonCentralChiSquared) {
    double largest = 0;
    std::string where;
    for (const Model model : kAll) {
        for (const int pulses : {1, 2, 3, 10, 100, 1000}) {
            for (const double falseAlarm : {1e-14, 1e-6, 1e-2, 0.5}) {
                for (const double decibels : {-20.0, -5.0, 0.0, 5.0, 12.0, 20.0, 30.0}) {
                    const double snr = powerRatio(decibels);
                    const double pd = detectionProbability(model, falseAlarm, snr, pulses);
                    const double reference = referencePd(model, falseAlarm, snr, pulses);
                    const std::string what =
                        std::string(modelTitle(model, roccalc::text::kSourceLanguage)) +
                        " N=" + std::to_string(pulses) + " pfa=" + std::to_string(falseAlarm) +
                        " snr=" + std::to_string(decibels) + " dB";
                    ASSERT_TRUE(std::isfinite(pd)) << what;
                    // Relative to the smaller of p(D) and 1 − p(D): both
                    // tails matter to a design.
                    const double scale = std::min(reference, 1 - reference);
                    const double difference = std::abs(pd - reference);
                    const double relative = difference / std::max(scale, 1e-300);
                    EXPECT_LE(difference, 1e-9 * scale + 3e-14)
                        << what << ": " << pd << " against " << reference;
                    if (scale > 1e-6 && relative > largest) {
                        largest = relative;
                        where = what;
                    }
                }
            }
        }
    }
    std::cout << "largest relative difference: " << largest << " at " << where << '\n';
}

// Swerling IV by simulation: N pulses, each its own power from a χ² law of
// 4 degrees of freedom (mean χ) and a random phase, in complex noise of
// power 1; the share of sums above T, within 4.5 standard errors.
TEST(DetectionProbabilityTest, SwerlingFourAgreesWithMonteCarlo) {
    constexpr int pulses = 4;
    constexpr double falseAlarm = 1e-2;
    const double snr = powerRatio(3);
    const double threshold = bm::gamma_q_inv(static_cast<double>(pulses), falseAlarm);
    std::mt19937_64 random(20261213);
    std::normal_distribution<double> gaussian(0, std::sqrt(0.5));  // per real component
    std::gamma_distribution<double> power(2, snr / 2);
    std::uniform_real_distribution<double> phase(0, 2 * M_PI);
    constexpr int trials = 400000;
    int detected = 0;
    for (int trial = 0; trial < trials; ++trial) {
        double sum = 0;
        for (int k = 0; k < pulses; ++k) {
            const double amplitude = std::sqrt(power(random));
            const double angle = phase(random);
            const double re = amplitude * std::cos(angle) + gaussian(random);
            const double im = amplitude * std::sin(angle) + gaussian(random);
            sum += re * re + im * im;
        }
        detected += sum > threshold ? 1 : 0;
    }
    const double share = static_cast<double>(detected) / trials;
    const double pd = detectionProbability(Model::Swerling4, falseAlarm, snr, pulses);
    const double standardError = std::sqrt(pd * (1 - pd) / trials);
    EXPECT_NEAR(share, pd, 4.5 * standardError);
}

// More S/N never detects less, and p(D) stays a probability, from −40 to
// 60 dB, at the domain's smallest p(FA) and its largest N too. (Near 1, at
// N = 10 000, Boost's incomplete gamma itself wobbles by a few 1e-15.)
TEST(DetectionProbabilityTest, RisesWithSignalToNoise) {
    for (const Model model : kAll) {
        for (const int pulses : {1, 7, 1000, 10000}) {
            for (const double falseAlarm : {1e-14, 1e-3, 0.5}) {
                double last = 0;
                for (double decibels = -40; decibels <= 60; decibels += 0.5) {
                    const double pd =
                        detectionProbability(model, falseAlarm, powerRatio(decibels), pulses);
                    ASSERT_TRUE(pd >= 0 && pd <= 1)
                        << modelTitle(model, roccalc::text::kSourceLanguage) << " N=" << pulses;
                    EXPECT_GE(pd, last - 1e-14)
                        << modelTitle(model, roccalc::text::kSourceLanguage) << " N=" << pulses
                        << " pfa=" << falseAlarm << " at " << decibels;
                    last = pd;
                }
            }
        }
    }
}

// A threshold far above what the pulses can reach (a CFAR's noise estimate
// deep in its tail asks for one) gives 0 at once: every term underflows,
// and the sum must stop rather than walk on for ever.
TEST(DetectionProbabilityTest, AThresholdBeyondReachGivesZeroAtOnce) {
    for (const Model model : kAll) {
        if (modelRow(model).detector != roccalc::design::Detector::SquareLaw) {
            continue;
        }
        for (const double threshold : {800.0, 5000.0, 1e5}) {
            EXPECT_EQ(roccalc::design::detectionAtThreshold(model, threshold, 1e-3, 1), 0)
                << modelTitle(model, roccalc::text::kSourceLanguage) << " T=" << threshold;
        }
    }
}

// The required S/N brackets the target in the independent p(D): a hair
// lower misses it, a hair higher reaches it.
TEST(RequiredSnrTest, ReachesTheTargetInTheReference) {
    for (const Model model : kAll) {
        for (const int pulses : {1, 10, 100}) {
            for (const auto& [falseAlarm, detection] :
                 {std::pair{1e-14, 0.5}, {1e-6, 0.9}, {1e-3, 0.999}, {0.3, 0.5}}) {
                const std::optional<double> decibels =
                    requiredSnrDb(model, falseAlarm, detection, pulses);
                ASSERT_TRUE(decibels)
                    << modelTitle(model, roccalc::text::kSourceLanguage) << " N=" << pulses;
                const double below =
                    referencePd(model, falseAlarm, powerRatio(*decibels - 1e-5), pulses);
                const double above =
                    referencePd(model, falseAlarm, powerRatio(*decibels + 1e-5), pulses);
                EXPECT_LT(below, detection)
                    << modelTitle(model, roccalc::text::kSourceLanguage) << " N=" << pulses;
                EXPECT_GT(above, detection)
                    << modelTitle(model, roccalc::text::kSourceLanguage) << " N=" << pulses;
            }
        }
    }
}

// The search stops within 1e-9 dB of the engine's own root: p(D) a
// billionth of a decibel either side lies either side of the target.
// (A search that stopped early, on a lucky small step, lands outside.)
TEST(RequiredSnrTest, WithinABillionthOfADecibelOfItsRoot) {
    int checked = 0;
    for (const Model model : kAll) {
        for (const int pulses : {1, 2, 10, 29, 30, 100, 1000}) {
            for (const double falseAlarm : {1e-14, 1e-6, 1e-3, 0.3}) {
                const DetectionCurve curve(model, falseAlarm, pulses);
                for (const double detection : {0.31, 0.5, 0.77, 0.9, 0.99, 0.9999}) {
                    if (detection <= falseAlarm) {
                        continue;
                    }
                    const std::optional<double> decibels = requiredSnrDb(curve, detection);
                    if (!decibels) {
                        continue;  // outside −40 … 60 dB
                    }
                    const auto where = [&] {
                        return std::string(modelTitle(model, roccalc::text::kSourceLanguage)) +
                               " N=" + std::to_string(pulses) +
                               " pfa=" + std::to_string(falseAlarm) +
                               " pd=" + std::to_string(detection);
                    };
                    // Up to p(D)'s own rounding, which at a gentle slope
                    // (a small S/N, many pulses) outweighs a billionth of a dB.
                    EXPECT_LE(curve.at(powerRatio(*decibels - 1e-9)), detection + 1e-10) << where();
                    EXPECT_GE(curve.at(powerRatio(*decibels + 1e-9)), detection - 1e-10) << where();
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 700);
}

// The figures of the independent design table: p(FA) 1e-6, p(D) 0.9.
TEST(RequiredSnrTest, PublishedFigures) {
    struct Row {
        Model model;
        int pulses;
        double decibels;
    };
    for (const Row& row : {Row{Model::Coherent, 1, 12.6032},
                           {Model::Swerling0, 1, 13.1835},
                           {Model::Swerling1, 1, 21.1436},
                           {Model::Swerling2, 1, 21.1436},
                           {Model::Swerling3, 1, 17.2960},
                           {Model::Coherent, 10, 2.6032},
                           {Model::Swerling0, 10, 5.2675},
                           {Model::Swerling1, 10, 13.4996},
                           {Model::Swerling2, 10, 6.2918},
                           {Model::Swerling3, 10, 9.6013}}) {
        const std::optional<double> decibels = requiredSnrDb(row.model, 1e-6, 0.9, row.pulses);
        ASSERT_TRUE(decibels);
        EXPECT_NEAR(*decibels, row.decibels, 0.5e-4)
            << modelTitle(row.model, roccalc::text::kSourceLanguage) << " N=" << row.pulses;
    }
}

}  // namespace
