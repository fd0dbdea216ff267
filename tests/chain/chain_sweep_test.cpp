// Random designs over the chain's whole domain, as the doors take it:
// p(FA) 10⁻¹⁴ to 0.5, p(D) above it up to 1 − 10⁻⁹ or an S/N of −40 to
// 60 dB, 1 to 10 000 pulses, 1 to 1024 reference cells of any kind and
// rank, M of N up to 100 dwells, 1 to 1000 scans. Every figure is a
// number, every probability in [0, 1], and the ones found give back what
// they were found for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "chain/cfar.h"
#include "chain/chain_query.h"
#include "design/detection_probability.h"
#include "design/model.h"

namespace roccalc::chain {
namespace {

using design::Model;

// Wraps one 64-bit Mersenne Twister that is seeded once, so a test's whole run of designs repeats
// from its seed. Every method advances that one engine, so the order of the calls decides what
// each draw gives.
class Draw {
  public:
    explicit Draw(unsigned seed) : random_(seed) {}
    // Builds a new distribution on each call, over [low, high); the engine holds all the state.
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    // Draws uniformly in the exponent, so each decade is equally likely: for 1e-14 to 0.5 the
    // exponent comes from −14 to about −0.301. Both ends must be above 0.
    double logUniform(double low, double high) {
        return std::pow(10.0, uniform(std::log10(low), std::log10(high)));
    }
    // Both ends are included.
    int whole(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // Rounds a log-uniform draw to the nearest whole number and clamps it into [low, high]. For 1
    // to 1024 the ranges 1–10, 10–100 and 100–1000 each come about equally often.
    int logWhole(int low, int high) {
        return std::clamp(static_cast<int>(std::lround(logUniform(low, high))), low, high);
    }
    // Gives true with probability p.
    bool chance(double p) { return uniform(0, 1) < p; }

  private:
    std::mt19937_64 random_;
};

// Gives no CFAR in 40 % of draws. Otherwise it casts a kind from 0 to 3, draws the cell count on a
// log scale and starts with rank 0.
std::optional<Cfar> drawCfar(Draw& draw) {
    if (!draw.chance(0.6)) {
        return std::nullopt;
    }
    const auto kind = static_cast<CfarKind>(draw.whole(0, 3));
    Cfar cfar{kind, draw.logWhole(1, 1024), 0};
    if (kind == CfarKind::GreatestOf || kind == CfarKind::SmallestOf) {
        // Greatest-of and smallest-of get an even count of at least 2: 7 becomes 6, and 1 becomes
        // 0 and then 2.
        cfar.cells = std::max(2, cfar.cells - cfar.cells % 2);
    }
    if (kind == CfarKind::OrderedStatistic) {
        // Only the ordered statistic gets a rank, from 1 up to its cell count.
        cfar.rank = draw.whole(1, cfar.cells);
    }
    return cfar;
}

// Draws each field in a fixed order, so the seed alone fixes every round's request.
ChainRequest drawRequest(Draw& draw) {
    ChainRequest request;
    request.cfar = drawCfar(draw);
    const int models = static_cast<int>(std::size(design::kModels));
    // With a CFAR the model comes from index 1 upward; without one, index 0 can be drawn too.
    request.model = design::kModels[draw.whole(request.cfar ? 1 : 0, models - 1)];
    request.falseAlarm = draw.logUniform(1e-14, 0.5);
    if (draw.chance(0.7)) {
        double detection = 0;
        // 1 − logUniform(1e-9, 1) puts p(D) between 0 and 1 − 10⁻⁹, dense near 1: a draw of 10⁻³
        // gives 0.999. A p(D) not above p(FA), NaN included, is drawn again.
        do {
            detection = 1 - draw.logUniform(1e-9, 1);
        } while (!(detection > request.falseAlarm));
        request.detection = detection;
    } else {
        // In the other 30 % the S/N is given and the p(D) is left to be found.
        request.snrDb = draw.uniform(-40, 60);
    }
    request.pulses = draw.logWhole(1, 10000);
    if (draw.chance(0.5)) {
        request.dwells = draw.logWhole(1, 100);
        // For M of N, confirm runs from 1 up to dwells.
        request.confirm = draw.whole(1, request.dwells);
    }
    if (draw.chance(0.3)) {
        request.scans = draw.logWhole(1, 1000);
    }
    return request;
}

// Prints 17 digits so that a failed round's trace gives its numbers back exactly. The values -1
// and -999 mark an absent p(D) or S/N.
std::string described(const ChainRequest& r) {
    std::ostringstream text;
    text.precision(17);
    text << "model " << static_cast<int>(r.model) << " pfa " << r.falseAlarm << " pd "
         << r.detection.value_or(-1) << " snr " << r.snrDb.value_or(-999) << " N " << r.pulses
         << " M/N " << r.confirm << '/' << r.dwells << " scans " << r.scans;
    if (r.cfar) {
        text << " cfar " << static_cast<int>(r.cfar->kind) << " n " << r.cfar->cells << " k "
             << r.cfar->rank;
    }
    return text.str();
}

// An absent value passes.
void expectProbability(const std::optional<double>& p, const char* name) {
    if (p) {
        EXPECT_TRUE(*p >= 0 && *p <= 1) << name << ' ' << *p;
    }
}

// The dwell's p(D) at the S/N found, through the CFAR or without.
double dwellDetectionAt(const ChainRequest& r, const ChainAnswer& a) {
    // Converts dB to a power ratio: 13 dB gives 10^1.3 ≈ 19.95. It needs snrDb, and also cfarAlpha
    // when there is a CFAR.
    const double snr = std::pow(10.0, *a.snrDb / 10);
    return r.cfar ? cfarDetection(*r.cfar, *a.cfarAlpha, r.model, snr, r.pulses)
                  : design::detectionProbability(r.model, a.dwellFalseAlarm, snr, r.pulses);
}

// Runs 200 rounds from one fixed seed, and each round is traced by its request.
TEST(ChainSweepTest, EveryAnswerIsANumberAndHoldsWhatItWasFoundFor) {
    Draw draw(20260412);
    for (int round = 0; round < 200; ++round) {
        const ChainRequest request = drawRequest(draw);
        SCOPED_TRACE(described(request));
        const ChainAnswer answer = answerChain(request);
        // dwellFalseAlarm is a plain double, so it is wrapped to let all nine figures go through
        // the one loop.
        for (const std::optional<double>& value :
             {std::optional(answer.dwellFalseAlarm), answer.scanDetection, answer.dwellDetection,
              answer.snrDb, answer.detection, answer.cfarAlpha, answer.cfarLossDb,
              answer.binaryLossDb, answer.binaryLooksLossDb}) {
            // isfinite rejects NaN and both infinities.
            EXPECT_TRUE(!value || std::isfinite(*value)) << *value;
        }
        expectProbability(answer.dwellFalseAlarm, "dwell p(FA)");
        expectProbability(answer.dwellDetection, "dwell p(D)");
        expectProbability(answer.scanDetection, "scan p(D)");
        expectProbability(answer.detection, "p(D)");
        // Inside the domain the CFAR's α is always found.
        ASSERT_EQ(answer.cfarAlpha.has_value(), request.cfar.has_value());
        if (request.cfar) {
            EXPECT_GT(*answer.cfarAlpha, 0);
            // Compares as a ratio because p(FA) goes down to 10⁻¹⁴, where an absolute tolerance of
            // 1e-8 would pass anything.
            EXPECT_NEAR(cfarFalseAlarm(*request.cfar, *answer.cfarAlpha, request.pulses) /
                            answer.dwellFalseAlarm,
                        1, 1e-8);
        }
        // When an S/N is given, only a p(D) must come back; the checks below are for a given p(D).
        if (!request.detection) {
            ASSERT_TRUE(answer.detection);
            continue;
        }
        // The S/N may not be found. When it is, it lies within the −40 to 60 dB range and gives
        // back the dwell's p(D).
        if (answer.snrDb) {
            EXPECT_GE(*answer.snrDb, -40);
            EXPECT_LE(*answer.snrDb, 60);
            EXPECT_NEAR(dwellDetectionAt(request, answer), *answer.dwellDetection, 1e-6);
        }
        if (answer.binaryLooksLossDb) {
            // Allows for rounding just under zero.
            EXPECT_GE(*answer.binaryLooksLossDb, -1e-9);
        }
    }
}

// The laws themselves at any α a caller may pass (Python's doors take any
// finite α above 0) and at the S/N's ends, where p(D) has stepped past 1.
TEST(ChainSweepTest, LawsStayProbabilitiesAtAnyMultiplier) {
    Draw draw(7);
    for (int round = 0; round < 300; ++round) {
        // The argument of value_or is evaluated every round, so the fallback's draw is taken even
        // when a CFAR was drawn. That keeps each round's use of the stream fixed.
        Cfar cfar = drawCfar(draw).value_or(Cfar{CfarKind::CellAveraging, draw.logWhole(1, 1024)});
        const int pulses = draw.logWhole(1, 10000);
        // Draws α from 10⁻⁶ to 10²⁰ on a log scale.
        const double alpha = draw.logUniform(1e-6, 1e20);
        // Uses indexes 1 to 5, as drawRequest does when there is a CFAR.
        const Model model = design::kModels[draw.whole(1, 5)];
        // In 30 % of rounds the S/N sits exactly at the top end, 60 dB.
        const double snrDb = draw.chance(0.3) ? 60 : draw.uniform(-40, 60);
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(cfar.kind) << " n " << cfar.cells << " k "
                     << cfar.rank << " N " << pulses << " alpha " << alpha << " model "
                     << static_cast<int>(model) << " snr " << snrDb);
        const double falseAlarm = cfarFalseAlarm(cfar, alpha, pulses);
        EXPECT_TRUE(falseAlarm >= 0 && falseAlarm <= 1) << falseAlarm;
        const double detection =
            cfarDetection(cfar, alpha, model, std::pow(10.0, snrDb / 10), pulses);
        EXPECT_TRUE(detection >= 0 && detection <= 1) << detection;
    }
}

}  // namespace
}  // namespace roccalc::chain
