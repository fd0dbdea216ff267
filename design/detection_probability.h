#pragma once

#include "design/model.h"

namespace roccalc::design {

// The exact theory of the design engine, in probabilities (not percent) and
// the S/N per pulse as a power ratio. Complex samples, noise power 1 per
// sample, N pulses. Pure functions: safe from any thread.

// The square-law threshold T on the sum of N pulses' powers: p(FA) =
// Γ(N, T)/Γ(N).
double squareLawThreshold(double falseAlarm, int pulses);

// The coherent detector's threshold on its normalized statistic: Q⁻¹(p(FA)).
double coherentThreshold(double falseAlarm);

// The model's detector's threshold: squareLawThreshold or coherentThreshold.
double modelThreshold(Model model, double falseAlarm, int pulses);

// p(D) of the model at S/N per pulse `snr` with N pulses.
double detectionProbability(Model model, double falseAlarm, double snr, int pulses);

// p(D) of a square-law model at threshold T on the sum of N pulses' powers,
// given instead of p(FA): a CFAR's T, set by its noise estimate.
double detectionAtThreshold(Model model, double threshold, double snr, int pulses);

// The same along the S/N for one model, p(FA) and N: the threshold found
// once (a search or a drawn curve asks for many points).
class DetectionCurve {
  public:
    DetectionCurve(Model model, double falseAlarm, int pulses);
    double at(double snr) const;
    // The square-law T, or the coherent Q⁻¹(p(FA)).
    double threshold() const { return constants_.threshold; }
    Model model() const { return model_; }
    double falseAlarm() const { return constants_.falseAlarm; }
    int pulses() const { return constants_.pulses; }

  private:
    Model model_;
    DetectionLaw law_;
    CurveConstants constants_;
};

}  // namespace roccalc::design
