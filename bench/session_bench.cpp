// The literal sum against the grid lookup on whole sessions of the window.
// Run: build/bench/roccalc_bench (the literal runs take seconds each).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "detection/calculator.h"
#include "detection/erf_grid.h"
#include "detection/index_search.h"
#include "detection/memory_form1.h"
#include "detection/session.h"
#include "detection/signal_to_noise.h"
#include "detection/threshold_search.h"

namespace {

using roccalc::Calculator;
using roccalc::Evaluation;
using roccalc::MemoryForm1;
using roccalc::SessionTexts;
using roccalc::TextBox;

void benchSession(benchmark::State& state, Evaluation evaluation, const std::string& pfa,
                  const std::string& pd) {
    for (auto _ : state) {
        MemoryForm1 form;
        Calculator calculator(form, ".", evaluation);
        SessionTexts texts;
        texts[TextBox::FalseAlarmSet] = pfa;
        texts[TextBox::DetectionSet] = pd;
        roccalc::runSession(texts, form, calculator);
        benchmark::DoNotOptimize(calculator.state());
    }
}

void BM_TypicalSession(benchmark::State& state, Evaluation evaluation) {
    benchSession(state, evaluation, "1", "90");
}

void BM_SearchRunOut(benchmark::State& state, Evaluation evaluation) {
    benchSession(state, evaluation, "0.1", "99.9");
}

// The kernel alone on the batch benchmark's random full rows: the
// threshold, the d search, the second box and S/N, without any text. What a
// batch row costs beyond this is reading and writing.
void BM_KernelRandomRows(benchmark::State& state) {
    struct Row {
        double pfa, pd, d, band, rc;
    };
    std::mt19937_64 random(20);
    auto pick = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    std::vector<Row> rows(4096);
    for (Row& row : rows) {
        row = {pick(0.1, 49.5), pick(50, 99), pick(0, 40), std::round(pick(1, 100)), pick(0.5, 2)};
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const Row& row = rows[i++ % rows.size()];
        const roccalc::ThresholdSearchResult threshold = roccalc::searchThresholdFast(row.pfa);
        const roccalc::IndexSearchResult found = roccalc::searchIndexFast(threshold.q, row.pd);
        benchmark::DoNotOptimize(
            roccalc::detectionPercent(threshold.q, row.d, roccalc::kFineStep, roccalc::erfSumFast));
        benchmark::DoNotOptimize(roccalc::signalToNoiseDb(found.d, row.band, row.rc));
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Medians: --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
BENCHMARK_CAPTURE(BM_TypicalSession, literal, Evaluation::Literal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypicalSession, fast, Evaluation::Fast)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchRunOut, literal, Evaluation::Literal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchRunOut, fast, Evaluation::Fast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KernelRandomRows);
