#pragma once

namespace roccalc::design {

// What a p(D) law needs besides the S/N, found once per p(FA), N and model.
struct CurveConstants {
    double falseAlarm;  // a probability
    double threshold;   // the detector's T (Q⁻¹(p(FA)) for the coherent one)
    double tail;        // Q(N − k, T) for the laws that keep it, else 0
    int pulses;
};

// p(D) at S/N per pulse `snr` (a power ratio), one law per target model.
using DetectionLaw = double (*)(const CurveConstants& curve, double snr);

double coherentLaw(const CurveConstants& curve, double snr);
double steadyLaw(const CurveConstants& curve, double snr);
double swerling1Law(const CurveConstants& curve, double snr);
double swerling2Law(const CurveConstants& curve, double snr);
double swerling3Law(const CurveConstants& curve, double snr);
double swerling4Law(const CurveConstants& curve, double snr);

}  // namespace roccalc::design
