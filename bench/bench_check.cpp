// `vemora-puzzles check` over the whole shipped collection (goal: well under a second).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "tools/Check.h"
#include "tools/PuzzleSource.h"
#include "tools/Tool.h"

namespace {

namespace fs = std::filesystem;

// The source pictures: VEMORA_PUZZLES if set, else puzzles/ of this checkout.
fs::path puzzlesDir()
{
    if (const char* dir = std::getenv("VEMORA_PUZZLES"))
        return dir;
    return fs::path(__FILE__).parent_path().parent_path() / "puzzles";
}

// The whole command: reading every source file, checking every rule, printing the table.
void BM_CheckCommandOnCollection(benchmark::State& state)
{
    const std::string dir = puzzlesDir().string();
    int status = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        status = vemora::tools::runTool({"check", dir}, out, err, fs::temp_directory_path());
        benchmark::DoNotOptimize(out.str().size());
    }
    state.counters["exit"] = status;
}
BENCHMARK(BM_CheckCommandOnCollection)->Unit(benchmark::kMillisecond);

// The rules alone, on pictures already read.
void BM_CheckRulesOnCollection(benchmark::State& state)
{
    std::vector<vemora::tools::SourcePuzzle> puzzles;
    for (const auto& entry : fs::directory_iterator(puzzlesDir())) {
        std::string error;
        if (entry.path().extension() == ".txt")
            if (auto p = vemora::tools::readSourceFile(entry.path(), error))
                puzzles.push_back(std::move(*p));
    }
    for (auto _ : state)
        for (const auto& p : puzzles)
            benchmark::DoNotOptimize(vemora::tools::checkPicture(p.picture, p.number, p.title).ok());
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
}
BENCHMARK(BM_CheckRulesOnCollection)->Unit(benchmark::kMillisecond);

} // namespace
