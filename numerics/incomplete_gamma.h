#pragma once

namespace roccalc::numerics {

// The regularized incomplete gamma functions in double precision (Boost.Math
// under the one policy), and what the design's laws need beyond them.

// Q(a, x) = Γ(a, x)/Γ(a), P(a, x) = 1 − Q(a, x).
double upperGamma(double a, double x);
double lowerGamma(double a, double x);
// The x with Q(a, x) = q.
double upperGammaInverse(double a, double q);

// ln P(a, x), also where P itself is below the smallest double.
double logLowerGamma(double a, double x);

}  // namespace roccalc::numerics
