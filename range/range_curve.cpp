/*
 * Samples an answer at evenly spaced ranges for plotting. Each point carries the S/N, its excess
 * over what is required, and p(D) from the answer's law. Radar reaches out to twice its detection
 * range; sonar reaches to twice its detection range capped at kFarthestM, or to 1 km when there is
 * none.
 */
#include "range/range_curve.h"

#include <algorithm>
#include <functional>

namespace roccalc::range {
namespace {

std::vector<RangePoint> sampled(double farthestM, int points,
                                const std::function<RangePoint(double)>& at) {
    std::vector<RangePoint> curve;
    // At least two points are taken, so count − 1 is never zero.
    const int count = std::max(points, 2);
    // For a 10 km detection range the farthest point is 20 km and the nearest 200 m, and 500
    // points fall about 39.7 m apart.
    const double nearest = farthestM / 100;
    curve.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double r = nearest + (farthestM - nearest) * i / (count - 1);
        // No point lies nearer than kNearestM, even when the farthest range is tiny.
        curve.push_back(at(std::max(r, kNearestM)));
    }
    return curve;
}

}  // namespace

std::vector<RangePoint> radarCurve(const RadarAnswer& answer, int points) {
    return sampled(2 * answer.rangeM, points, [&](double r) {
        const double snr = radarSnrDb(answer.radar, r);
        return RangePoint{r, snr, snr - answer.requiredSnrDb, detectionPercentAt(answer.law, snr)};
    });
}

std::vector<RangePoint> sonarCurve(const SonarAnswer& answer, int points) {
    const double farthest =
        answer.detection.rangeM ? std::min(2 * *answer.detection.rangeM, kFarthestM) : 1000;
    return sampled(farthest, points, [&](double r) {
        const double snr = sonarSnrDb(answer.sonar, r);
        return RangePoint{r, snr, snr - answer.sonar.detectionThresholdDb,
                          detectionPercentAt(answer.law, snr)};
    });
}

}  // namespace roccalc::range
