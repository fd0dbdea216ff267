// The drawing benchmarks' main: an application of the richest kind built, on the
// offscreen platform, so the chart and window benchmarks can draw.
#include <benchmark/benchmark.h>

#include <memory>

#ifdef ROCCALC_BENCH_WINDOW
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
