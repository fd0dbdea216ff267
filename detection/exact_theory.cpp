#include "detection/exact_theory.h"

#include <cmath>

#include "detection/signal_to_noise.h"

namespace roccalc {
namespace {

std::optional<double> finite(double value) {
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

ExactValues exactValues(const Form1& form, const Calculator& calculator) {
    const CurveState& state = calculator.state();
    const ReadInputs& inputs = calculator.inputs();
    ExactValues values;
    auto shown = [&](ResultLabel label) { return showsResult(form, calculator, label); };
    auto set = [&](ResultLabel label, double value) { values[slot(label)] = finite(value); };
    if (shown(ResultLabel::Label11)) {
        set(ResultLabel::Label11, normalUpperQuantile(inputs.pfaSet / 100.0));
    }
    if (shown(ResultLabel::Label19)) {
        set(ResultLabel::Label19, 100.0 * normalUpperTail(state.q));
    }
    if (shown(ResultLabel::Label16)) {
        // p(D) = Q(q - sqrt(d)): no d >= 0 gives a p(D) below the tail at q.
        const double root = state.q - normalUpperQuantile(inputs.pdSet / 100.0);
        set(ResultLabel::Label16, root >= 0.0 ? root * root : std::nan(""));
    }
    if (shown(ResultLabel::Label14)) {
        set(ResultLabel::Label14, 100.0 * normalUpperTail(state.q - std::sqrt(state.d)));
    }
    if (shown(ResultLabel::Label27)) {
        set(ResultLabel::Label27, 100.0 * normalUpperTail(state.q - std::sqrt(state.dSet)));
    }
    const std::optional<double> exactD = values[slot(ResultLabel::Label16)];
    if (exactD && shown(ResultLabel::Label20)) {
        const std::optional<double> snr = signalToNoiseDb(*exactD, inputs.bandwidth, inputs.rcTime);
        set(ResultLabel::Label20, snr ? *snr : std::nan(""));
    }
    return values;
}

}  // namespace roccalc
