// The puzzle generator: the median time to make one proven puzzle over many seeds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "solver/Generator.h"

namespace {

using namespace vemora;

// Generates one puzzle per seed 0..count-1 each iteration and reports the median and the slowest.
void generateMany(benchmark::State& state, solver::GeneratorOptions options, int count)
{
    // One time per seed, overwritten on every iteration, so after the loop it holds the times of
    // the last pass only; count must be at least one for ms.back() below.
    std::vector<double> ms(count);
    int failed = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the failures among one pass's count puzzles
        // rather than a sum over the iterations.
        failed = 0;
        for (int i = 0; i < count; ++i) {
            // Seeds 0..count-1 on every pass, so each iteration makes the same puzzles and the
            // times are comparable.
            options.seed = static_cast<uint64_t>(i);
            const auto start = std::chrono::steady_clock::now();
            const solver::Generated puzzle = solver::generate(options);
            ms[i] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            failed += puzzle.ok() ? 0 : 1;
        }
    }
    std::sort(ms.begin(), ms.end());
    // The mean of the two middle entries: for count 100 that is (ms[49] + ms[50]) / 2, and for an
    // odd count such as 21 both indices are 10.
    state.counters["median_ms"] = benchmark::Counter((ms[(count - 1) / 2] + ms[count / 2]) / 2);
    state.counters["max_ms"] = benchmark::Counter(ms.back());
    state.counters["failed"] = benchmark::Counter(failed);
}

void BM_GenerateLine30x30(benchmark::State& state)
{
    generateMany(state, {30, 30, 1, solver::Difficulty::Line, 0}, 100);
}
// A fixed, small iteration count, since each iteration already makes a hundred puzzles.
BENCHMARK(BM_GenerateLine30x30)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GenerateColourLine15x15(benchmark::State& state)
{
    generateMany(state, {15, 15, 4, solver::Difficulty::Line, 0}, 100);
}
BENCHMARK(BM_GenerateColourLine15x15)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GenerateDeep20x20(benchmark::State& state)
{
    generateMany(state, {20, 20, 1, solver::Difficulty::Deep, 0}, 20);
}
BENCHMARK(BM_GenerateDeep20x20)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
