/*
 * Both functions use Boost's complement of the standard normal, which keeps full relative
 * precision deep in the upper tail.
 */
#include "numerics/normal_distribution.h"

#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "numerics/boost_policy.h"

namespace roccalc::numerics {
namespace {

using StandardNormal = boost::math::normal_distribution<double, Policy>;

}  // namespace

double normalUpperTail(double x) {
    return boost::math::cdf(boost::math::complement(StandardNormal(), x));
}

double normalUpperQuantile(double p) {
    // Written negated so that a NaN p, which fails both comparisons, also returns NaN.
    if (!(p >= 0.0 && p <= 1.0)) {
        return std::nan("");
    }
    return boost::math::quantile(boost::math::complement(StandardNormal(), p));
}

}  // namespace roccalc::numerics
