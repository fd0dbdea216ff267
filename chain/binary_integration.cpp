#include "chain/binary_integration.h"

#include <boost/math/special_functions/beta.hpp>
#include <climits>
#include <cmath>

#include "chain/count_laws.h"
#include "design/required_snr.h"
#include "numerics/boost_policy.h"
#include "numerics/roots.h"

namespace roccalc::chain {
namespace {

// All the rule's pulses as one count, none past an int (Python's rules
// reach a million dwells).
std::optional<int> allPulses(int n, int pulses) {
    const long long all = static_cast<long long>(n) * pulses;
    if (all > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(all);
}

// Half the degrees of freedom of one look's draw where it holds over the
// look's pulses: Swerling I's 1, III's 2; 0 where the pulses draw anew
// already, or the target does not fluctuate.
int lookShape(design::Model model) {
    switch (model) {
        case design::Model::Swerling1:
            return 1;
        case design::Model::Swerling3:
            return 2;
        case design::Model::Coherent:
        case design::Model::Swerling0:
        case design::Model::Swerling2:
        case design::Model::Swerling4:
            break;
    }
    return 0;
}

// The model whose single pulses fluctuate as single-pulse looks drawn
// anew each do: Swerling I's looks are Swerling II's pulses, III's IV's.
design::Model everyPulseDrawn(design::Model model) {
    switch (model) {
        case design::Model::Swerling1:
            return design::Model::Swerling2;
        case design::Model::Swerling3:
            return design::Model::Swerling4;
        case design::Model::Coherent:
        case design::Model::Swerling0:
        case design::Model::Swerling2:
        case design::Model::Swerling4:
            break;
    }
    return model;
}

}  // namespace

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
    const std::optional<int> all = allPulses(n, pulses);
    if (!all) {
        return std::nullopt;
    }
    const auto binary = mOfNRequiredSnrDb(model, falseAlarm, detection, m, n, pulses);
    const auto together = design::requiredSnrDb(model, falseAlarm, detection, *all);
    if (!binary || !together) {
        return std::nullopt;
    }
    return *binary - *together;
}

std::optional<double> binaryLooksLossDb(design::Model model, double falseAlarm, double detection,
                                        int m, int n, int pulses) {
    const auto binary = mOfNRequiredSnrDb(model, falseAlarm, detection, m, n, pulses);
    const auto looks = independentLooksSnrDb(model, falseAlarm, detection, n, pulses);
    if (!binary || !looks) {
        return std::nullopt;
    }
    return *binary - *looks;
}

std::optional<double> independentLooksSnrDb(design::Model model, double falseAlarm,
                                            double detection, int looks, int pulses) {
    const std::optional<int> all = allPulses(looks, pulses);
    if (!all) {
        return std::nullopt;
    }
    // Where each pulse draws anew, or one pulse is a look, a model of the
    // design engine is the looks' own.
    const std::optional<double> drawn =
        design::requiredSnrDb(everyPulseDrawn(model), falseAlarm, detection, *all);
    if (pulses == 1 || lookShape(model) == 0) {
        return drawn;
    }
    const double threshold = design::squareLawThreshold(falseAlarm, *all);
    bool tooLong = false;
    auto rising = [&](double db) {
        const std::optional<double> p = detail::independentLooksDetection(
            model, threshold, std::pow(10.0, db / 10), looks, pulses);
        tooLong = tooLong || !p;
        return p.value_or(detection) - detection;
    };
    // Drawn each pulse, the same pulses need about as much: the search
    // starts there.
    const std::optional<double> root = numerics::risingRoot(
        rising, drawn.value_or(0), 1, design::kLowestSnrDb, design::kHighestSnrDb, 1e-10);
    if (tooLong) {
        return std::nullopt;
    }
    return root;
}

namespace detail {

// Each look's sum is Gamma(pulses + J), J negative binomial (m, odds
// pulses·χ/m) with m the look's shape; independent looks add their counts,
// NB(N·m) of the same odds.
std::optional<double> independentLooksDetection(design::Model model, double threshold, double snr,
                                                int looks, int pulses) {
    const std::optional<int> all = allPulses(looks, pulses);
    const int shape = lookShape(model);
    if (!all || shape == 0) {
        return std::nullopt;
    }
    const CountLaw signal =
        CountLaw::negativeBinomial(static_cast<double>(looks) * shape, pulses * snr / shape);
    return mixtureBelow(signal, CountLaw::poisson(threshold), *all);
}

}  // namespace detail

}  // namespace roccalc::chain
