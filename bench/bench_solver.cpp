// The solver on the hardest puzzle of the shipped collection, on a puzzle that needs search,
// and the line solver on a full line.
#include <benchmark/benchmark.h>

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
    state.counters["probes"] = static_cast<double>(result.stats.probes);
    state.counters["nodes"] = static_cast<double>(result.stats.nodes);
}
BENCHMARK(BM_SolveRandomPuzzleNeedingSearch)->Unit(benchmark::kMillisecond);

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
