// The detection chain: cell-averaging CFAR p(D) and required S/N, and the
// M-of-N required S/N, per model, N and n (µs per answer).
#include <benchmark/benchmark.h>

#include "chain/binary_integration.h"
#include "chain/cfar.h"

namespace {

using namespace roccalc;

// Turns the int64 cell count from the arguments into a cell-averaging CFAR; its third field is 0.
chain::Cfar cellAveraging(std::int64_t cells) {
    return {chain::CfarKind::CellAveraging, static_cast<int>(cells), 0};
}

// Arguments are model index, N and cells. α for p(FA) 10⁻⁶ is found once before the loop, so only
// p(D) is timed, which cell averaging answers by its closed count-law path.
void cfarDetection(benchmark::State& state) {
    const design::Model model = design::kModels[state.range(0)];
    const int pulses = static_cast<int>(state.range(1));
    const chain::Cfar cfar = cellAveraging(state.range(2));
    const double alpha = *chain::cfarMultiplier(cfar, 1e-6, pulses);
    double snr = 5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(chain::cfarDetection(cfar, alpha, model, snr, pulses));
        // The S/N is a power ratio that steps 1% from 5 and wraps once past 50: 5·1.01^232 ≈ 50.3,
        // so 233 values cycle.
        snr = snr < 50 ? snr * 1.01 : 5;
    }
}

void cfarRequiredSnr(benchmark::State& state) {
    const design::Model model = design::kModels[state.range(0)];
    const int pulses = static_cast<int>(state.range(1));
    const chain::Cfar cfar = cellAveraging(state.range(2));
    double detection = 0.5;
    for (auto _ : state) {
        // α is searched inside each call, so this times the multiplier search as well as the S/N
        // search.
        benchmark::DoNotOptimize(chain::cfarRequiredSnrDb(cfar, model, 1e-6, detection, pulses));
        detection = detection < 0.98 ? detection + 0.01 : 0.5;
    }
}

void mOfNRequiredSnr(benchmark::State& state) {
    const design::Model model = design::kModels[state.range(0)];
    const int pulses = static_cast<int>(state.range(1));
    double detection = 0.5;
    for (auto _ : state) {
        // With 3 of 5 dwells, the overall p(FA) and p(D) become single-dwell values before the
        // design engine's search.
        benchmark::DoNotOptimize(chain::mOfNRequiredSnrDb(model, 1e-6, detection, 3, 5, pulses));
        detection = detection < 0.98 ? detection + 0.01 : 0.5;
    }
}

// Index 0 is skipped; each remaining model gets N of 1, 10 and 100 times 16 or 64 cells, 6 cases
// each.
void squareLawModels(benchmark::internal::Benchmark* bench) {
    for (std::int64_t model = 1; model < std::int64_t(std::size(design::kModels)); ++model) {
        for (const std::int64_t pulses : {1, 10, 100}) {
            for (const std::int64_t cells : {16, 64}) {
                bench->Args({model, pulses, cells});
            }
        }
    }
}

BENCHMARK(cfarDetection)->Apply(squareLawModels)->Unit(benchmark::kMicrosecond);
BENCHMARK(cfarRequiredSnr)->Apply(squareLawModels)->Unit(benchmark::kMicrosecond);
BENCHMARK(mOfNRequiredSnr)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1, 10, 100}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
