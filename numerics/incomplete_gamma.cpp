#include "numerics/incomplete_gamma.h"

#include <array>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>

#include "numerics/boost_policy.h"

namespace roccalc::numerics {
namespace {

// ln k! for the shapes the short sums below take.
constexpr int kShortShapes = 30;
const std::array<double, kShortShapes + 1>& logFactorials() {
    static const std::array<double, kShortShapes + 1> table = [] {
        std::array<double, kShortShapes + 1> logs{};
        for (int k = 0; k <= kShortShapes; ++k) {
            logs[k] = std::lgamma(k + 1.0);
        }
        return logs;
    }();
    return table;
}

}  // namespace

// ln P(a, x), the regularized lower incomplete gamma, also where P itself
// is below the smallest double (a large shape far above x): then from its
// series, P(a, x) = x^a e^-x / Γ(a+1) · Σ x^k / ((a+1)…(a+k)).
// A whole shape under 30 (Swerling I and III up to 31 pulses) takes short
// sums of positive terms instead of Boost's general method: the series
// below the shape, and above it 1 − Q with Q = e^-x Σ_{k<a} x^k / k!
// (Q ≤ ½ there, so nothing cancels). Three times faster in the design
// search, whose time this was a quarter of.

double logLowerGamma(double a, double x) {
    if (a >= 1 && a < kShortShapes && a == std::floor(a) && x > 0) {
        const int shape = static_cast<int>(a);
        if (x >= a) {
            double term = std::exp(-x);
            double q = term;
            for (int k = 1; k < shape; ++k) {
                term *= x / k;
                q += term;
            }
            return std::log1p(-q);
        }
        double sum = 1;
        double term = 1;
        for (int k = 1; k < 1000 && term > 1e-17 * sum; ++k) {
            term *= x / (a + k);
            sum += term;
        }
        return a * std::log(x) - x - logFactorials()[shape] + std::log(sum);
    }
    const double p = boost::math::gamma_p(a, x, Policy());
    if (p > 1e-280) {
        return std::log(p);
    }
    double sum = 1;
    double term = 1;
    for (int k = 1; k < 100000 && term > 1e-17 * sum; ++k) {
        term *= x / (a + k);
        sum += term;
    }
    return a * std::log(x) - x - std::lgamma(a + 1) + std::log(sum);
}

double upperGamma(double a, double x) {
    return boost::math::gamma_q(a, x, Policy());
}

double lowerGamma(double a, double x) {
    return boost::math::gamma_p(a, x, Policy());
}

double upperGammaInverse(double a, double q) {
    return boost::math::gamma_q_inv(a, q, Policy());
}

}  // namespace roccalc::numerics
