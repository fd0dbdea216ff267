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

// An input outside the engine's domain, said in both languages with the
// bound it broke.
struct DesignRefusal {
    DesignInput input;
    std::string english;
    std::string italian;
};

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
    // Why the S/N is missing: "above 60 dB" / "below -40 dB", or empty.
    std::string english;
    std::string italian;
};

using DesignResult = std::variant<DesignAnswer, DesignRefusal>;

// The request's inputs against the domain, each as far as it is given (p(D)
// and the S/N only where given): the first outside it, with its bound. Every
// door asks this and only words the answer.
std::optional<DesignRefusal> checkDesign(const DesignRequest& request);

// Checks the request against the domain, then answers it. Never NaN or
// inf in an answer.
DesignResult answerDesign(const DesignRequest& request);

}  // namespace roccalc::design
