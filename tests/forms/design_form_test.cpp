#include "forms/design_form.h"

#include "chart/design_chart.h"
#include "forms/chain_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace roccalc::forms {

using namespace chart;
namespace {

int linesLabelled(const DesignFormAnswer& shown, std::string_view label) {
    return static_cast<int>(std::count_if(shown.lines.begin(), shown.lines.end(),
                                          [&](const auto& line) { return line.label == label; }));
}

// The form's defaults answer the usual design, with its operating point.
TEST(DesignFormTest, DefaultsAnswerWithTheirOperatingPoint) {
    const DesignFormAnswer shown = answerDesignForm(DesignForm{}, roccalc::text::english());
    EXPECT_FALSE(shown.bothGiven);
    EXPECT_TRUE(shown.refusal.empty());
    ASSERT_FALSE(shown.lines.empty());
    EXPECT_EQ(shown.lines.front().label, "model");
    ASSERT_TRUE(shown.chart.operatingPoint.has_value());
    EXPECT_NEAR(shown.chart.operatingPoint->x, 13.4996, 5e-5);
    EXPECT_EQ(shown.chart.pulses, std::vector<int>{10});
}

// What the form refuses, and that a refusal shows no answer and no point.
TEST(DesignFormTest, RefusesInWordsAndShowsNoAnswer) {
    struct Case {
        DesignForm form;
        bool bothGiven;
        std::string_view refusalStart;
    };
    const auto form = [](std::string pfa, std::string pd, std::string snr) {
        DesignForm form;
        form.falseAlarm = std::move(pfa);
        form.detection = std::move(pd);
        form.signalToNoise = std::move(snr);
        return form;
    };
    const Case cases[] = {
        {form("1e-4", "90", "13"), true, ""},
        {form("60", "90", ""), false, "p(FA) impostato deve essere"},
        {form("abc", "90", ""), false, "p(FA) impostato"},
        {form("1e-4", "1,5,", " "), false, "p(D) impostato: la virgola"},
        {form("1,5", "90", ""), false, "p(FA) impostato: la virgola non è letta"},
        {form("1e-4", "", "13,0"), false, "S/N per impulso: la virgola"},
        {[&] {
             DesignForm thousands = form("1e-4", "90", "");
             thousands.pulses = "1,000";  // neither 1 nor 1000: said
             return thousands;
         }(),
         false, "impulsi N: la virgola"},
    };
    for (const Case& c : cases) {
        const DesignFormAnswer shown = answerDesignForm(c.form, roccalc::text::kSourceLanguage);
        EXPECT_EQ(shown.bothGiven, c.bothGiven) << c.form.falseAlarm << ' ' << c.form.detection;
        EXPECT_TRUE(shown.refusal.starts_with(c.refusalStart)) << shown.refusal;
        EXPECT_EQ(shown.bothGiven, shown.refusal.empty());
        EXPECT_TRUE(shown.lines.empty());
        EXPECT_FALSE(shown.chart.operatingPoint.has_value());
    }
}

// Every model: each answer names its model once, p(FA) and N are not
// repeated, and no single point stands for all of them. Pulses the engine
// refuses still leave a chart to look at.
TEST(DesignFormTest, EveryModelSaysItsOwnAnswer) {
    DesignForm form;
    form.modelIndex = static_cast<int>(std::size(design::kModels));
    form.pulses = "100000";  // refused; the chart draws the most the engine takes
    DesignFormAnswer shown = answerDesignForm(form, roccalc::text::english());
    EXPECT_EQ(shown.refusal, "pulses N must be from 1 to 10000, a whole number");
    EXPECT_EQ(shown.chart.pulses, std::vector<int>{10000});
    form.pulses = "10";
    shown = answerDesignForm(form, roccalc::text::english());
    EXPECT_EQ(linesLabelled(shown, "model"), static_cast<int>(std::size(design::kModels)));
    EXPECT_EQ(linesLabelled(shown, "p(FA)"), 0);
    EXPECT_EQ(shown.chart.models.size(), std::size(design::kModels));
    EXPECT_FALSE(shown.chart.operatingPoint.has_value());
    // And as a table: a row a model under the answers' names, copied as
    // tab-separated lines.
    ASSERT_EQ(shown.table.size(), std::size(design::kModels) + 1);
    EXPECT_EQ(shown.table.front().front(), "model");
    EXPECT_EQ(shown.table.front()[1], "S/N per pulse (dB)");
    EXPECT_EQ(shown.table[2].front(), "Swerling 0");
    EXPECT_EQ(shown.table[3][1], "13.4996");  // Swerling I, as its lines say
    EXPECT_EQ(shown.table[1][3], "");         // no Albersheim for the coherent detector
    const std::string text = tableText(shown.table);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::ssize(shown.table));
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "model\tS/N per pulse (dB)\tthreshold T\tAlbersheim (dB)\tShnidman (dB)\t"
              "integration gain (dB)\tfluctuation loss (dB)");
}

// A refused design claims none of its inputs on its chart: no curve, no
// answer, a title that says so; and no table.
TEST(DesignFormTest, ARefusedDesignDrawsNoAnswer) {
    for (const char* pfa : {"60", "1,5"}) {
        DesignForm form;
        form.falseAlarm = pfa;
        form.modelIndex = static_cast<int>(std::size(design::kModels));
        const DesignFormAnswer shown = answerDesignForm(form, roccalc::text::kSourceLanguage);
        EXPECT_FALSE(shown.refusal.empty()) << pfa;
        EXPECT_TRUE(shown.table.empty()) << pfa;
        const chart::ChartData drawn = chart::buildDesignChart(shown.chart);
        EXPECT_TRUE(drawn.curves.empty()) << pfa;
        EXPECT_TRUE(drawn.markers.empty()) << pfa;
        EXPECT_EQ(drawn.title.find(pfa), std::string::npos) << drawn.title;
    }
}

}  // namespace
}  // namespace roccalc::forms

namespace roccalc::forms {
namespace {

// Through a chain the design's chart is the chain's: the chain's curve
// beside the ideal detector's, and the chain's answer as the design point,
// at every door that draws the form's chart.
TEST(DesignFormTest, TheChartOfAChainDrawsTheChainAndItsAnswer) {
    DesignForm form;  // p(FA) 1e-4 %, p(D) 90 %, N 10, Swerling I
    ChainForm chain;
    chain.cfar = ChainCfarChoice::CellAveraging;
    chain.scans = std::string("2");
    const DesignFormAnswer shown = answerChainForm(form, chain, text::english());
    ASSERT_TRUE(shown.refusal.empty()) << shown.refusal;
    ASSERT_TRUE(shown.chart.chain.has_value());
    ASSERT_TRUE(shown.chart.operatingPoint.has_value());
    EXPECT_NEAR(shown.chart.operatingPoint->x, 8.303405723059717, 1e-9);
    const chart::ChartData drawn = chart::buildDesignChart(shown.chart);
    std::vector<std::string> legends;
    for (const chart::Curve& curve : drawn.curves) {
        legends.push_back(curve.legend);
    }
    EXPECT_EQ(legends, (std::vector<std::string>{"ideal detector", "with the chain"}));
    ASSERT_EQ(drawn.markers.size(), 1u);
    EXPECT_EQ(drawn.markers.front().kind, chart::MarkerKind::OperatingPoint);

    // Without the chain the chart is the design's own.
    const chart::ChartData alone =
        chart::buildDesignChart(answerDesignForm(form, text::english()).chart);
    EXPECT_EQ(alone.curves.size(), 1u);
}

}  // namespace
}  // namespace roccalc::forms
