// roccalc-cli design --batch without the process start: 10^5 random rows
// (every model, N up to 100) read from a file and answered into a
// temporary file. Items per second are rows, on one core.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "cli/design_command.h"
#include "runs/output.h"

namespace {

void designBatch(benchmark::State& state) {
    char name[] = "/tmp/roccalc_design_bench_XXXXXX";
    const int fd = ::mkstemp(name);
    std::FILE* file = ::fdopen(fd, "w");
    std::fputs("pfa,pd,pulses,model\n", file);
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> exponent(-10, 1);
    std::uniform_real_distribution<double> detection(50, 99);
    std::uniform_int_distribution<int> pulses(1, 100);
    std::uniform_int_distribution<int> model(0, 5);
    constexpr const char* models[] = {"coherent", "0", "1", "2", "3", "4"};
    constexpr int rows = 100000;
    for (int i = 0; i < rows; ++i) {
        std::fprintf(file, "%.6g,%.6g,%d,%s\n", std::pow(10.0, exponent(random)), detection(random),
                     pulses(random), models[model(random)]);
    }
    std::fclose(file);
    const std::string_view arguments[] = {"--batch", name};
    for (auto _ : state) {
        std::FILE* sink = std::tmpfile();
        roccalc::runs::Output out(sink, "a temporary file");
        benchmark::DoNotOptimize(roccalc::cli::runDesignCommand(arguments, out));
        out.flush();
        std::fclose(sink);
    }
    std::remove(name);
    state.SetItemsProcessed(state.iterations() * rows);
}

}  // namespace

BENCHMARK(designBatch)->Unit(benchmark::kMillisecond)->Iterations(1);
