/*
 * Answers a chain request in one of two directions. When p(D) is asked, it walks back from the
 * K-scan p(D) to a scan's, then a dwell's, then the S/N per pulse, with CFAR and M-of-N losses.
 * When an S/N is given, it walks forward from the dwell's p(D) through M of N and the scans. Both
 * directions first turn the chain's p(FA) into a dwell's and, with a CFAR, into a multiplier α.
 */
#include "chain/chain_query.h"

#include <cmath>

#include "chain/binary_integration.h"
#include "chain/chain_basics.h"
#include "design/detection_probability.h"
#include "design/required_snr.h"

namespace roccalc::chain {
namespace {

// p(D) of one scan for p(D) over K scans, and back.
double perScan(double overall, int scans) {
    // Inverse of 1 − (1 − p)^K: overall 0.9 over 2 scans gives exp(ln 0.1 / 2) ≈ 0.316, so each
    // scan needs about 0.684.
    return -std::expm1(std::log1p(-overall) / scans);
}

double dwellDetectionAt(const ChainRequest& request, double dwellFalseAlarm, double alpha,
                        double snr) {
    // α is read only with a CFAR; the dwell p(FA) only without one.
    return request.cfar
               ? cfarDetection(*request.cfar, alpha, request.model, snr, request.pulses)
               : design::detectionProbability(request.model, dwellFalseAlarm, snr, request.pulses);
}

}  // namespace

ChainAnswer answerChain(const ChainRequest& request) {
    ChainAnswer answer;
    const int m = request.confirm;
    const int n = request.dwells;
    // Both directions need this, so it comes first.
    answer.dwellFalseAlarm = singleDwellFor(request.falseAlarm, m, n);
    if (request.cfar) {
        answer.cfarAlpha = cfarMultiplier(*request.cfar, answer.dwellFalseAlarm, request.pulses);
        if (!answer.cfarAlpha) {
            // snrDb and detection stay empty.
            return answer;  // no threshold: refused as an S/N out of reach
        }
    }
    const double alpha = answer.cfarAlpha.value_or(0);
    if (request.detection) {
        answer.detection = request.detection;
        answer.scanDetection = perScan(*request.detection, request.scans);
        answer.dwellDetection = singleDwellFor(*answer.scanDetection, m, n);
        answer.snrDb = request.cfar
                           ? cfarRequiredSnrDb(*request.cfar, request.model, answer.dwellFalseAlarm,
                                               *answer.dwellDetection, request.pulses)
                           : design::requiredSnrDb(request.model, answer.dwellFalseAlarm,
                                                   *answer.dwellDetection, request.pulses);
        if (request.cfar) {
            answer.cfarLossDb = cfarLossDb(*request.cfar, request.model, answer.dwellFalseAlarm,
                                           *answer.dwellDetection, request.pulses);
        }
        // Binary losses are asked only for N > 1, from the chain's own p(FA) and the scan's p(D).
        if (n > 1) {
            answer.binaryLossDb = binaryIntegrationLossDb(
                request.model, request.falseAlarm, *answer.scanDetection, m, n, request.pulses);
            answer.binaryLooksLossDb = binaryLooksLossDb(
                request.model, request.falseAlarm, *answer.scanDetection, m, n, request.pulses);
        }
        return answer;
    }
    answer.snrDb = request.snrDb;
    // If neither p(D) nor an S/N is given, 0 dB is used while answer.snrDb stays empty.
    const double snr = std::pow(10.0, request.snrDb.value_or(0) / 10);
    answer.dwellDetection = dwellDetectionAt(request, answer.dwellFalseAlarm, alpha, snr);
    answer.scanDetection = mOfN(*answer.dwellDetection, m, n);
    // Forward form of the scans rule: a scan p(D) of 0.5 over 3 scans gives 1 − 0.125 = 0.875.
    answer.detection = -std::expm1(request.scans * std::log1p(-*answer.scanDetection));
    return answer;
}

}  // namespace roccalc::chain
