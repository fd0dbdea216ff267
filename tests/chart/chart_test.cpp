/*
 * Checks the chart from a session's texts to its pictures. runSession fills a form and a
 * calculator, and buildChart turns them into ChartData: curves on probit axes, markers, ticks and
 * texts. layoutChart then maps those data to pixels and places the texts, while paintChart,
 * chartSvg, renderChartFile and the plain C view of PlotAbiChart each carry the same chart out.
 * The ChartTest fixture keeps one form and one calculator for a whole test, so each chartOf call
 * runs on top of the state the earlier calls left. Expected strings come straight from the
 * program's own captions.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "chart/chart_data.h"
#include "chart/chart_export.h"
#include "chart/chart_layout.h"
#include "chart/chart_painter.h"
#include "chart/plot_abi_data.h"
#include "chart/svg_writer.h"
#include "chart/text_metrics.h"
#include "detection/memory_form1.h"
#include "detection/session.h"

namespace roccalc::chart {
namespace {

// probitOf maps a percentage to the standard normal quantile, and percentOf maps it back; each
// pair below is checked both ways.
TEST(ScaleTest, ProbitsAreNormalQuantiles) {
    for (const auto& [percent, probit] : {std::pair{0.1, -3.090232306167813},
                                          {1.0, -2.3263478740408408},
                                          {50.0, 0.0},
                                          {97.5, 1.9599639845400536},
                                          {99.9, 3.090232306167813}}) {
        // 99.9 is a little above 99.9 as a double: its quantile a little more.
        EXPECT_NEAR(probitOf(percent), probit, 5e-14) << percent;
        // The tolerance scales with the percentage, so 0.1 % is held to 1e-13 and 99.9 % to about
        // 1e-10.
        EXPECT_NEAR(percentOf(probit), percent, 1e-12 * percent) << percent;
    }
    // The d of the line through a point: (Phi^-1(1 - pFA) - Phi^-1(1 - pD))^2.
    EXPECT_NEAR(indexThrough({probitOf(1.0), probitOf(50.0)}),
                2.3263478740408408 * 2.3263478740408408, 1e-12);
}

// A session's chart, with the calculator's state and captions it reads.
class ChartTest : public testing::Test {
  protected:
    // A null text leaves its box out of the session. Because form and calculator are shared, a
    // call sees what earlier calls in the same test left behind.
    ChartData chartOf(const char* pfa, const char* pd, const char* d) {
        SessionTexts texts;
        if (pfa != nullptr) {
            texts[TextBox::FalseAlarmSet] = std::string(pfa);
        }
        if (pd != nullptr) {
            texts[TextBox::DetectionSet] = std::string(pd);
        }
        if (d != nullptr) {
            texts[TextBox::SetIndex] = std::string(d);
        }
        runSession(texts, form, calculator);
        return buildChart(calculator, form);
    }
    // Returns the first curve of that kind, or nullptr when there is none.
    static const Curve* curveOf(const ChartData& chart, CurveKind kind) {
        for (const Curve& curve : chart.curves) {
            if (curve.kind == kind) {
                return &curve;
            }
        }
        return nullptr;
    }

    // form is declared before calculator, so it is constructed first and calculator{form} binds to
    // a built object.
    MemoryForm1 form;
    Calculator calculator{form};
};

// On probability paper every curve of fixed d (family, found, set) is the
// exact theory's line y = x + sqrt(d): one straight piece, at any size.
TEST_F(ChartTest, EveryCurveIsOneStraightLineOfItsD) {
    // Setting p(FA) 1 %, p(D) 90 % and d 0.5 gives the family plus a found curve and a set curve.
    const ChartData chart = chartOf("1", "90", "0.5");
    ASSERT_EQ(chart.curves.size(), std::size(kFamily) + 2);
    for (const Curve& curve : chart.curves) {
        ASSERT_EQ(curve.pieces.size(), 1u) << curve.legend;
        ASSERT_EQ(curve.pieces.front().size(), 2u) << curve.legend;
        for (const Point& p : curve.pieces.front()) {
            // With d = 0.5 every vertex has y − x = √0.5 ≈ 0.7071.
            EXPECT_NEAR(p.y - p.x, std::sqrt(curve.d), 1e-12) << curve.legend;
        }
    }
    // At both sizes each curve stays one two-pixel segment. toData(pixel) must land back on the
    // line, within the looser 1e-9 that the pixel round trip allows.
    for (const double side : {800.0, 3000.0}) {
        const ChartLayout layout = layoutChart(chart, side, side);
        for (std::size_t i = 0; i < chart.curves.size(); ++i) {
            ASSERT_EQ(layout.curves[i].size(), 1u);
            ASSERT_EQ(layout.curves[i].front().size(), 2u);  // one segment: no bend
            for (const Pixel pixel : layout.curves[i].front()) {
                const Point back = layout.toData(pixel);
                EXPECT_NEAR(back.y - back.x, std::sqrt(chart.curves[i].d), 1e-9);
            }
        }
    }
}

TEST_F(ChartTest, CurvesAreCutAtTheFrame) {
    // With d = 40 the set curve lies outside the frame, while the found curve (d ≈ 13) and the
    // family are clipped to it.
    const ChartData chart = chartOf("1", "90", "40");
    for (const Curve& curve : chart.curves) {
        if (curve.d == 40) {
            EXPECT_TRUE(curve.pieces.empty());  // above the frame everywhere
            continue;
        }
        bool touchesAnEdge = false;
        for (const std::vector<Point>& piece : curve.pieces) {
            ASSERT_GE(piece.size(), 2u);
            for (const Point& p : piece) {
                EXPECT_GE(p.x, chart.lowest.x - 1e-12) << curve.legend;
                EXPECT_LE(p.x, chart.highest.x + 1e-12) << curve.legend;
                EXPECT_GE(p.y, chart.lowest.y - 1e-12) << curve.legend;
                EXPECT_LE(p.y, chart.highest.y + 1e-12) << curve.legend;
                // The comparison is exact: a point cut at the frame takes the edge's own value.
                touchesAnEdge = touchesAnEdge || p.x == chart.lowest.x || p.x == chart.highest.x ||
                                p.y == chart.lowest.y || p.y == chart.highest.y;
            }
        }
        EXPECT_TRUE(touchesAnEdge) << curve.legend << " ends inside the frame";
    }
    // d = 36 comes in through the left edge and leaves through the top one.
    const Curve& steepest = chart.curves[5];
    EXPECT_EQ(steepest.pieces.front().front().x, chart.lowest.x);
    EXPECT_EQ(steepest.pieces.back().back().y, chart.highest.y);
}

// The frame runs from x 1 to 3 and y −1 to 1.2. (0,0)→(2,0) enters at x 1, and (2,0)→(4,0) leaves
// at x 3. On (4,2)→(2,1), y reaches 1.2 at t = 0.8, so it comes back in at x = 4 − 2·0.8 = 2.4. It
// leaves again at x 1 on the way to (0,1). The NaN ends the line, and (1,1.5) lies above the
// frame.
TEST(CutTest, SplitsWhereALineLeavesAndComesBack) {
    const std::vector<Point> line{{0, 0}, {2, 0}, {4, 0},   {4, 2},
                                  {2, 1}, {0, 1}, {NAN, 1}, {1, 1.5}};
    const auto pieces = cutAtFrame(line, {1, -1}, {3, 1.2});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].front().x, 1.0);         // enters at the left edge
    EXPECT_EQ(pieces[0].back().x, 3.0);          // leaves at the right edge
    EXPECT_DOUBLE_EQ(pieces[1].front().x, 2.4);  // comes back through the top edge
    EXPECT_DOUBLE_EQ(pieces[1].front().y, 1.2);
    EXPECT_EQ(pieces[1].back().x, 1.0);
}

// The marker is the calculator's own pair; the curve the theory's line for
// its d, so the two agree only as closely as the kernel does.
TEST_F(ChartTest, OperatingPointIsTheCalculatorsPairBesideItsLine) {
    // With no d set, the only marker is the operating point.
    const ChartData chart = chartOf("1", "90", nullptr);
    ASSERT_EQ(chart.markers.size(), 1u);
    const Marker& point = chart.markers.front();
    EXPECT_EQ(point.kind, MarkerKind::OperatingPoint);
    EXPECT_EQ(point.pfa, calculator.state().pfaCalc);
    EXPECT_EQ(point.pd, calculator.state().pdCalc);
    // The comparison is exact because the marker's position is probitOf of the calculator's own
    // pair, not a second computation.
    EXPECT_EQ(point.at.x, probitOf(calculator.state().pfaCalc));
    EXPECT_EQ(point.at.y, probitOf(calculator.state().pdCalc));
    const Curve* found = curveOf(chart, CurveKind::Found);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->d, calculator.state().d);
    EXPECT_NEAR(point.at.y - point.at.x, std::sqrt(found->d), 0.01);
    ASSERT_TRUE(chart.thresholdLine.has_value());
    // The threshold line stands at the marker's p(FA) probit.
    EXPECT_EQ(*chart.thresholdLine, point.at.x);
}

TEST(ChartTextTest, TitlesLegendsAndTicksInTheWindowsWords) {
    MemoryForm1 form;
    // With "," as the second argument, every number in the chart's words is written with a decimal
    // comma, as the expected strings show.
    Calculator calculator(form, ",");
    SessionTexts texts;
    texts[TextBox::FalseAlarmSet] = std::string("1");
    texts[TextBox::DetectionSet] = std::string("90");
    texts[TextBox::SetIndex] = std::string("13.0312");
    runSession(texts, form, calculator);
    const ChartData chart = buildChart(calculator, form);
    EXPECT_EQ(chart.title, "Curve ROC");
    EXPECT_EQ(chart.xTitle, "p(FA) %");
    EXPECT_EQ(chart.yTitle, "p(D) %");
    std::vector<std::string> legends;
    for (const Curve& curve : chart.curves) {
        legends.push_back(curve.legend);
    }
    // The set d equals the found one here, so the last two legends are the same.
    EXPECT_EQ(legends, (std::vector<std::string>{"d = 1", "d = 4", "d = 9", "d = 16", "d = 25",
                                                 "d = 36", "d = 13,0312", "d = 13,0312"}));
    EXPECT_EQ(chart.markers.at(0).legend, "punto di lavoro");
    EXPECT_EQ(chart.xTicks.front().label, "0,1");
    EXPECT_EQ(chart.yTicks.back().label, "99,9");
    EXPECT_EQ(chart.xTicks.size(), 10u);
    EXPECT_EQ(chart.yTicks.size(), 14u);
    // The calculator's p(FA) caption reads ",9875", with no leading zero, and it is quoted as
    // given.
    EXPECT_NE(chart.description.find("punto di lavoro: p(FA) ,9875 %, p(D) 90,01 %, d 13,0312"),
              std::string::npos)
        << chart.description;
}

TEST_F(ChartTest, BeforeAnyCalculationOnlyTheFamily) {
    // Before any run, only the six family curves exist, with no marker and no threshold.
    const ChartData chart = chartOf(nullptr, nullptr, nullptr);
    EXPECT_EQ(chart.curves.size(), 6u);
    EXPECT_TRUE(chart.markers.empty());
    EXPECT_FALSE(chart.thresholdLine.has_value());
    // A new section 1 run empties section 2's captions: its curves go too.
    chartOf("1", "90", "4");
    // This runs on the state the previous call left; section 1 alone still sets the threshold
    // line.
    const ChartData after = chartOf("10", nullptr, nullptr);
    EXPECT_EQ(after.curves.size(), 6u);
    EXPECT_TRUE(after.markers.empty());
    EXPECT_TRUE(after.thresholdLine.has_value());
}

// Requires strong red with little green and blue, so antialiased edges and other colours fail.
bool reddish(const QColor& c) {
    return c.red() > 180 && c.green() < 80 && c.blue() < 80;
}

// Pixels at computed spots: the red point where the operating point maps,
// and the d = 4 curve's colour on one of its vertices.
TEST_F(ChartTest, RenderPutsThePointAndCurvesWhereTheyMap) {
    const ChartData chart = chartOf("1", "90", nullptr);
    QImage image(800, 800, QImage::Format_RGB32);
    QPainter painter(&image);
    paintChart(painter, QRectF(image.rect()), chart);
    // Painting is ended before any pixel is read.
    painter.end();
    const ChartLayout layout = layoutChart(chart, 800, 800);
    const Pixel red = layout.toPixel(chart.markers.front().at);
    EXPECT_TRUE(reddish(image.pixelColor(QPointF(red.x, red.y).toPoint())));
    // The d = 4 line's colour halfway along it.
    const std::vector<Point>& d4 = chart.curves[1].pieces.front();
    const Pixel middle = layout.toPixel({(d4[0].x + d4[1].x) / 2, (d4[0].y + d4[1].y) / 2});
    bool green = false;  // an antialiased 1-pixel line: on the pixel or beside it
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = image.pixelColor(QPoint(int(middle.x) + dx, int(middle.y) + dy));
            green = green || (c.green() > c.red() + 40 && c.green() > c.blue() + 40);
        }
    }
    EXPECT_TRUE(green);
}

// Exports to SVG, reads its texts back as XML, draws it again with Qt, then exports a PNG at
// another size.
TEST_F(ChartTest, SvgHoldsTheTextsAndDrawsBack) {
    const ChartData chart = chartOf("1", "90", "13.0312");
    const ChartFile file = renderChartFile(chart, ChartFormat::Svg, QSize(800, 800));
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    const QByteArray* svg = &file.bytes;
    QStringList texts;
    QXmlStreamReader xml(*svg);
    while (!xml.atEnd()) {
        // The text of each text element is read including child elements, so text split into inner
        // elements still compares whole.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") {
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // This calculator has the default separator, so the ticks read "99.9" and "0.1".
    for (const char* expected : {"Curve ROC", "p(FA) %", "p(D) %", "punto di lavoro",
                                 "p(D) per d impostato", "99.9", "0.1"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    }
    // The found and the set curve lie within a pixel: one line, both names.
    EXPECT_TRUE(texts.contains(QStringLiteral("d = 13.0312 / 13.0312")));
    QSvgRenderer renderer(*svg);
    ASSERT_TRUE(renderer.isValid());
    QImage image(800, 800, QImage::Format_RGB32);
    // The background is black, so only red the SVG really draws can pass reddish.
    image.fill(Qt::black);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    const ChartLayout layout = layoutChart(chart, 800, 800);
    // With d set there is more than one marker; whichever end is the operating point is used.
    const Marker& operating = chart.markers.back().kind == MarkerKind::OperatingPoint
                                  ? chart.markers.back()
                                  : chart.markers.front();
    const Pixel red = layout.toPixel(operating.at);
    EXPECT_TRUE(reddish(image.pixelColor(QPointF(red.x, red.y).toPoint())));
    // Its size in pixels, so a browser shows it as asked.
    EXPECT_TRUE(svg->contains("width=\"800px\" height=\"800px\" viewBox=\"0 0 800 800\""));

    const ChartFile png = renderChartFile(chart, ChartFormat::Png, QSize(300, 200));
    ASSERT_TRUE(png.error.isEmpty()) << png.error.toStdString();
    // The PNG decodes at exactly the size asked for.
    EXPECT_EQ(QImage::fromData(png.bytes).size(), QSize(300, 200));
}

// The module gets the chart through plain C data: what it paints must be
// the chart the program computed, every point, text and flag.
TEST_F(ChartTest, ModuleInterfaceCarriesTheWholeChart) {
    const ChartData chart = chartOf("1", "90", "13.0312");
    // PlotAbiChart turns the chart into the plain C form that get() exposes. chartFromAbi rebuilds
    // a chart from it, and the two are compared field by field.
    const PlotAbiChart view(chart);
    const ChartData back = chartFromAbi(view.get());
    EXPECT_EQ(back.title, chart.title);
    EXPECT_EQ(back.description, chart.description);
    EXPECT_EQ(back.thresholdLine, chart.thresholdLine);
    ASSERT_EQ(back.xTicks.size(), chart.xTicks.size());
    EXPECT_EQ(back.xTicks.back().label, chart.xTicks.back().label);
    ASSERT_EQ(back.curves.size(), chart.curves.size());
    for (std::size_t i = 0; i < chart.curves.size(); ++i) {
        EXPECT_EQ(back.curves[i].kind, chart.curves[i].kind);
        EXPECT_EQ(back.curves[i].legend, chart.curves[i].legend);
        ASSERT_EQ(back.curves[i].pieces.size(), chart.curves[i].pieces.size());
        for (std::size_t p = 0; p < chart.curves[i].pieces.size(); ++p) {
            const auto& a = back.curves[i].pieces[p];
            const auto& b = chart.curves[i].pieces[p];
            ASSERT_EQ(a.size(), b.size());
            // Points are compared exactly, so the C form must carry each double unrounded.
            EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(),
                                   [](Point x, Point y) { return x.x == y.x && x.y == y.y; }));
        }
    }
    ASSERT_EQ(back.markers.size(), chart.markers.size());
    EXPECT_EQ(back.markers.front().legend, chart.markers.front().legend);
    EXPECT_EQ(back.markers.front().pd, chart.markers.front().pd);
}

// Texts never overlap each other or a marker, stay inside the picture and
// grow with it, at every size and for crowded sessions.
struct LayoutCase {
    // These are the texts for p(FA), p(D) and the set d, in that order.
    const char* pfa;
    const char* pd;
    const char* d;
};

TEST_F(ChartTest, NoTextOverlapsAnotherOrAMarker) {
    for (const LayoutCase& session :
         {LayoutCase{"30", "45", "0.5"}, LayoutCase{"1", "90", "13"},
          LayoutCase{"0.1", "99.9", "40"}, LayoutCase{"49.5", "50", "0.0001"}}) {
        // Each case starts from a new form, and fresh is built on it with the comma separator.
        form = MemoryForm1();
        Calculator fresh(form, ",");
        SessionTexts texts;
        texts[TextBox::FalseAlarmSet] = std::string(session.pfa);
        texts[TextBox::DetectionSet] = std::string(session.pd);
        texts[TextBox::SetIndex] = std::string(session.d);
        runSession(texts, form, fresh);
        const ChartData chart = buildChart(fresh, form);
        for (const double side : {320.0, 800.0, 4000.0}) {
            const ChartLayout layout = layoutChart(chart, side, side);
            const std::string where = std::string(session.pfa) + "/" + session.pd + "/" +
                                      session.d + " at " + std::to_string(int(side));
            const Box area{0, 0, side, side};
            EXPECT_GE(layout.textPixels, 9.0) << where;
            // Text size is 1.2 % of the side but never under 9 px: 320 gives 3.84 and so 9, 800
            // gives 9.6, and 4000 gives 48.
            EXPECT_NEAR(layout.textPixels, std::max(9.0, 0.012 * side), 1e-9) << where;
            for (std::size_t i = 0; i < layout.texts.size(); ++i) {
                const PlacedText& a = layout.texts[i];
                EXPECT_TRUE(a.box.within(area)) << where << ": " << a.text;
                for (std::size_t k = i + 1; k < layout.texts.size(); ++k) {
                    // Each pair of texts is checked once, since k starts after i.
                    EXPECT_FALSE(a.box.overlaps(layout.texts[k].box))
                        << where << ": " << a.text << " / " << layout.texts[k].text;
                }
                for (std::size_t m = 0; m < chart.markers.size(); ++m) {
                    EXPECT_FALSE(
                        a.box.overlaps(layout.markerBox(chart.markers[m], layout.markers[m])))
                        << where << ": " << a.text << " covers " << chart.markers[m].legend;
                }
            }
            // The found curve's label and the operating point's key are there.
            auto has = [&](TextRole role, const std::string& text) {
                return std::any_of(
                    layout.texts.begin(), layout.texts.end(),
                    [&](const PlacedText& t) { return t.role == role && t.text == text; });
            };
            EXPECT_TRUE(has(TextRole::Key, "punto di lavoro")) << where;
            // (Named first where another curve lies under it.)
            const std::string found = curveOf(chart, CurveKind::Found)->legend;
            // Matches the label by prefix because a label may go on to name another curve.
            EXPECT_TRUE(std::any_of(layout.texts.begin(), layout.texts.end(),
                                    [&](const PlacedText& t) {
                                        return t.role == TextRole::CurveLabel &&
                                               t.text.starts_with(found);
                                    }))
                << where;
        }
    }
}

// The layout's widths are upper bounds of what the font really takes.
TEST_F(ChartTest, EstimatedWidthsHoldForLiberationSans) {
    // Layout widths must be no smaller than the advance Qt measures for Liberation Sans at the
    // same style and pixel size.
    const ChartData chart = chartOf("1", "90", "13.0312");
    for (const double side : {320.0, 800.0, 3000.0}) {
        for (const PlacedText& text : layoutChart(chart, side, side).texts) {
            QFont font(QStringLiteral("Liberation Sans"));
            // The pixel size is truncated to a whole number, so the font used is never larger than
            // the text's size.
            font.setPixelSize(static_cast<int>(text.pixels));
            font.setBold(text.bold);
            font.setItalic(text.italic);
            const double real =
                QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text.text));
            EXPECT_LE(real, textWidth(text.text, text.pixels)) << text.text << " at " << side;
        }
    }
}

// A chart is built by hand with <, & and quotes in its texts. The SVG must parse as XML and give
// each text back unchanged.
TEST(SvgTest, EveryTextIsEscaped) {
    ChartData chart;
    chart.lowest = {-3, -2};
    chart.highest = {0, 3};
    chart.title = "a < b & c";
    chart.description = "p(FA) <9875 % \"&\"";
    chart.xTicks.push_back({-1, "<1"});
    chart.curves.push_back({CurveKind::Found, 1, 0, "d = 1&2", {{{-3, -2}, {0, 1}}}});
    // The xTick's text "<1" also passes through the writer, so a bare < anywhere would make the
    // parse fail.
    const std::string svg = chartSvg(chart, layoutChart(chart, 400, 400));
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            (xml.name() == u"text" || xml.name() == u"desc")) {
            texts << xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("p(FA) <9875 % \"&\"")));
    EXPECT_TRUE(texts.contains(QStringLiteral("d = 1&2")));
}

}  // namespace
}  // namespace roccalc::chart
