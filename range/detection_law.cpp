#include "range/detection_law.h"

#include <algorithm>
#include <cmath>

#include "design/detection_probability.h"
#include "design/required_snr.h"
#include "numerics/normal_distribution.h"

namespace roccalc::range {

std::optional<double> detectionPercentAt(const DetectionLaw& law, double snrDb) {
    if (const auto* design = std::get_if<DesignLaw>(&law)) {
        const double clamped = std::clamp(snrDb, design::kLowestSnrDb, design::kHighestSnrDb);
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
