/*
 * Checks the chart's views and options. In the S/N view, d is mapped to decibels through B·RC.
 * Lists of curves are parsed from text, and curve data is written as CSV. Kept points come from
 * searches and fade with age, and in batches each row stands at its own S/N. Tick labels are
 * thinned, and curve and point labels are placed. Session runs one session when constructed and
 * keeps its form and calculator. Each test then asks buildChart for a chart with its ChartOptions
 * and often lays it out with layoutChart at several sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "chart/chart_data.h"
#include "chart/chart_layout.h"
#include "detection/exact_theory.h"
#include "detection/memory_form1.h"
#include "detection/session.h"
#include "numerics/normal_distribution.h"
#include "text/number_reader.h"

namespace roccalc::chart {
namespace {

// A session with the texts given, for the chart's views.
struct Session {
    // Puts each pair's text in its box and runs the session once. form is declared before
    // calculator, so calculator binds to a built form.
    explicit Session(std::vector<std::pair<TextBox, std::string>> boxes) {
        SessionTexts texts;
        for (auto& [box, text] : boxes) {
            texts[box] = text;
        }
        runSession(texts, form, calculator);
    }
    MemoryForm1 form;
    Calculator calculator{form};
};

// Independent figures: d 13.016938 at p(FA) 1 %, p(D) 90 % needs 4.0673943 dB
// at B = RC = 1, and back.
TEST(SignalToNoiseViewTest, DecibelsAndIndexAreInverses) {
    // indexOfDecibels takes dB and B·RC and gives d; exactDecibels takes d, B and RC and gives dB
    // when it finds them.
    EXPECT_NEAR(indexOfDecibels(4.0673943, 1.0), 13.016938, 1e-5);
    EXPECT_NEAR(*exactDecibels(13.016938, 1.0, 1.0), 4.0673943, 1e-6);
    for (const double db : {-12.0, -3.5, 0.0, 4.0673943, 9.0}) {
        // 1.5 × 0.5 = 0.75, so the round trip must give each dB back within 1e-12.
        EXPECT_NEAR(*exactDecibels(indexOfDecibels(db, 0.75), 1.5, 0.5), db, 1e-12);
    }
}

// The y of a curve's polyline at x.
double curveAt(const Curve& curve, double x) {
    for (const std::vector<Point>& piece : curve.pieces) {
        for (std::size_t i = 1; i < piece.size(); ++i) {
            if (piece[i - 1].x <= x && x <= piece[i].x) {
                const double f = (x - piece[i - 1].x) / (piece[i].x - piece[i - 1].x);
                return piece[i - 1].y + f * (piece[i].y - piece[i - 1].y);
            }
        }
    }
    return NAN;
}

TEST(SignalToNoiseViewTest, CurveOfTheThresholdRunsThroughTheOperatingPoint) {
    // B = 2 and RC = 0.5 give B·RC = 1, which the axis title shows.
    const Session session({{TextBox::FalseAlarmSet, "1"},
                           {TextBox::DetectionSet, "90"},
                           {TextBox::Bandwidth, "2"},
                           {TextBox::RcTime, "0.5"}});
    ChartOptions options;
    options.view = ChartView::SignalToNoise;
    const ChartData chart = buildChart(session.calculator, session.form, options);
    EXPECT_EQ(chart.bandwidthTimesRc, 1.0);
    EXPECT_EQ(chart.xTitle, "S/N dB (B\u00B7RC = 1)");
    ASSERT_EQ(chart.markers.size(), 1u);
    const Marker& point = chart.markers.front();
    EXPECT_NEAR(point.at.x, 4.1, 0.05);  // the caption's 4.1 dB
    // The last curve of kind Found is taken.
    const Curve* threshold = nullptr;
    for (const Curve& curve : chart.curves) {
        if (curve.kind == CurveKind::Found) {
            threshold = &curve;
        }
    }
    ASSERT_NE(threshold, nullptr);
    // The kernel's point and the theory's curve differ by the grid's steps
    // and S/N's + 0.00001 only.
    EXPECT_NEAR(curveAt(*threshold, point.at.x), point.at.y, 0.01);
}

TEST(SignalToNoiseViewTest, BeforeSection3TheAxisSaysHalf) {
    // With section 1 only, the axis takes B·RC as 0.5 and says 1/2, and the p(FA) family gets one
    // more curve.
    const Session session({{TextBox::FalseAlarmSet, "1"}});
    ChartOptions options;
    options.view = ChartView::SignalToNoise;
    const ChartData chart = buildChart(session.calculator, session.form, options);
    EXPECT_EQ(chart.bandwidthTimesRc, 0.5);
    EXPECT_NE(chart.xTitle.find("1/2"), std::string::npos);
    EXPECT_EQ(chart.curves.size(), std::size(kFalseAlarmFamily) + 1);  // and section 1's
    EXPECT_TRUE(chart.markers.empty());
}

// values are the numbers kept, rejected the texts refused, leftOut the count of entries beyond the
// limit, and repeated the texts dropped as duplicates.
struct ListCase {
    const char* name;
    const char* text;
    ChartView view;
    std::vector<double> values;
    std::vector<std::string> rejected;
    std::size_t leftOut;
    std::vector<std::string> repeated = {};
};

class CurveListTest : public testing::TestWithParam<ListCase> {};

TEST_P(CurveListTest, ReadsGoodEntriesAndNamesTheRest) {
    const ListCase& c = GetParam();
    const CurveList list = parseCurveList(c.text, c.view);
    EXPECT_EQ(list.values, c.values);
    EXPECT_EQ(list.rejected, c.rejected);
    EXPECT_EQ(list.leftOut.size(), c.leftOut);
    EXPECT_EQ(list.repeated, c.repeated);
}

// Blanks, semicolons and tabs all separate entries. Repeats are matched by value, so 1, 1.0 and
// 1e0 are dropped after the first 1. For ROC, 0, −1, 41, "1,5" and "abc" are refused, and in the
// S/N view 60 is refused while 50 is kept. Of fourteen entries, the first twelve are kept and two
// are left out.
INSTANTIATE_TEST_SUITE_P(
    Lists, CurveListTest,
    testing::Values(
        ListCase{"Blanks", "2 5 13.03", ChartView::Roc, {2, 5, 13.03}, {}, 0},
        ListCase{"Semicolons", " 2;5 ;;\t9 ", ChartView::Roc, {2, 5, 9}, {}, 0},
        ListCase{"Empty", "", ChartView::Roc, {}, {}, 0},
        ListCase{
            "RepeatsDropped", "1;1 1.0 2 1e0", ChartView::Roc, {1, 2}, {}, 0, {"1", "1.0", "1e0"}},
        ListCase{"BadEntries",
                 "2 abc 0 -1 41 1,5 4",
                 ChartView::Roc,
                 {2, 4},
                 {"abc", "0", "-1", "41", "1,5"},
                 0},
        ListCase{
            "FalseAlarms", "0.1 1 10 50 60", ChartView::SignalToNoise, {0.1, 1, 10, 50}, {"60"}, 0},
        ListCase{"TooMany",
                 "1 2 3 4 5 6 7 8 9 10 11 12 13 14",
                 ChartView::Roc,
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                 {},
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Every row of a curve lies on it: p(D) = Q(Phi^-1(1 - p(FA)) - sqrt(d)).
TEST(CurveDataTest, RowsLieOnTheirCurves) {
    const Session session({{TextBox::FalseAlarmSet, "1"},
                           {TextBox::DetectionSet, "90"},
                           {TextBox::SetIndex, "4"},
                           {TextBox::Bandwidth, "1"},
                           {TextBox::RcTime, "1"}});
    for (const ChartView view : {ChartView::Roc, ChartView::SignalToNoise}) {
        ChartOptions options;
        options.view = view;
        // Adds one kept point, so the CSV also carries point rows.
        options.keptPoints.push_back({5, 80, 3.3, "3.3", ""});
        const std::string csv = curveDataCsv(buildChart(session.calculator, session.form, options));
        std::istringstream lines(csv);
        std::string line;
        // The first line is the header.
        std::getline(lines, line);
        EXPECT_EQ(line, "view,curve,kind,d,pfa,pd,snr_db");
        int curveRows = 0;
        int pointRows = 0;
        while (std::getline(lines, line)) {
            std::vector<std::string> cells;
            std::stringstream row(line);
            for (std::string cell; std::getline(row, cell, ',');) {
                cells.push_back(cell);
            }
            // Rows have at least six cells; the seventh, snr_db, is read only in the S/N view.
            ASSERT_GE(cells.size(), 6u) << line;
            EXPECT_EQ(cells[0], view == ChartView::Roc ? "roc" : "snr");
            if (cells[2] == "point") {
                ++pointRows;
                continue;
            }
            ++curveRows;
            const double d = readNumber(cells[3]);
            const double pfa = readNumber(cells[4]);
            const double pd = readNumber(cells[5]);
            // pfa is a percentage, divided by 100 before the quantile, and the result is scaled
            // back. The tolerance is relative to the expected p(D).
            const double theory =
                100 *
                numerics::normalUpperTail(numerics::normalUpperQuantile(pfa / 100) - std::sqrt(d));
            EXPECT_NEAR(pd, theory, 1e-12 * theory) << line;
            if (view == ChartView::SignalToNoise) {
                // With B = RC = 1 each row's snr_db must equal exactDecibels(d, 1, 1).
                EXPECT_NEAR(*exactDecibels(d, 1, 1), readNumber(cells[6]), 1e-9) << line;
            }
        }
        EXPECT_GT(curveRows, 0);
        // In the S/N view there is one point row fewer than in the ROC view.
        EXPECT_EQ(pointRows, view == ChartView::Roc ? 3 : 2);  // operating, set, kept
    }
}

// Three kept points are labelled "4", "8" and "12", oldest first.
TEST(KeptPointsTest, NewestFullOldestLighterEachWithItsD) {
    const Session session({{TextBox::FalseAlarmSet, "1"}});
    ChartOptions options;
    for (int i = 1; i <= 3; ++i) {
        options.keptPoints.push_back({1, 50.0 + 10 * i, 4.0 * i, std::to_string(4 * i), ""});
    }
    const ChartData chart = buildChart(session.calculator, session.form, options);
    ASSERT_EQ(chart.markers.size(), 3u);
    EXPECT_EQ(chart.markers[0].label, "4");
    // The oldest is drawn lighter than the next, and the newest at full opacity.
    EXPECT_LT(chart.markers[0].opacity, chart.markers[1].opacity);
    EXPECT_EQ(chart.markers[2].opacity, 1.0);
    // With fading off, even the oldest is at full opacity.
    options.fadeOlder = false;
    EXPECT_EQ(buildChart(session.calculator, session.form, options).markers[0].opacity, 1.0);
}

// A batch's S/N chart: each row at the S/N its own bandwidth and RC time
// gave (its snr_db), on the curve of its own p(FA) and B·RC.
TEST(BatchSignalToNoiseTest, RowsStandAtTheirOwnSignalToNoise) {
    ChartOptions options;
    options.view = ChartView::SignalToNoise;
    // Each kept point stands at its own S/N and on the curve of its own p(FA) and B·RC.
    options.keptOnOwnSignalToNoise = true;
    std::vector<double> ownDecibels;
    for (const auto& [pfa, pd, band, rc] : {std::tuple{"0.2", "99", "100", "1"},
                                            {"1", "90", "1", "1"},
                                            {"10", "50", "10", "0.1"},
                                            {"1", "90", "100", "0.1"},
                                            {"1", "80", "", ""}}) {
        std::vector<std::pair<TextBox, std::string>> boxes{{TextBox::FalseAlarmSet, pfa},
                                                           {TextBox::DetectionSet, pd}};
        // An empty bandwidth text leaves section 3 out, so that row's point has no S/N.
        if (*band != '\0') {
            boxes.push_back({TextBox::Bandwidth, band});
            boxes.push_back({TextBox::RcTime, rc});
        }
        const Session row(boxes);
        std::optional<KeptPoint> point =
            searchPoint(row.calculator, row.form, roccalc::text::kSourceLanguage);
        ASSERT_TRUE(point);
        if (point->snrDb) {
            ownDecibels.push_back(*point->snrDb);
        }
        options.keptPoints.push_back(*point);
    }
    const Session fresh({});
    const ChartData chart = buildChart(fresh.calculator, fresh.form, options);
    ASSERT_EQ(chart.markers.size(), 4u);  // the row without section 3 has no S/N
    // B·RC comes out as 100 × 1 = 100, 1 × 1 = 1, 10 × 0.1 = 1 and 100 × 0.1 = 10. With their
    // p(FA)s that gives (0.2, 100), (1, 1), (10, 1) and (1, 10): four pairs, while the row without
    // section 3 adds none.
    ASSERT_EQ(chart.curves.size(), 4u);   // four (p(FA), B·RC) pairs
    for (std::size_t i = 0; i < chart.markers.size(); ++i) {
        const Marker& marker = chart.markers[i];
        // Markers follow the rows that have an S/N, in order, so the i-th lines up with
        // ownDecibels[i].
        EXPECT_EQ(marker.at.x, ownDecibels[i]);
        // On its own curve, to within the kernel's digits.
        double nearest = INFINITY;
        for (const Curve& curve : chart.curves) {
            nearest = std::min(nearest, std::fabs(curveAt(curve, marker.at.x) - marker.at.y));
        }
        EXPECT_LT(nearest, 0.02) << i;
    }
    EXPECT_NE(chart.xTitle.find("di ogni riga"), std::string::npos);

    // Beyond twelve pairs no curve is drawn, and the title says why.
    for (int i = 0; i < 12; ++i) {
        KeptPoint more = options.keptPoints.front();
        more.bandwidthTimesRc = 1.0 + i;
        options.keptPoints.push_back(more);
    }
    const ChartData crowded = buildChart(fresh.calculator, fresh.form, options);
    EXPECT_TRUE(crowded.curves.empty());
    EXPECT_NE(crowded.title.find("16 coppie"), std::string::npos) << crowded.title;
}

// Tick labels that do not all fit are thinned evenly: every other one,
// every third, ..., with the ends of the axis wherever they have room.
TEST(TickLabelsTest, ThinnedEvenlyWithTheEnds) {
    // The same chart is laid out at five sizes, from wide to tall.
    const Session session({{TextBox::FalseAlarmSet, "1"}});
    for (const auto& [width, height] :
         {std::pair{320, 240}, {800, 600}, {800, 180}, {300, 900}, {3000, 2000}}) {
        const ChartData chart = buildChart(session.calculator, session.form);
        const ChartLayout layout = layoutChart(chart, width, height);
        for (const bool xAxis : {true, false}) {
            const std::vector<Tick>& ticks = xAxis ? chart.xTicks : chart.yTicks;
            std::vector<std::size_t> shown;
            for (const PlacedText& text : layout.texts) {
                if (text.role != TextRole::Tick) {
                    continue;
                }
                for (std::size_t i = 0; i < ticks.size(); ++i) {
                    // X tick labels are centred and Y tick labels end-anchored, so the anchor
                    // tells which axis a label belongs to.
                    const bool onAxis =
                        xAxis ? text.anchor == Anchor::Middle : text.anchor == Anchor::End;
                    if (onAxis && ticks[i].label == text.text) {
                        shown.push_back(i);
                    }
                }
            }
            std::sort(shown.begin(), shown.end());
            ASSERT_GE(shown.size(), 2u) << width << "x" << height;
            // One stride between the labels, but where an end stands apart.
            std::vector<std::size_t> inner(shown.begin(), shown.end());
            // The top end is set aside when it stands off the stride, for example shown 0, 3, 6, 9
            // and 13 gives inner 0, 3, 6, 9, with stride 3.
            if (inner.back() == ticks.size() - 1 && inner.size() > 2) {
                inner.pop_back();
            }
            for (std::size_t k = 2; k < inner.size(); ++k) {
                EXPECT_EQ(inner[k] - inner[k - 1], inner[1] - inner[0])
                    << width << "x" << height << (xAxis ? " x" : " y") << " axis";
            }
            // Both ends keep theirs, the corner's lowest included.
            EXPECT_EQ(shown.front(), 0u) << width << "x" << height << (xAxis ? " x" : " y");
            // The top end is required only at 800 × 600 and larger.
            if (width >= 800 && height >= 600) {
                EXPECT_EQ(shown.back(), ticks.size() - 1) << width << "x" << height;
            }
        }
    }
}

// Every drawn curve has a label or is named in the key, and no other drawn
// curve is as near to that label as its own (a label of the search's own
// curve may stand nearer a curve named in the key): in both views, for the
// family, a list of 12 and a batch, small to large.
TEST(CurveLabelsTest, EachLabelStandsNearestItsOwnCurve) {
    // The ROC and S/N sessions differ only in section 3. fresh is an empty session for the batch.
    const Session roc({{TextBox::FalseAlarmSet, "1"}, {TextBox::DetectionSet, "90"}});
    const Session snr({{TextBox::FalseAlarmSet, "1"},
                       {TextBox::DetectionSet, "90"},
                       {TextBox::Bandwidth, "1"},
                       {TextBox::RcTime, "1"}});
    const Session fresh({});
    struct Case {
        const char* name;
        const Session* session;
        ChartOptions options;
    };
    std::vector<Case> cases;
    cases.push_back({"family, roc", &roc, {}});
    ChartOptions snrFamily;
    snrFamily.view = ChartView::SignalToNoise;
    cases.push_back({"family, snr", &snr, snrFamily});
    ChartOptions twelve;
    twelve.curves = {1, 2, 3, 4, 5, 6, 8, 10, 13, 16, 20, 25};
    cases.push_back({"12 curves, roc", &roc, twelve});
    ChartOptions twelveSnr;
    twelveSnr.view = ChartView::SignalToNoise;
    twelveSnr.curves = {0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 20, 30, 40, 50};
    cases.push_back({"12 curves, snr", &snr, twelveSnr});
    ChartOptions batch;
    batch.view = ChartView::SignalToNoise;
    batch.keptOnOwnSignalToNoise = true;
    batch.fadeOlder = false;
    // Four batch rows with B·RC 0.1, 1, 10 and 0.1, at p(FA) 0.2, 1, 10 and 1.
    for (const auto& [pfa, band] :
         {std::pair{"0.2", "1"}, {"1", "10"}, {"10", "100"}, {"1", "1"}}) {
        const Session row({{TextBox::FalseAlarmSet, pfa},
                           {TextBox::DetectionSet, "90"},
                           {TextBox::Bandwidth, band},
                           {TextBox::RcTime, "0.1"}});
        batch.keptPoints.push_back(
            *searchPoint(row.calculator, row.form, roccalc::text::kSourceLanguage));
    }
    cases.push_back({"batch, snr", &fresh, batch});
    for (const Case& c : cases) {
        const ChartData chart = buildChart(c.session->calculator, c.session->form, c.options);
        for (const auto& [width, height] : {std::pair{320, 240}, {800, 600}, {3000, 2000}}) {
            const ChartLayout layout = layoutChart(chart, width, height);
            const std::string where =
                std::string(c.name) + " at " + std::to_string(width) + "x" + std::to_string(height);
            // Tells whether the key has a curve-line entry for curve i.
            auto keyed = [&](std::size_t i) {
                return std::any_of(layout.key.begin(), layout.key.end(), [&](const KeyEntry& e) {
                    return e.symbol == KeySymbol::CurveLine && e.curve == static_cast<int>(i);
                });
            };
            for (std::size_t i = 0; i < layout.curves.size(); ++i) {
                if (layout.curves[i].empty()) {
                    continue;  // drawn with another: its label names both
                }
                const auto label = std::find_if(
                    layout.texts.begin(), layout.texts.end(), [&](const PlacedText& t) {
                        return t.role == TextRole::CurveLabel && t.curve == static_cast<int>(i);
                    });
                // A curve with no label must be in the key, and a labelled one must not be.
                if (label == layout.texts.end()) {
                    EXPECT_TRUE(keyed(i)) << where << ": " << chart.curves[i].legend;
                    continue;
                }
                EXPECT_FALSE(keyed(i)) << where << ": " << chart.curves[i].legend;
                const bool family = chart.curves[i].kind == CurveKind::Family;
                if (label->leader) {
                    // Moved off: its leader starts on its own curve and
                    // meets no other.
                    const auto [from, to] = *label->leader;
                    // The leader's start is made a zero-size box so that distanceToCurve can
                    // measure it.
                    const Box start{from.x, from.y, from.x, from.y};
                    EXPECT_LE(distanceToCurve(start, layout.curves[i]), 1.0) << where;
                    for (std::size_t j = 0; j < layout.curves.size(); ++j) {
                        if (j != i && !layout.curves[j].empty()) {
                            EXPECT_GT(distanceToCurve(from, to, layout.curves[j]), 1.0)
                                << where << ": " << label->text << "'s leader meets "
                                << chart.curves[j].legend;
                        }
                    }
                    continue;
                }
                // The label's box must be strictly nearer its own curve than any other drawn
                // curve. For a non-family curve, curves named in the key are left out of the
                // comparison.
                const double own = distanceToCurve(label->box, layout.curves[i]);
                for (std::size_t j = 0; j < layout.curves.size(); ++j) {
                    if (j != i && !layout.curves[j].empty() && (family || !keyed(j))) {
                        EXPECT_LT(own, distanceToCurve(label->box, layout.curves[j]))
                            << where << ": " << label->text << " is nearer "
                            << chart.curves[j].legend;
                    }
                }
            }
        }
    }
}

// Crowded point labels give way, the older to the newer, and the chart says
// how many points are left without one.
TEST(KeptPointsTest, CrowdedLabelsGiveWayAndAreCounted) {
    const Session session({{TextBox::FalseAlarmSet, "1"}});
    ChartOptions options;
    // Ten points at p(FA) 1 % and p(D) 80 % with labels 8.00 to 8.09.
    for (int i = 0; i < 10; ++i) {  // ten points on one spot
        options.keptPoints.push_back({1, 80, 8.0 + 0.01 * i, "8.0" + std::to_string(i), ""});
    }
    const ChartData chart = buildChart(session.calculator, session.form, options);
    const ChartLayout layout = layoutChart(chart, 800, 600);
    std::vector<std::string> labels;
    std::string said;
    for (const PlacedText& text : layout.texts) {
        if (text.role == TextRole::PointLabel) {
            labels.push_back(text.text);
        }
        if (text.text.find("senza etichetta") != std::string::npos) {
            said = text.text;
        }
    }
    // Only the newest label, "8.09", is shown; the other nine are counted and the chart states the
    // count.
    EXPECT_EQ(labels, (std::vector<std::string>{"8.09"}));  // the newest
    EXPECT_EQ(layout.unlabelledPoints, 9);
    EXPECT_EQ(said, "9 punti senza etichetta");
}

}  // namespace
}  // namespace roccalc::chart
