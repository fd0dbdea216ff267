#include "chain/binary_integration.h"

#include <boost/math/special_functions/beta.hpp>

#include "design/required_snr.h"
#include "numerics/boost_policy.h"

namespace roccalc::chain {

double mOfN(double p, int m, int n) {
    return boost::math::ibeta(m, n - m + 1, p, numerics::Policy());
}

double singleDwellFor(double overall, int m, int n) {
    return boost::math::ibeta_inv(m, n - m + 1, overall, numerics::Policy());
}

std::optional<double> mOfNRequiredSnrDb(design::Model model, double falseAlarm, double detection,
                                        int m, int n, int pulses) {
    return design::requiredSnrDb(model, singleDwellFor(falseAlarm, m, n),
                                 singleDwellFor(detection, m, n), pulses);
}

int optimumM(design::Model model, double falseAlarm, double detection, int n, int pulses) {
    int best = 1;
    std::optional<double> least;
    for (int m = 1; m <= n; ++m) {
        const auto snr = mOfNRequiredSnrDb(model, falseAlarm, detection, m, n, pulses);
        if (snr && (!least || *snr < *least)) {
            least = snr;
            best = m;
        }
    }
    return best;
}

std::optional<double> binaryIntegrationLossDb(design::Model model, double falseAlarm,
                                              double detection, int m, int n, int pulses) {
    const auto binary = mOfNRequiredSnrDb(model, falseAlarm, detection, m, n, pulses);
    const auto together = design::requiredSnrDb(model, falseAlarm, detection, n * pulses);
    if (!binary || !together) {
        return std::nullopt;
    }
    return *binary - *together;
}

}  // namespace roccalc::chain
