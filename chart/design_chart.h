#pragma once

#include <optional>
#include <vector>

#include "chain/chain_query.h"
#include "chart/chart_data.h"
#include "design/model.h"

namespace roccalc::chart {

// A design's p(D) – S/N picture: p(D) against the S/N per pulse for each
// model asked (or, for one model, each N asked) at one p(FA), and the
// design's answer as its operating point. Every curve is the design
// engine's exact p(D).
struct DesignChartRequest {
    double falseAlarmPercent = 1;
    std::vector<design::Model> models;  // one curve each, at pulses.front()
    std::vector<int> pulses;            // with one model: one curve each
    // The design's answer, drawn as the operating point where given.
    std::optional<Point> operatingPoint;  // x: S/N dB, y: probit of p(D)
    std::optional<double> operatingDetectionPercent;
    design::Model operatingModel = design::Model::Swerling0;
    int operatingPulses = 1;
    // Through a detection chain: the chain's curve beside the ideal
    // detector's, the design point on the chain's (the request's S/N or
    // p(D) left unset).
    std::optional<chain::ChainRequest> chain;
    // The inputs were refused: the chart draws no curve and no answer, and
    // its title claims none of them.
    bool refused = false;
    text::Language language = text::kSourceLanguage;
};

ChartData buildDesignChart(const DesignChartRequest& request);

}  // namespace roccalc::chart
