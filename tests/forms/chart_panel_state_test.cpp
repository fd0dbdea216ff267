// The chart's state as the window and the page hold it: each command and
// the state it leaves.
#include <gtest/gtest.h>

#include <string>

#include "detection/memory_form1.h"
#include "detection/session.h"
#include "forms/chart_panel_state.h"

namespace roccalc::forms {

using namespace chart;
namespace {

// A calculator on which searches run one after another, as in the window.
struct Window {
    void search(const char* pfa, const char* pd) {
        SessionTexts texts;
        texts[TextBox::FalseAlarmSet] = pfa;
        texts[TextBox::DetectionSet] = pd;
        runSession(texts, form, calculator);
        chart.addSearch(calculator, form);
    }
    std::size_t keptMarkers() const {
        std::size_t kept = 0;
        for (const Marker& marker : chart.build(calculator, form).markers) {
            kept += marker.kind == MarkerKind::KeptPoint ? 1 : 0;
        }
        return kept;
    }
    MemoryForm1 form;
    Calculator calculator{form};
    ChartPanelState chart;
};

TEST(ChartPanelStateTest, EachViewKeepsItsOwnCurves) {
    Window window;
    EXPECT_EQ(window.chart.setCurves("2 5 x").values, (std::vector<double>{2, 5}));
    window.chart.chooseView(ChartView::SignalToNoise);
    EXPECT_EQ(window.chart.curvesText(), "");
    EXPECT_EQ(window.chart.setCurves("0.1 60").rejected, (std::vector<std::string>{"60"}));
    window.chart.chooseView(ChartView::Roc);
    EXPECT_EQ(window.chart.curvesText(), "2 5 x");
    std::vector<double> drawn;
    for (const Curve& curve : window.chart.build(window.calculator, window.form).curves) {
        drawn.push_back(curve.d);
    }
    EXPECT_EQ(drawn, (std::vector<double>{2, 5}));
}

TEST(ChartPanelStateTest, SearchesAreKeptUntilCleared) {
    Window window;
    window.search("1", "50");
    EXPECT_EQ(window.chart.keptPoints(), 1u);
    EXPECT_EQ(window.keptMarkers(), 0u);  // the search shown is the operating point
    window.chart.addSearch(window.calculator, window.form);  // the same spot again
    EXPECT_EQ(window.chart.keptPoints(), 1u);
    window.search("1", "80");
    EXPECT_EQ(window.keptMarkers(), 1u);
    for (int i = 0; i < 30; ++i) {
        window.search("1", std::to_string(51 + i).c_str());
    }
    EXPECT_EQ(window.chart.keptPoints(), kMostKeptPoints);
    window.chart.clearPoints();
    EXPECT_EQ(window.chart.keptPoints(), 0u);
    EXPECT_EQ(window.keptMarkers(), 0u);
}

}  // namespace
}  // namespace roccalc::forms
