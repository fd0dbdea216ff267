/*
 * Maps an S/N per pulse to p(D) in percent for whichever law the variant holds: the design
 * engine's model alone, the design engine's chain when stages are asked, or the calculator's
 * normal theory. chainRequestOf is where a DesignLaw becomes a chain question, so the forward p(D)
 * here and a backward S/N asked with the same request describe the same detector.
 */
#include "range/detection_law.h"

#include <algorithm>
#include <cmath>

#include "chain/chain_query.h"
#include "design/detection_probability.h"
#include "design/required_snr.h"
#include "numerics/normal_distribution.h"

namespace roccalc::range {
namespace {

// p(D) through the chain at an S/N per pulse: the chain answered forward,
// as the design engine's chain gives it.
std::optional<double> chainDetectionPercent(const DesignLaw& law, double snrDb) {
    // Only snrDb is set, so the chain answers forward with a p(D).
    chain::ChainRequest request = chainRequestOf(law);
    request.snrDb = snrDb;
    const chain::ChainAnswer answer = chain::answerChain(request);
    if (!answer.detection) {
        return std::nullopt;
    }
    return 100 * std::clamp(*answer.detection, 0.0, 1.0);
}

}  // namespace

chain::ChainRequest chainRequestOf(const DesignLaw& law) {
    chain::ChainRequest request;
    request.model = law.model;
    // Percent becomes a fraction, so the default 1e-4 % becomes 1e-6.
    request.falseAlarm = law.falseAlarmPercent / 100;
    request.pulses = law.pulses;
    request.cfar = law.chain.cfar;
    request.confirm = law.chain.confirm;
    request.dwells = law.chain.dwells;
    request.scans = law.chain.scans;
    return request;
}

ChainStages stagesOf(const chain::ChainRequest& request) {
    return {request.cfar, request.confirm, request.dwells, request.scans};
}

std::optional<double> detectionPercentAt(const DetectionLaw& law, double snrDb) {
    if (const auto* design = std::get_if<DesignLaw>(&law)) {
        const double clamped = std::clamp(snrDb, design::kLowestSnrDb, design::kHighestSnrDb);
        if (design->chain.asked()) {
            return chainDetectionPercent(*design, clamped);
        }
        return 100 * design::detectionProbability(design->model, design->falseAlarmPercent / 100,
                                                  std::pow(10.0, clamped / 10), design->pulses);
    }
    if (const auto* calculator = std::get_if<CalculatorLaw>(&law)) {
        const double q = numerics::normalUpperQuantile(calculator->falseAlarmPercent / 100);
        const double d =
            2 * calculator->bandwidthTimesRc * std::pow(10.0, std::min(snrDb, 300.0) / 5);
        return 100 * numerics::normalUpperTail(q - std::sqrt(d));
    }
    return std::nullopt;
}

}  // namespace roccalc::range
