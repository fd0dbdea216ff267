#pragma once

namespace roccalc::numerics {

// The exact standard normal distribution (Boost.Math), for values computed
// beside the kernel's, the chart's probability scales and the coherent
// detector of the design engine.

// 1 - Phi(x), the upper tail, exact far out.
double normalUpperTail(double x);
// Phi^-1(1 - p), the x whose upper tail holds p; not finite at p 0 or 1,
// NaN outside [0, 1].
double normalUpperQuantile(double p);

}  // namespace roccalc::numerics
