// roccalc-cli's batch path without the process start: typical rows read
// from a file, run and written to /dev/null. Items per second are rows.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "cli/modes.h"
#include "cli/options.h"
#include "runs/output.h"

namespace {

constexpr int kRows = 100000;

// A CSV file of `rows` rows made by `row(i)`, removed at the end.
class RowsFile {
  public:
    template <typename Row>
    RowsFile(Row row, int rows) {
        char name[] = "/tmp/roccalc_batch_bench_XXXXXX";
        const int fd = ::mkstemp(name);
        path_ = name;
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(fd, "w"), &std::fclose);
        std::fputs("pfa,pd,d,band,rc\n", file.get());
        for (int i = 0; i < rows; ++i) {
            std::fputs(row(i).c_str(), file.get());
        }
    }
    ~RowsFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

template <typename Row>
void runRows(benchmark::State& state, Row row, bool exact = false) {
    const RowsFile file(row, kRows);
    roccalc::cli::Options options;
    options.mode = roccalc::cli::Options::Mode::Batch;
    options.path = file.path();
    options.separator.assign(1, '.');  // a char* here trips GCC 12's -Wrestrict
    options.exact = exact;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::fopen("/dev/null", "w"),
                                                         &std::fclose);
    std::setvbuf(sink.get(), nullptr, _IOFBF, 64 * 1024);  // as roccalc-cli's output
    const roccalc::cli::PlotModule noPlot;
    for (auto _ : state) {
        roccalc::runs::Output out(sink.get(), "/dev/null");
        benchmark::DoNotOptimize(roccalc::cli::runBatch(options, out, noPlot));
        out.flush();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The README's typical row: all three sections.
void BM_BatchTypicalRows(benchmark::State& state) {
    runRows(state, [](int) { return std::string("1,90,,1,1\n"); });
}

// Every box given, the second box's d too.
void BM_BatchFullRows(benchmark::State& state) {
    runRows(state, [](int) { return std::string("10,50,4,2,0.5\n"); });
}

// Random full rows (fixed seed): a search, the second box and S/N in each,
// every one on other inputs.
std::string randomFullRow(std::mt19937_64& random) {
    auto pick = [&](double low, double high, int digits) {
        const double scale = std::pow(10.0, digits);
        return std::to_string(
            std::round(std::uniform_real_distribution<double>(low, high)(random) * scale) / scale);
    };
    return pick(0.1, 49.5, 3) + ',' + pick(50, 99, 3) + ',' + pick(0, 40, 3) + ',' +
           pick(1, 100, 0) + ',' + pick(0.5, 2, 1) + '\n';
}

void BM_BatchRandomFullRows(benchmark::State& state) {
    std::mt19937_64 random(20);
    runRows(state, [&](int) { return randomFullRow(random); });
}

// The same rows with the six exact columns (--exact).
void BM_BatchRandomFullRowsExact(benchmark::State& state) {
    std::mt19937_64 random(20);
    runRows(
        state, [&](int) { return randomFullRow(random); }, true);
}

}  // namespace

BENCHMARK(BM_BatchTypicalRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchFullRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchRandomFullRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchRandomFullRowsExact)->Unit(benchmark::kMillisecond);
