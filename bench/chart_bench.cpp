// The ROC chart: its data from the kernel and the whole picture painted into
// an 800 x 800 image, after the typical use.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "chart/chart_data.h"
#include "chart/chart_painter.h"
#include "detection/memory_form1.h"
#include "detection/session.h"

namespace {

using namespace roccalc;

// Runs one session once, for p(FA) 1 and p(D) 90 with a set index given, so the timed loops see a
// finished form and calculator and time only the chart.
struct TypicalSession {
    TypicalSession() {
        SessionTexts texts;
        texts[TextBox::FalseAlarmSet] = std::string("1");
        texts[TextBox::DetectionSet] = std::string("90");
        texts[TextBox::SetIndex] = std::string("13.0312");
        runSession(texts, form, calculator);
    }
    MemoryForm1 form;
    // Must stay after form: members are built in declaration order, so form exists before
    // calculator receives it.
    Calculator calculator{form};
};

void BM_ChartData(benchmark::State& state) {
    const TypicalSession session;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chart::buildChart(session.calculator, session.form));
    }
}

void BM_ChartIntoImage(benchmark::State& state) {
    const TypicalSession session;
    QImage image(800, 800, QImage::Format_RGB32);
    for (auto _ : state) {
        const chart::ChartData data = chart::buildChart(session.calculator, session.form);
        // Made and destroyed each iteration, so each painting ends before the next; the image is
        // reused, not cleared, so each picture paints over the last.
        QPainter painter(&image);
        chart::paintChart(painter, QRectF(image.rect()), data);
    }
}

}  // namespace

BENCHMARK(BM_ChartData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartIntoImage)->Unit(benchmark::kMillisecond);
