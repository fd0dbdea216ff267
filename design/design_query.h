#pragma once

#include <optional>
#include <string>
#include <variant>

#include "design/design_fields.h"
#include "design/estimates.h"
#include "design/model.h"

namespace roccalc::design {

// A design as a user states it: percent for the probabilities, as
// everywhere in roccalc. With p(D) it asks for the S/N per pulse; with the
// S/N it asks for p(D).
struct DesignRequest {
    double falseAlarmPercent = 0;
    std::optional<double> detectionPercent;
    std::optional<double> snrDb;
    double pulses = 1;
    Model model = Model::Swerling0;
};

// An input outside the engine's domain, with the bounds it broke (as
// boundText writes them); refusalWords says it.
struct DesignRefusal {
    DesignInput input;
    text::TextId reason;
    std::string low;
    std::string high;
};
std::string refusalWords(const DesignRefusal& refusal, text::Language language);

struct DesignAnswer {
    Model model;
    double falseAlarmPercent;
    double falseAlarm;  // as a probability
    int pulses;
    std::optional<double> detectionPercent;   // given, or found from the S/N
    std::optional<double> snrDb;              // given, or found: none outside −40 … 60 dB
    double threshold;                         // square-law T; for the coherent model Q⁻¹(p(FA))
    std::optional<Estimate> albersheim;       // steady target only
    std::optional<Estimate> shnidman;         // Swerling 0 to IV
    std::optional<double> integrationGainDb;  // against one pulse, same model
    std::optional<double> fluctuationLossDb;  // against the steady target, same N
    // Why the S/N is missing: below or above the bound; said by
    // missingSnrWords.
    std::optional<text::TextId> snrMissing;
    std::string snrBound;
};
std::string missingSnrWords(const DesignAnswer& answer, text::Language language);

using DesignResult = std::variant<DesignAnswer, DesignRefusal>;

// The request's inputs against the domain, each as far as it is given (p(D)
// and the S/N only where given): the first outside it, with its bound. Every
// door asks this and only words the answer.
std::optional<DesignRefusal> checkDesign(const DesignRequest& request);

// Checks the request against the domain, then answers it. Never NaN or
// inf in an answer.
DesignResult answerDesign(const DesignRequest& request);

}  // namespace roccalc::design
