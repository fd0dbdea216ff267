#pragma once

#include <boost/math/policies/policy.hpp>

namespace roccalc::numerics {

// Every engine's Boost.Math calls run under this policy. No exceptions: an
// argument outside a function's domain, a pole or an overflow gives NaN or
// an infinity (never reached from the checked domains), and the page's
// WebAssembly needs no message formatting for them. Doubles stay doubles:
// Boost's default carries them in long double, 80 bits natively but a
// 128-bit software float in WebAssembly (and half the speed), and the same
// bits are wanted in every build.
using Policy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::rounding_error<boost::math::policies::ignore_error>,
    boost::math::policies::promote_double<false>>;

}  // namespace roccalc::numerics
