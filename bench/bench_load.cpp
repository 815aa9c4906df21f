// Loading the last puzzle of a large collection: open, find, unscramble, derive clues, fill Board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/Cipher.h"
#include "data/PuzzleFiles.h"

namespace {

// 999 puzzles of 40 rows by 50 columns with varied rows, scrambled as the collection is.
std::filesystem::path generatedCollection()
{
    // Built on the first call only; later calls and benchmarks reuse the same file.
    static const std::filesystem::path path = [] {
        const auto dir = std::filesystem::temp_directory_path() / "vemora-bench-load";
        std::filesystem::create_directories(dir);
        const auto file = dir / vemora::CollectionFileName;
        std::ofstream out(file, std::ios::binary);
        // A fixed seed, so the file is the same on every run.
        uint32_t seed = 12345;
        for (int n = 1; n <= 999; ++n) {
            // Each puzzle is a "tolv" line with its number and then 40 rows, all ending in CRLF,
            // and the file closes with "tolvend".
            out << "tolv" << n << "\r\n";
            for (int r = 0; r < 40; ++r) {
                std::string row(50, '1');
                for (int c = 0; c < 50; ++c) {
                    seed = seed * 1103515245u + 12345u;
                    // Roughly a third of the cells, chosen by the generator, plus the cell at
                    // column r on each row are rewritten from '1' to '0' or, now and then, '2'.
                    if ((seed >> 16) % 3 == 0 || c == r % 50)
                        row[c] = static_cast<char>('0' + ((seed >> 20) % 6 == 0 ? 2 : 0));
                }
                std::string scrambled = vemora::Cod(row);
                out << scrambled << "\r\n";
            }
        }
        out << "tolvend\r\n";
        return file;
    }();
    return path;
}

void BM_OpenDataLast(benchmark::State& state)
{
    vemora::FixedClock clock(36000);
    vemora::LoadContext ctx;
    ctx.collection = generatedCollection();
    ctx.clock = &clock;
    // The screen is never measured or asked for real: it reports 1e9 by 1e9 twips and answers
    // every message with Ignore.
    ctx.screen.measure = [] { return vemora::ScreenTwips{1e9, 1e9}; };
    ctx.screen.ask = [](const vemora::Message&) { return vemora::ScreenAnswer::Ignore; };
    vemora::Module1 m;
    m.Language = vemora::Language::English;
    for (auto _ : state) {
        // Puzzle "999" is the last one written to the file.
        const vemora::LoadResult result = vemora::OpenData(m, "999", ctx);
        if (!result.ok())
            state.SkipWithError("puzzle 999 did not load");
        // Reading the board's far corner keeps the load from being optimized away.
        benchmark::DoNotOptimize(m.Board(40, 50));
    }
}
// Ten repetitions, with only their mean, median and spread reported.
BENCHMARK(BM_OpenDataLast)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_CodRow(benchmark::State& state)
{
    // One row of 50 cells, the width of a generated row.
    const std::string row(50, '0');
    for (auto _ : state)
        benchmark::DoNotOptimize(vemora::Cod(row));
}
BENCHMARK(BM_CodRow);

} // namespace
