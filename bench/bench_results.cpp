// The results file at its largest: 999 full tables of ten entries, each with a hashed password.
// Goals: the overall ranking in under 20 ms; one SaveTop rewrite of the file in under 10 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "passwords/SodiumHasher.h"
#include "results/Results.h"
#include "results/ResultsFormat.h"
#include "state/GameRules.h"

namespace {

namespace fs = std::filesystem;

constexpr int Tables = 999;

const vemora::SodiumHasher& hasher()
{
    static const vemora::SodiumHasher h(vemora::SodiumHasher::Strength::Interactive);
    return h;
}

// One interactive-strength hash for every entry: its length is what counts here, and making
// 9990 of them would take minutes.
const std::string& sharedHash()
{
    static const std::string stored = hasher().hash("a password");
    return stored;
}

vemora::ResultsTable fullTable(int number)
{
    vemora::ResultsTable table;
    for (int k = 0; k < vemora::TablePlaces; ++k) {
        // Three hundred players, ten different ones in each table, meeting again across tables.
        const int player = (number * 7 + k * 31) % 300;
        table.slot[k] = {"Player " + std::to_string(player), sharedHash(),
                         vemora::timeText(60 + number % 50 + k * 37)};
    }
    return table;
}

fs::path fullResultsFile()
{
    static const fs::path path = [] {
        const fs::path dir = fs::temp_directory_path() / "vemora-bench-results";
        fs::create_directories(dir);
        const fs::path file = dir / vemora::ResultsFileName;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (int n = 1; n <= Tables; ++n)
            out << vemora::encodeTableLine(fullTable(n), "tolv" + std::to_string(n)) << "\r\n";
        return file;
    }();
    return path;
}

void BM_OverallRanking(benchmark::State& state)
{
    const fs::path file = fullResultsFile();
    for (auto _ : state) {
        vemora::Ranking ranking = vemora::overallRanking(file);
        if (!ranking.ok || ranking.players.size() != 10) {
            state.SkipWithError("the ranking did not read the file");
            break;
        }
        benchmark::DoNotOptimize(ranking);
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_OverallRanking)->Unit(benchmark::kMillisecond);

// Rewriting one table whose passwords are hashed already: copying, encoding, syncing, renaming.
void BM_SaveTop(benchmark::State& state)
{
    const fs::path file = fullResultsFile();
    const vemora::ResultsTable table = fullTable(500);
    for (auto _ : state) {
        const vemora::SaveTopResult saved = vemora::SaveTop(file, table, "tolv500", hasher());
        if (!saved.ok) {
            state.SkipWithError("the rewrite failed");
            break;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}
BENCHMARK(BM_SaveTop)->Unit(benchmark::kMillisecond);

} // namespace
