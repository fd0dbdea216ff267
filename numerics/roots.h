#pragma once

#include <algorithm>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <optional>

#include "numerics/boost_policy.h"

namespace roccalc::numerics {

// The root engines of every search: secant steps for a function that is
// nearly straight near its root, and a bracket widened around a guess then
// closed by TOMS 748 where the steps cannot be trusted. Both return none
// rather than an answer they did not find.

// Secant steps on f from (x0, f(x0) = h0) and a first step to x1, until the
// step's own estimate of the error left is under `tolerance`: none where a
// step leaves [lowest, highest], f is not finite, or 12 steps do not settle.
template <class F>
std::optional<double> secantRoot(F f, double x0, double h0, double x1, double lowest,
                                 double highest, double tolerance) {
    double lastStep = x1 - x0;
    for (int round = 0; round < 12; ++round) {
        if (!(x1 >= lowest && x1 <= highest)) {
            return std::nullopt;
        }
        const double h1 = f(x1);
        if (!std::isfinite(h1)) {
            return std::nullopt;
        }
        if (h1 == 0 || h1 == h0) {
            return x1;
        }
        const double next = x1 - h1 * (x1 - x0) / (h1 - h0);
        // The steps shrink superlinearly: the error left after this one is
        // about step² / last step (and the step itself bounds it).
        const double step = next - x1;
        if (std::abs(step) <= tolerance ||
            (std::abs(step) <= 1e-6 && step * step <= tolerance * std::abs(lastStep))) {
            return next;
        }
        x0 = x1;
        h0 = h1;
        x1 = next;
        lastStep = step;
    }
    return std::nullopt;
}

// The root of a rising f in [lowest, highest]: a bracket of ± halfWidth
// around the guess, widened (doubling) until f changes sign in it, then
// TOMS 748 to `tolerance`. None where f keeps its sign up to a bound.
template <class F>
std::optional<double> risingRoot(F f, double guess, double halfWidth, double lowest, double highest,
                                 double tolerance) {
    double low = std::max(lowest, guess - halfWidth);
    double high = std::min(highest, guess + halfWidth);
    double atLow = f(low);
    double atHigh = f(high);
    for (double widen = 1; atLow > 0; widen *= 2) {
        if (low == lowest) {
            return std::nullopt;  // the root lies below the lowest
        }
        high = low;
        atHigh = atLow;
        low = std::max(lowest, low - widen);
        atLow = f(low);
    }
    for (double widen = 1; atHigh < 0; widen *= 2) {
        if (high == highest) {
            return std::nullopt;  // not reached by the highest
        }
        low = high;
        atLow = atHigh;
        high = std::min(highest, high + widen);
        atHigh = f(high);
    }
    if (atLow == 0) {
        return low;
    }
    if (atHigh == 0) {
        return high;
    }
    auto closeEnough = [tolerance](double a, double b) { return std::abs(b - a) <= tolerance; };
    std::uintmax_t iterations = 200;
    const auto [from, to] = boost::math::tools::toms748_solve(f, low, high, atLow, atHigh,
                                                              closeEnough, iterations, Policy());
    return 0.5 * (from + to);
}

}  // namespace roccalc::numerics
