#pragma once

#include <array>
#include <string>
#include <string_view>

#include "chart/chart_data.h"

namespace roccalc::forms {

// The chart's state as a user leaves it, behind any door: the view, the
// curves typed for each view, and the operating points of the session's
// searches, kept (up to kMostKeptPoints, older ones lighter) until cleared.
// The window and the page each hold one, send it the user's commands and
// only paint what it builds.
class ChartPanelState {
  public:
    chart::ChartView view() const { return options_.view; }
    // The curve box's text for the view shown.
    const std::string& curvesText() const { return texts_[slot(options_.view)]; }
    std::size_t keptPoints() const { return options_.keptPoints.size(); }
    // The language of the chart's words (a kept point keeps the words it
    // was kept with).
    text::Language language() const { return options_.language; }
    void setLanguage(text::Language language) { options_.language = language; }

    // Shows the other view; each view keeps its own curve list.
    void chooseView(chart::ChartView view);
    // The curve box's text for the view shown; returns what was read of it
    // (the values drawn and the entries left out, for the door to say).
    const chart::CurveList& setCurves(std::string_view text);
    // "Cancella punti".
    void clearPoints();
    // After a calculation: a new search's operating point is kept, the
    // oldest dropped beyond kMostKeptPoints.
    void addSearch(const Calculator& calculator, const Form1& form);

    // The chart of the session in the view shown. The search shown now is
    // the operating point itself, not a kept one.
    chart::ChartData build(const Calculator& calculator, const Form1& form) const;

  private:
    static std::size_t slot(chart::ChartView view) { return view == chart::ChartView::Roc ? 0 : 1; }

    chart::ChartOptions options_;
    std::array<std::string, 2> texts_;
    std::array<chart::CurveList, 2> lists_;
};

}  // namespace roccalc::forms
