/*
 * Builds two chain charts. One plots p(D), on a probit scale, against S/N per pulse for the ideal
 * detector and for the whole chain. The other plots CFAR loss against the window size. Each fills
 * a ChartData with localized titles, a frame, ticks and curves clipped by cutAtFrame. The
 * detection chart calls chain::answerChain once for the frame's right edge and once per sample
 * with the S/N set. The loss chart calls cfarLossDb for each even window from 4 to 64 cells.
 */
#include "chart/chain_chart.h"

#include <algorithm>
#include <cmath>

#include "chain/cfar.h"
#include "chart/chart_parts.h"
#include "design/detection_probability.h"
#include "design/required_snr.h"
#include "text/number_text.h"

namespace roccalc::chart {
namespace {

using text::TextId;

// The 121 samples run from edge to edge of the frame.
constexpr int kCurvePoints = 120;

double probitClamped(double probability, const ChartData& chart) {
    // probitOf takes a percent and grows without bound at 0 and 100, so the percent is held inside
    // them. The result is then held to one unit beyond the frame, leaving the clipping to
    // cutAtFrame.
    return std::clamp(probitOf(std::clamp(100 * probability, 1e-300, 100 - 1e-13)),
                      chart.lowest.y - 1, chart.highest.y + 1);
}

std::vector<Tick> evenTicks(double lowest, double highest, double step) {
    std::vector<Tick> ticks;
    // The 1e-9 slack keeps the top tick despite rounding: −3 … 10 in steps of 2 starts at k =
    // ceil(−1.5) = −1, giving −2, 0, …, 10.
    for (double k = std::ceil(lowest / step); k * step <= highest + 1e-9; ++k) {
        ticks.push_back({k * step, significantNumber(k * step, 6)});
    }
    return ticks;
}

}  // namespace

ChartData buildChainDetectionChart(const chain::ChainRequest& request, text::Language language) {
    ChartData chart;
    chart.view = ChartView::SignalToNoise;
    chart.language = language;
    chart.thresholdLegend.clear();
    chart.title = text::say(TextId::ChainChartDetectionTitle, language);
    chart.xTitle = text::say(TextId::ChartDesignAxis, language);
    chart.yTitle = text::say(TextId::ChartAxisPd, language);
    // From where the ideal detector leaves 1 % to where the chain reaches
    // 99.9 %, in whole 2 dB steps.
    const auto ideal = [&](double p) {
        return design::requiredSnrDb(request.model, request.falseAlarm, p, request.pulses);
    };
    chain::ChainRequest top = request;
    top.snrDb.reset();
    // kDetectionHighest is a percent; the chain takes a probability.
    top.detection = kDetectionHighest / 100;
    // The p(D) must exceed p(FA), hence the max with 1.01·p(FA); the result is floored to an even
    // dB, e.g. −3.1 becomes −4.
    const double low =
        std::floor(ideal(std::max(0.01, request.falseAlarm * 1.01)).value_or(design::kLowestSnrDb) /
                   2) *
        2;
    // If the chain has no S/N for the top p(D), the frame spans 20 dB; it is rounded up to an even
    // dB.
    const double high = std::ceil(chain::answerChain(top).snrDb.value_or(low + 20) / 2) * 2;
    chart.lowest = {low, probitOf(kDetectionLowest)};
    // Keeps the frame at least 2 dB wide.
    chart.highest = {std::max(high, low + 2), probitOf(kDetectionHighest)};
    chart.xTicks =
        evenTicks(chart.lowest.x, chart.highest.x, chart.highest.x - chart.lowest.x > 24 ? 5 : 2);
    for (const double percent : kDetectionTicks) {
        chart.yTicks.push_back({probitOf(percent), shortestNumber(percent)});
    }
    std::vector<Point> alone;
    std::vector<Point> through;
    for (int i = 0; i <= kCurvePoints; ++i) {
        const double db = chart.lowest.x + (chart.highest.x - chart.lowest.x) * i / kCurvePoints;
        alone.push_back({db, probitClamped(design::detectionProbability(
                                               request.model, request.falseAlarm,
                                               std::pow(10.0, db / 10), request.pulses),
                                           chart)});
        // Clearing detection sends answerChain down its forward branch; an empty p(D) becomes 0
        // and is clamped below the frame.
        chain::ChainRequest forward = request;
        forward.detection.reset();
        forward.snrDb = db;
        through.push_back(
            {db, probitClamped(chain::answerChain(forward).detection.value_or(0), chart)});
    }
    chart.curves.push_back({CurveKind::Family, 0, 0,
                            std::string(text::say(TextId::ChainChartIdeal, language)),
                            cutAtFrame(alone, chart.lowest, chart.highest)});
    chart.curves.push_back({CurveKind::Found, 0, 0,
                            std::string(text::say(TextId::ChainChartWithChain, language)),
                            cutAtFrame(through, chart.lowest, chart.highest)});
    chart.description = chart.title;
    return chart;
}

ChartData buildCfarLossChart(const chain::ChainRequest& request, text::Language language) {
    ChartData chart;
    chart.view = ChartView::SignalToNoise;
    chart.language = language;
    chart.thresholdLegend.clear();
    chart.title = text::say(TextId::ChainChartLossTitle, language);
    chart.xTitle = text::say(TextId::ChainChartCellsAxis, language);
    chart.yTitle = text::say(TextId::ChainChartLossAxis, language);
    // Without a CFAR in the request, the default window kind is charted.
    const chain::Cfar shape = request.cfar.value_or(chain::Cfar{});
    std::vector<Point> loss;
    // Starting at 0.5 keeps the loss axis at least 0.5 dB tall.
    double most = 0.5;
    for (int cells = 4; cells <= 64; cells += 2) {
        chain::Cfar cfar = shape;
        cfar.cells = cells;
        // About three quarters of the window: 16 cells give rank 12, 4 cells give 3.
        cfar.rank = std::clamp((3 * cells + 3) / 4, 1, cells);
        const auto db = chain::cfarLossDb(cfar, request.model, request.falseAlarm,
                                          request.detection.value_or(0.9), request.pulses);
        // Windows with no loss are left out of the curve rather than drawn as zero.
        if (db) {
            loss.push_back({double(cells), *db});
            most = std::max(most, *db);
        }
    }
    // Largest loss 6.3 dB gives 1 dB steps and a 7 dB top.
    const double step = most > 10 ? 2 : most > 4 ? 1 : 0.5;
    chart.lowest = {0, 0};
    chart.highest = {64, std::ceil(most / step) * step};
    chart.xTicks = evenTicks(0, 64, 8);
    chart.yTicks = evenTicks(0, chart.highest.y, step);
    chart.curves.push_back({CurveKind::Found, 0, 0,
                            std::string(text::say(TextId::ChainCfarLoss, language)),
                            cutAtFrame(loss, chart.lowest, chart.highest)});
    chart.description = chart.title;
    return chart;
}

}  // namespace roccalc::chart
