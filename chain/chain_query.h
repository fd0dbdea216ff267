#pragma once

#include <optional>

#include "chain/cfar.h"
#include "design/model.h"

namespace roccalc::chain {

// A design through the detection chain: N pulses a dwell (non-coherently
// integrated, after a CFAR where one is given), M of N dwells confirming,
// over K scans. p(FA) is per decision of the chain's output; p(D) is over
// all K scans. Probabilities, not percent.
struct ChainRequest {
    design::Model model = design::Model::Swerling1;
    double falseAlarm = 1e-6;
    std::optional<double> detection;  // asks for the S/N per pulse
    std::optional<double> snrDb;      // asks for p(D)
    int pulses = 1;
    std::optional<Cfar> cfar;
    int confirm = 1;  // M
    int dwells = 1;   // N of M-of-N
    int scans = 1;
};

struct ChainAnswer {
    double dwellFalseAlarm = 0;            // each dwell's, for the M-of-N rule's
    std::optional<double> scanDetection;   // p(D) a scan needs (or gives)
    std::optional<double> dwellDetection;  // p(D) a dwell needs (or gives)
    std::optional<double> snrDb;           // the answer, or the S/N given
    std::optional<double> detection;       // the answer, or the p(D) asked
    std::optional<double> cfarAlpha;
    std::optional<double> cfarLossDb;         // with CFAR, against the ideal detector
    std::optional<double> binaryLossDb;       // with M of N, against integrating it all
    std::optional<double> binaryLooksLossDb;  // with M of N, against N independent looks
};

// Each stage's probability from the one after it (p(D) asked), or forward
// (S/N given). The S/N is none where it lies outside −40 … 60 dB, or where
// no CFAR multiplier gives the dwell's p(FA) (then nothing follows it).
ChainAnswer answerChain(const ChainRequest& request);

}  // namespace roccalc::chain
