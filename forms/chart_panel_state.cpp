/*
 * Keeps the chart panel's state between commands. Each view's typed curve text and parsed list sit
 * in one of two slots, and chooseView and setCurves copy the shown slot's values into the options
 * the chart is built from. Each search's point is kept once. build drops the newest kept point
 * when it is the current search, which the chart shows as the operating point instead.
 */
#include "forms/chart_panel_state.h"

#include <utility>

namespace roccalc::forms {

using namespace chart;
namespace {

bool sameSpot(const KeptPoint& kept, const std::optional<KeptPoint>& point) {
    return point && kept.d == point->d && kept.pfa == point->pfa && kept.pd == point->pd;
}

}  // namespace

void ChartPanelState::chooseView(ChartView view) {
    options_.view = view;
    options_.curves = lists_[slot(view)].values;
}

const CurveList& ChartPanelState::setCurves(std::string_view text) {
    const std::size_t shown = slot(options_.view);
    texts_[shown] = std::string(text);
    lists_[shown] = parseCurveList(text, options_.view);
    options_.curves = lists_[shown].values;
    return lists_[shown];
}

void ChartPanelState::clearPoints() {
    options_.keptPoints.clear();
}

void ChartPanelState::addSearch(const Calculator& calculator, const Form1& form) {
    std::optional<KeptPoint> point = searchPoint(calculator, form, options_.language);
    if (!point) {
        return;
    }
    std::vector<KeptPoint>& kept = options_.keptPoints;
    // A search that lands on the newest kept spot is not kept twice.
    if (!kept.empty() && sameSpot(kept.back(), point)) {
        return;
    }
    if (kept.size() == kMostKeptPoints) {
        kept.erase(kept.begin());
    }
    kept.push_back(std::move(*point));
}

ChartData ChartPanelState::build(const Calculator& calculator, const Form1& form) const {
    ChartOptions shown = options_;
    if (!shown.keptPoints.empty() &&
        sameSpot(shown.keptPoints.back(), searchPoint(calculator, form, options_.language))) {
        shown.keptPoints.pop_back();
    }
    return buildChart(calculator, form, shown);
}

}  // namespace roccalc::forms
