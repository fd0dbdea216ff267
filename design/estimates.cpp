/*
 * Two closed-form estimates of the required S/N per pulse in dB. Each comes with a flag for
 * whether its inputs lie in the ranges checked here. Neither calls the exact laws, so both are
 * cheap to compute.
 */
#include "design/estimates.h"

#include <cmath>
#include <limits>

namespace roccalc::design {

Estimate albersheim(double falseAlarm, double detection, int pulses) {
    // With p(FA) 1e-6, p(D) 0.9 and one pulse, a ≈ 13.34 and b ≈ 2.197, so the log's argument is
    // about 20.59 and the result is about 9.983 · 1.314 ≈ 13.1 dB.
    const double a = std::log(0.62 / falseAlarm);
    const double b = std::log(detection / (1 - detection));
    const double n = pulses;
    const double snrDb = -5 * std::log10(n) + (6.2 + 4.54 / std::sqrt(n + 0.44)) *
                                                  std::log10(a + 0.12 * a * b + 1.7 * b);
    const bool inRange = falseAlarm >= 1e-7 && falseAlarm <= 1e-3 && detection >= 0.1 &&
                         detection <= 0.9 && pulses <= 8096;
    return {snrDb, inRange};
}

Estimate shnidman(Model model, double falseAlarm, double detection, int pulses) {
    const double n = pulses;
    // The fluctuation's degrees of freedom over the N pulses, halved.
    const ModelRow& row = modelRow(model);
    const ShnidmanFluctuation fluctuation = row.shnidman;
    const double k = fluctuation.perLook == 0 && fluctuation.perPulse == 0
                         ? std::numeric_limits<double>::infinity()
                         : fluctuation.perLook + fluctuation.perPulse * n;
    const double alpha = pulses < 40 ? 0 : 0.25;
    const double eta = std::sqrt(-0.8 * std::log(4 * falseAlarm * (1 - falseAlarm))) +
                       std::copysign(1.0, detection - 0.5) *
                           std::sqrt(-0.8 * std::log(4 * detection * (1 - detection)));
    const double steady = eta * (eta + 2 * std::sqrt(n / 2 + (alpha - 0.25)));
    const double pd = detection;
    double lossDb = 0;
    if (!std::isinf(k)) {
        const double c1 = (((17.7006 * pd - 18.4496) * pd + 14.5339) * pd - 3.525) / k;
        const double c2 = (std::exp(27.31 * pd - 25.14) +
                           (pd - 0.8) * (0.7 * std::log(1e-5 / falseAlarm) + (2 * n - 20) / 80)) /
                          k;
        lossDb = pd <= 0.872 ? c1 : c1 + c2;
    }
    const double snrDb = 10 * std::log10(steady / n) + lossDb;
    // The coherent model still gets a value here, the steady one, but the detector check always
    // marks it out of range.
    const bool inRange = falseAlarm >= 1e-9 && falseAlarm <= 1e-3 && detection >= 0.1 &&
                         detection <= 0.99 && pulses <= 100 && row.detector == Detector::SquareLaw;
    return {snrDb, inRange};
}

}  // namespace roccalc::design
