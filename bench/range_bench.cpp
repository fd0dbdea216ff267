// The range engine: a radar's maximum range for p(D) at p(FA) (the design
// engine's required S/N, then the radar equation), and the 500-point p(D)
// curve against the range, per model and N; random p(D) for the range.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "range/range_curve.h"
#include "range/range_query.h"

namespace {

using namespace roccalc;

// A fixed radar: 10 GHz, 1 MW peak, 1 µs pulse, 35 dB gains both ways, a 1 m² target, a 3 dB noise
// figure and a 4 dB system loss; only p(D) in percent, the model and N vary, at p(FA) 10⁻⁴.
range::RadarQuestion radarAsking(double detectionPercent, std::int64_t model, std::int64_t pulses) {
    range::RadarQuestion question;
    range::RadarSystem& radar = question.radar;
    radar.frequencyHz = 10e9;
    radar.peakPowerW = 1e6;
    radar.pulseWidthS = 1e-6;
    radar.txGainDb = 35;
    radar.rxGainDb = 35;
    radar.rcsM2 = 1;
    radar.noiseFigureDb = 3;
    radar.losses = {{"system", 4}};
    question.design =
        range::RequiredFromDesign{1e-4, detectionPercent, double(pulses), design::kModels[model]};
    return question;
}

// 256 questions with p(D) from 50 to 99% (seed 3) are built before timing; each timed call runs
// the required-S/N search and then the radar equation.
void maximumRange(benchmark::State& state) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> detection(50, 99);
    std::vector<range::RadarQuestion> questions;
    for (int i = 0; i < 256; ++i) {
        questions.push_back(radarAsking(detection(random), state.range(0), state.range(1)));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(range::answerRadar(questions[i++ % questions.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}

void detectionCurve(benchmark::State& state) {
    // The range answer at 90% is found once outside the loop, so only the 500-point curve is
    // timed; std::get throws if answerRadar returned another alternative.
    const auto answer = std::get<range::RadarAnswer>(
        range::answerRadar(radarAsking(90, state.range(0), state.range(1))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(range::radarCurve(answer, 500));
    }
    state.SetItemsProcessed(state.iterations());
}

// Every model in kModels, counted by std::size, with N of 1, 10 and 100.
void everyModelUpTo100(benchmark::internal::Benchmark* bench) {
    for (std::int64_t model = 0; model < std::int64_t(std::size(design::kModels)); ++model) {
        for (const std::int64_t pulses : {1, 10, 100}) {
            bench->Args({model, pulses});
        }
    }
}

BENCHMARK(maximumRange)->Apply(everyModelUpTo100);
BENCHMARK(detectionCurve)->Apply(everyModelUpTo100)->Unit(benchmark::kMicrosecond);

}  // namespace
