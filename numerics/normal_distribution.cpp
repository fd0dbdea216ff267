#include "detection/normal_distribution.h"

#include <boost/math/distributions/normal.hpp>
#include <cmath>

namespace roccalc {
namespace {

// Out-of-domain and overflowing arguments give NaN or an infinity instead
// of an exception: such a value simply does not exist here. Doubles stay
// doubles: long double is 80 bits natively but 128-bit software float in
// WebAssembly, and the same bits are wanted in every build.
using QuietPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::promote_double<false>>;
using StandardNormal = boost::math::normal_distribution<double, QuietPolicy>;

}  // namespace

double normalUpperTail(double x) {
    return boost::math::cdf(boost::math::complement(StandardNormal(), x));
}

double normalUpperQuantile(double p) {
    if (!(p >= 0.0 && p <= 1.0)) {
        return std::nan("");
    }
    return boost::math::quantile(boost::math::complement(StandardNormal(), p));
}

}  // namespace roccalc
