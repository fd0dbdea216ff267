#include "detection/exact_theory.h"

#include <array>
#include <cmath>

namespace roccalc {
namespace {

std::optional<double> finite(double value) {
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Phi^-1(1 - p) for p in percent.
double thresholdOf(double percent) {
    return normalUpperQuantile(percent / 100.0);
}

// thresholdOf with the answers of one evaluation kept: the questions of a
// session share their p(FA) and p(D), and the quantile is the costly part.
class Thresholds {
  public:
    double operator()(double percent) {
        for (std::size_t i = 0; i < count_; ++i) {
            if (asked_[i] == percent) {  // NaN never matches: asked again, same answer
                return answers_[i];
            }
        }
        const double answer = thresholdOf(percent);
        if (count_ < asked_.size()) {
            asked_[count_] = percent;
            answers_[count_++] = answer;
        }
        return answer;
    }

  private:
    std::array<double, 6> asked_{};
    std::array<double, 6> answers_{};
    std::size_t count_ = 0;
};

std::optional<double> indexBetween(double pfa, double pd, Thresholds& threshold) {
    if (!(pd > pfa)) {
        return std::nullopt;
    }
    const double root = threshold(pfa) - threshold(pd);
    return finite(root * root);
}

}  // namespace

std::optional<double> exactIndex(double pfa, double pd) {
    Thresholds threshold;
    return indexBetween(pfa, pd, threshold);
}

std::optional<double> exactDecibels(double d, double bandwidth, double rcTime) {
    return finite(5.0 * std::log10(d / (2.0 * bandwidth * rcTime)));
}

ExactValues exactValues(const Form1& form, const Calculator& calculator) {
    std::array<bool, kResultLabelCount> shown{};
    for (const ResultLabelField& row : kResultLabelFields) {
        shown[slot(row.label)] = showsResult(form, calculator, row.label);
    }
    return exactValues(calculator.state(), calculator.inputs(), shown);
}

ExactValues exactValues(const CurveState& state, const ReadInputs& in,
                        const std::array<bool, kResultLabelCount>& shown) {
    ExactValues values;
    Thresholds threshold;
    auto answer = [&](ResultLabel label, std::optional<double> value, const Question& question) {
        if (shown[slot(label)]) {
            values[slot(label)] = {value, question};
        }
    };
    answer(ResultLabel::Threshold, finite(threshold(in.pfaSet)), {{"p(FA)", in.pfaSet, true}});
    answer(ResultLabel::FalseAlarmReached, finite(100.0 * normalUpperTail(state.q)),
           {{"q", state.q, false}});
    answer(ResultLabel::DetectionIndex, indexBetween(in.searchPfa, in.searchPd, threshold),
           {{"p(FA)", in.searchPfa, true}, {"p(D)", in.searchPd, true}});
    answer(ResultLabel::DetectionReached,
           finite(100.0 * normalUpperTail(state.q - std::sqrt(state.d))),
           {{"q", state.q, false}, {"d", state.d, false}});
    answer(ResultLabel::DetectionForSetIndex,
           finite(100.0 * normalUpperTail(threshold(in.setIndexPfa) - std::sqrt(state.dSet))),
           {{"p(FA)", in.setIndexPfa, true}, {"d", state.dSet, false}});
    // Before any search the calculator's d is 0: 5 log10 0 has no value.
    const std::optional<double> d =
        in.section3Searched ? indexBetween(in.section3Pfa, in.section3Pd, threshold) : std::nullopt;
    const QuestionTerm bandTimesRc{"B·RC", in.bandwidth * in.rcTime, false};
    const Question snrQuestion =
        in.section3Searched
            ? Question{{"p(FA)", in.section3Pfa, true}, {"p(D)", in.section3Pd, true}, bandTimesRc}
            : Question{bandTimesRc};
    answer(ResultLabel::SignalToNoise,
           d ? exactDecibels(*d, in.bandwidth, in.rcTime) : std::nullopt, snrQuestion);
    return values;
}

}  // namespace roccalc
