// The design engine: p(D) and the required S/N per pulse, per model and N,
// on random inputs (items per second are answers).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "design/detection_probability.h"
#include "design/required_snr.h"

namespace {

using roccalc::design::Model;

Model modelAt(std::int64_t index) {
    return roccalc::design::kModels[index];
}

// 1024 S/N values are drawn uniformly in dB from −10 to 20 and turned into power ratios (13 dB →
// 10^1.3 ≈ 20), then cycled by index so the drawing and pow stay out of the timed loop; the fixed
// seed repeats them each run.
void detectionProbability(benchmark::State& state) {
    const Model model = modelAt(state.range(0));
    const int pulses = static_cast<int>(state.range(1));
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> decibels(-10, 20);
    std::vector<double> snrs(1024);
    for (double& snr : snrs) {
        snr = std::pow(10.0, decibels(random) / 10);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            roccalc::design::detectionProbability(model, 1e-6, snrs[i++ % snrs.size()], pulses));
    }
    state.SetItemsProcessed(state.iterations());
}

// The targets are p(D) fractions from 0.5 to 0.99, 256 of them from seed 2, cycled as above.
void requiredSnr(benchmark::State& state) {
    const Model model = modelAt(state.range(0));
    const int pulses = static_cast<int>(state.range(1));
    std::mt19937_64 random(2);
    std::uniform_real_distribution<double> detection(0.5, 0.99);
    std::vector<double> targets(256);
    for (double& target : targets) {
        target = detection(random);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            roccalc::design::requiredSnrDb(model, 1e-6, targets[i++ % targets.size()], pulses));
    }
    state.SetItemsProcessed(state.iterations());
}

// Six model indices times five N give 30 cases, named in the report as model and N, e.g.
// requiredSnr/model:2/N:100; N reaches 10000 here, beyond the range and chain benches' 100.
void everyModelAndN(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"model", "N"});
    for (std::int64_t model = 0; model < 6; ++model) {
        for (const std::int64_t pulses : {1, 10, 100, 1000, 10000}) {
            bench->Args({model, pulses});
        }
    }
}

}  // namespace

BENCHMARK(detectionProbability)->Apply(everyModelAndN);
BENCHMARK(requiredSnr)->Apply(everyModelAndN);
