// The solver on the hardest puzzle of the shipped collection, on a puzzle that needs search,
// and the line solver on a full line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "solver/Solver.h"
#include "tools/PuzzleSource.h"

namespace {

namespace fs = std::filesystem;
using namespace vemora;

fs::path puzzlesDir()
{
    if (const char* dir = std::getenv("VEMORA_PUZZLES"))
        return dir;
    return fs::path(__FILE__).parent_path().parent_path() / "puzzles";
}

// The collection puzzle on which line logic works longest (most line solutions).
void BM_SolveHardestCollectionPuzzle(benchmark::State& state)
{
    solver::Clues hardest;
    std::string label;
    long long most = -1;
    for (const auto& entry : fs::directory_iterator(puzzlesDir())) {
        std::string error;
        if (entry.path().extension() != ".txt")
            continue;
        const auto p = tools::readSourceFile(entry.path(), error);
        if (!p)
            continue;
        const solver::Clues clues = solver::cluesFromPicture(p->picture);
        const solver::Result result = solver::solve(clues);
        if (result.stats.lineSolves > most) {
            most = result.stats.lineSolves;
            hardest = clues;
            label = entry.path().filename().string() + " (" + std::to_string(result.stats.linePasses) +
                    " passes, " + solver::verdictName(result.verdict) + ")";
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(solver::solve(hardest).verdict);
    state.SetLabel(label);
    state.counters["line_solves"] = static_cast<double>(most);
}
BENCHMARK(BM_SolveHardestCollectionPuzzle)->Unit(benchmark::kMicrosecond);

// A 25x25 random picture: not line-solvable, so probing and search decide it.
void BM_SolveRandomPuzzleNeedingSearch(benchmark::State& state)
{
    std::mt19937 rng(5);
    CellGrid picture(25, 25, Cell::Blank);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 25; ++c)
            picture(r, c) = rng() % 100 < 60 ? Cell::Black : Cell::Blank;
    const solver::Clues clues = solver::cluesFromPicture(picture);
    solver::Result result;
    for (auto _ : state)
        result = solver::solve(clues);
    state.SetLabel(solver::verdictName(result.verdict));
    state.counters["decisions"] = static_cast<double>(result.stats.decisions);
    state.counters["conflicts"] = static_cast<double>(result.stats.conflicts);
}
BENCHMARK(BM_SolveRandomPuzzleNeedingSearch)->Unit(benchmark::kMillisecond);

// 100 random 30x30 black-and-white pictures at densities from 0.4 to 0.6, each solved once per
// iteration: most have several pictures, some one, and a few of them need deep search. Reports
// the median and the slowest solution time and how many pictures got each verdict.
void BM_SolveRandom30x30(benchmark::State& state)
{
    constexpr int Count = 100;
    std::vector<solver::Clues> puzzles;
    for (int i = 0; i < Count; ++i) {
        std::mt19937_64 rng(1000 + i);
        const uint64_t perMille = 400 + 200 * i / (Count - 1);
        CellGrid picture(30, 30, Cell::Blank);
        for (int r = 1; r <= 30; ++r)
            for (int c = 1; c <= 30; ++c)
                picture(r, c) = rng() % 1000 < perMille ? Cell::Black : Cell::Blank;
        puzzles.push_back(solver::cluesFromPicture(picture));
    }
    std::vector<double> ms(Count);
    int verdicts[5] = {};
    for (auto _ : state) {
        std::fill(std::begin(verdicts), std::end(verdicts), 0);
        for (int i = 0; i < Count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const solver::Result result = solver::solve(puzzles[i]);
            ms[i] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            ++verdicts[static_cast<int>(result.verdict)];
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = benchmark::Counter((ms[Count / 2 - 1] + ms[Count / 2]) / 2);
    state.counters["max_ms"] = benchmark::Counter(ms.back());
    const char* names[] = {"line", "search", "several", "none", "gave_up"};
    for (int v = 0; v < 5; ++v)
        state.counters[names[v]] = benchmark::Counter(verdicts[v]);
}
BENCHMARK(BM_SolveRandom30x30)->Unit(benchmark::kMillisecond)->Iterations(1);

// One 50-cell line with 15 runs of two colours, nothing known.
void BM_LineSolverFullLine(benchmark::State& state)
{
    solver::LineClue clue;
    for (int i = 0; i < 15; ++i)
        clue.push_back({1 + i % 3, static_cast<uint8_t>(i % 2 ? Cell::Red : Cell::Black)});
    const solver::Mask unknown = solver::EmptyBit | solver::bitOf(Cell::Black) | solver::bitOf(Cell::Red);
    solver::LineSolver lineSolver;
    std::vector<solver::Mask> cells(50);
    for (auto _ : state) {
        std::fill(cells.begin(), cells.end(), unknown);
        benchmark::DoNotOptimize(lineSolver.solve(clue, cells));
    }
}
BENCHMARK(BM_LineSolverFullLine);

} // namespace
