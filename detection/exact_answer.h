#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "numerics/normal_distribution.h"

namespace roccalc {

// The pieces of an exact value that the result rows (form1_fields.h) use to
// state their formulas: the question asked and its answer.

// One input of a question: "p(FA) 1 %".
struct QuestionTerm {
    std::string_view name;  // "p(FA)", "p(D)", "q", "d", "B·RC"
    double value;
    bool percent;
};

// The inputs of one question, at most three, kept in place: a batch asks
// six questions a row and should not allocate for them.
class Question {
  public:
    Question() = default;
    Question(std::initializer_list<QuestionTerm> terms) {
        for (const QuestionTerm& term : terms) {
            if (size_ < terms_.size()) {
                terms_[size_++] = term;
            }
        }
    }
    std::size_t size() const { return size_; }
    const QuestionTerm& operator[](std::size_t i) const { return terms_[i]; }

  private:
    std::array<QuestionTerm, 3> terms_{};
    std::size_t size_ = 0;
};

struct ExactAnswer {
    std::optional<double> value;  // none where the theory has no finite answer
    Question question;
};

// Phi^-1(1 - p) for p in percent, with the answers of one evaluation kept:
// the questions of a session share their p(FA) and p(D), and the quantile
// is the costly part.
class Thresholds {
  public:
    double operator()(double percent) {
        for (std::size_t i = 0; i < count_; ++i) {
            if (asked_[i] == percent) {  // NaN never matches: asked again, same answer
                return answers_[i];
            }
        }
        const double answer = numerics::normalUpperQuantile(percent / 100.0);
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

inline std::optional<double> finiteValue(double value) {
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The exact d between a p(FA) and a p(D) in percent; none where p(D) is not
// above p(FA).
inline std::optional<double> indexBetween(double pfa, double pd, Thresholds& threshold) {
    if (!(pd > pfa)) {
        return std::nullopt;
    }
    const double root = threshold(pfa) - threshold(pd);
    return finiteValue(root * root);
}

// The exact S/N in dB for d, a bandwidth and an RC time; none where it is
// not finite.
std::optional<double> exactDecibels(double d, double bandwidth, double rcTime);

}  // namespace roccalc
