/*
 * Builds four crowded charts and lays each out at three picture sizes, giving twelve cases. For
 * every case it checks that each curve is drawn, and that each curve either has its own label or
 * is named in the key, never both. It then checks that the placed texts stay apart and inside the
 * picture. Finally it checks that both the SVG writer and the window's painter draw each key
 * entry's short level line in the curve's colour.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "chart/chart_data.h"
#include "chart/chart_layout.h"
#include "chart/chart_painter.h"
#include "chart/chart_style.h"
#include "chart/design_chart.h"
#include "chart/svg_writer.h"
#include "design/model.h"
#include "design/required_snr.h"
#include "detection/calculator.h"
#include "detection/memory_form1.h"
#include "detection/session.h"

// Crowded charts draw every curve asked for: a curve whose label finds no
// room is named in the key, by a piece of its line and its legend.
namespace roccalc::chart {
namespace {

// Every design model at N = 10 with p(FA) 1e-4 %, which gives one curve per model and only one
// pulse count.
ChartData everyModel() {
    DesignChartRequest request;
    request.falseAlarmPercent = 1e-4;
    request.models.assign(design::kModels.begin(), design::kModels.end());
    request.pulses = {10};
    return buildDesignChart(request);
}

// One model, N = 1 to 12, the answer on N = 1.
ChartData twelvePulses() {
    DesignChartRequest request;
    request.falseAlarmPercent = 1e-6;
    request.models = {design::Model::Swerling1};
    for (int n = 1; n <= 12; ++n) {
        request.pulses.push_back(n);
    }
    // The required SNR takes fractions, so 1e-6 % becomes 1e-8 and 99 % becomes 0.99; it is
    // dereferenced directly, so this case relies on it returning a value.
    request.operatingPoint =
        Point{*design::requiredSnrDb(design::Model::Swerling1, 1e-8, 0.99, 1), probitOf(99)};
    request.operatingDetectionPercent = 99;
    request.operatingModel = design::Model::Swerling1;
    request.operatingPulses = 1;
    return buildDesignChart(request);
}

// A search at p(FA) 1 %, p(D) 90 %, B = RC = 1, and a list of 12 curves,
// none on the found one.
ChartData crowdedSession(ChartView view, std::vector<double> curves) {
    // The four boxes are filled as a user would fill them, and the session is run through the form
    // and calculator before the chart is built from their state.
    SessionTexts texts;
    texts[TextBox::FalseAlarmSet] = "1";
    texts[TextBox::DetectionSet] = "90";
    texts[TextBox::Bandwidth] = "1";
    texts[TextBox::RcTime] = "1";
    MemoryForm1 form;
    Calculator calculator(form);
    runSession(texts, form, calculator);
    ChartOptions options;
    options.view = view;
    options.curves = std::move(curves);
    return buildChart(calculator, form, options);
}

// One chart to lay out; build is a plain function pointer, so each entry rebuilds its chart in
// SetUp.
struct ChartCase {
    const char* name;
    ChartData (*build)();
};

const ChartCase kCharts[] = {
    {"DesignEveryModel", everyModel},
    {"DesignTwelvePulses", twelvePulses},
    {"RocTwelveCurves",
     [] {
         return crowdedSession(ChartView::Roc, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
     }},
    {"SignalToNoiseTwelveCurves",
     [] {
         return crowdedSession(ChartView::SignalToNoise,
                               {0.2, 0.5, 2, 3, 4, 5, 6, 8, 10, 15, 20, 30});
     }},
};

struct Size {
    int width;
    int height;
};

const Size kSizes[] = {{320, 240}, {480, 360}, {800, 600}};

// Finds the first curve-line key entry for the curve index, or nullptr; the pointer points into
// layout.key and lives only as long as layout.
const KeyEntry* keyEntryOf(const ChartLayout& layout, std::size_t curve) {
    const auto entry = std::find_if(layout.key.begin(), layout.key.end(), [&](const KeyEntry& e) {
        return e.symbol == KeySymbol::CurveLine && e.curve == static_cast<int>(curve);
    });
    return entry == layout.key.end() ? nullptr : &*entry;
}

bool isLabelled(const ChartLayout& layout, std::size_t curve) {
    return std::any_of(layout.texts.begin(), layout.texts.end(), [&](const PlacedText& t) {
        return t.role == TextRole::CurveLabel && t.curve == static_cast<int>(curve);
    });
}

// The key's text right of its symbol, on the same row.
const PlacedText* keyTextOf(const ChartLayout& layout, const KeyEntry& entry) {
    // The key text is matched by position alone: with textPixels 10 and an entry at (50, 200), it
    // must sit at (63, 203.5) within 1e-6.
    const double t = layout.textPixels;
    const auto text = std::find_if(layout.texts.begin(), layout.texts.end(), [&](const auto& p) {
        return p.role == TextRole::Key && std::abs(p.at.x - (entry.at.x + 1.3 * t)) < 1e-6 &&
               std::abs(p.at.y - (entry.at.y + 0.35 * t)) < 1e-6;
    });
    return text == layout.texts.end() ? nullptr : &*text;
}

std::string hex(Rgb rgb) {
    // Eight bytes hold '#', six hex digits and the terminator; Rgb{255, 0, 16} gives "#ff0010".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
    return text;
}

// The SVG's straight two-point paths, with their colours.
struct SvgLine {
    double x1, y1, x2, y2;
    std::string colour;
};

std::vector<SvgLine> svgLines(const std::string& svg) {
    // Only paths written exactly as M x y L x y followed directly by a stroke attribute are
    // matched; numbers with exponents or curved paths are skipped, so other SVG shapes never count
    // as key lines.
    static const std::regex path(
        R"re(<path d="M(-?[0-9.]+) (-?[0-9.]+)L(-?[0-9.]+) (-?[0-9.]+)" stroke="(#[0-9a-f]{6})")re");
    std::vector<SvgLine> lines;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), path); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        lines.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
    return lines;
}

class CurveKeyTest : public testing::TestWithParam<std::tuple<ChartCase, Size>> {
  protected:
    void SetUp() override {
        const auto& [chartCase, size] = GetParam();
        // Each test gets a fresh chart and layout for its (chart, size) pair, so the tests do not
        // share state.
        chart = chartCase.build();
        layout = layoutChart(chart, size.width, size.height);
    }
    ChartData chart;
    ChartLayout layout;
};

TEST_P(CurveKeyTest, EveryCurveIsDrawnAndLabelledOrNamedInTheKey) {
    // At least six curves keep each case crowded enough for the key to matter.
    ASSERT_GE(chart.curves.size(), 6u);
    for (std::size_t i = 0; i < chart.curves.size(); ++i) {
        const std::string& legend = chart.curves[i].legend;
        ASSERT_FALSE(chart.curves[i].pieces.empty()) << legend;
        // layout.curves is indexed in step with chart.curves.
        EXPECT_FALSE(layout.curves[i].empty()) << legend << " is not drawn";
        const KeyEntry* entry = keyEntryOf(layout, i);
        // Works as an exclusive or: a curve that is both labelled and keyed fails, and so does one
        // that is neither.
        EXPECT_NE(isLabelled(layout, i), entry != nullptr) << legend;
        if (entry != nullptr) {
            const PlacedText* text = keyTextOf(layout, *entry);
            ASSERT_NE(text, nullptr) << legend;
            EXPECT_EQ(text->text, legend);
        }
    }
    for (const PlacedText& text : layout.texts) {
        // No placed text may carry this phrase.
        EXPECT_EQ(text.text.find("non disegnat"), std::string::npos) << text.text;
    }
}

// The key's new rows take room from the frame, not from the other texts.
TEST_P(CurveKeyTest, TextsStayApartAndInsideThePicture) {
    const Box area{0, 0, layout.width, layout.height};
    // The frame keeps more than a quarter of the height, for example more than 60 of 240 pixels,
    // so a growing key cannot squeeze the plot away.
    EXPECT_GT(layout.frame.bottom - layout.frame.top, 0.25 * layout.height);
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
        const PlacedText& a = layout.texts[i];
        EXPECT_TRUE(a.box.within(area)) << a.text;
        // Every pair is compared once, so the check grows quadratically with the number of texts.
        for (std::size_t k = i + 1; k < layout.texts.size(); ++k) {
            EXPECT_FALSE(a.box.overlaps(layout.texts[k].box))
                << a.text << " / " << layout.texts[k].text;
        }
    }
    for (const KeyEntry& entry : layout.key) {
        const double half = kKeyLineHalf * layout.textPixels;
        // The key line is a zero-height box from at.x - half to at.x + half, and it must lie in
        // the strip between the frame's bottom and the picture's bottom.
        EXPECT_TRUE((Box{entry.at.x - half, entry.at.y, entry.at.x + half, entry.at.y}.within(
            {0, layout.frame.bottom, layout.width, layout.height})));
    }
}

// The SVG draws each named curve's piece of line, level, in its colour,
// with its legend as text; the same bytes every time.
TEST_P(CurveKeyTest, SvgDrawsTheNamedCurvesLines) {
    const std::string svg = chartSvg(chart, layout);
    // A second layout of the same chart must give byte-identical SVG, so the output cannot depend
    // on earlier calls.
    EXPECT_EQ(svg, chartSvg(chart, layoutChart(chart, layout.width, layout.height)));
    const std::vector<SvgLine> lines = svgLines(svg);
    const std::vector<Rgb> colours = curveColours(chart.curves);
    for (const KeyEntry& entry : layout.key) {
        if (entry.symbol != KeySymbol::CurveLine) {
            continue;
        }
        const auto curve = static_cast<std::size_t>(entry.curve);
        const double half = kKeyLineHalf * layout.textPixels;
        // The line must have the curve's colour, have its ends within 0.01 of the entry centre
        // plus and minus half, and be level.
        const bool drawn = std::any_of(lines.begin(), lines.end(), [&](const SvgLine& line) {
            return line.colour == hex(colours[curve]) &&
                   std::abs(line.x1 - (entry.at.x - half)) < 0.01 &&
                   std::abs(line.x2 - (entry.at.x + half)) < 0.01 &&
                   std::abs(line.y1 - entry.at.y) < 0.01 && line.y1 == line.y2;
        });
        EXPECT_TRUE(drawn) << chart.curves[curve].legend;
        // The legend is looked for in its escaped XML form as a text element's content.
        EXPECT_NE(svg.find('>' + escapeXml(chart.curves[curve].legend) + "</text>"),
                  std::string::npos);
    }
}

// The window's painter draws them too: four times the size, a line of one
// unit is four pixels thick, its middle of the curve's colour.
TEST_P(CurveKeyTest, PainterDrawsTheNamedCurvesLines) {
    constexpr int kScale = 4;
    QImage image(static_cast<int>(layout.width) * kScale, static_cast<int>(layout.height) * kScale,
                 QImage::Format_RGB32);
    {
        // Closing this scope destroys the painter, which ends painting before any pixel is read.
        QPainter painter(&image);
        painter.scale(kScale, kScale);
        paintChart(painter, QRectF(0, 0, layout.width, layout.height), chart, layout);
    }
    const std::vector<Rgb> colours = curveColours(chart.curves);
    for (const KeyEntry& entry : layout.key) {
        if (entry.symbol != KeySymbol::CurveLine) {
            continue;
        }
        const Rgb want = colours[static_cast<std::size_t>(entry.curve)];
        // Three samples along the line at -0.5, 0 and 0.5 text heights; with entry (40.2, 210) and
        // textPixels 10, the first is pixel (141, 840).
        for (const double along : {-0.5, 0.0, 0.5}) {
            const QColor got = image.pixelColor(
                static_cast<int>(std::lround((entry.at.x + along * layout.textPixels) * kScale)),
                static_cast<int>(std::lround(entry.at.y * kScale)));
            // Colour distance is the sum of channel differences, allowed up to 60 so that
            // antialiased edges still pass.
            EXPECT_LE(std::abs(got.red() - want.red) + std::abs(got.green() - want.green) +
                          std::abs(got.blue() - want.blue),
                      60)
                << chart.curves[static_cast<std::size_t>(entry.curve)].legend << " at " << along;
        }
    }
}

// Gives names such as RocTwelveCurves_480x360, which gtest needs to be unique and free of
// punctuation.
std::string caseName(const testing::TestParamInfo<CurveKeyTest::ParamType>& info) {
    const Size size = std::get<Size>(info.param);
    return std::string(std::get<ChartCase>(info.param).name) + "_" + std::to_string(size.width) +
           "x" + std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(Crowded, CurveKeyTest,
                         testing::Combine(testing::ValuesIn(kCharts), testing::ValuesIn(kSizes)),
                         caseName);

// The chart of the design tab with every model, small: the case where a
// curve used to be left out is named in the key.
TEST(CurveKeyCaseTest, SmallDesignChartNamesACurveInTheKey) {
    // Unlike the parametrised checks, this one asserts that at 320 by 240 the key holds at least
    // one curve line.
    const ChartData chart = everyModel();
    const ChartLayout layout = layoutChart(chart, 320, 240);
    EXPECT_TRUE(std::any_of(layout.key.begin(), layout.key.end(),
                            [](const KeyEntry& e) { return e.symbol == KeySymbol::CurveLine; }));
}

}  // namespace
}  // namespace roccalc::chart
