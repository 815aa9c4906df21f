// The results file's readers on any input: one line decoded as it stands and, so that the
// fuzzer reaches the entry parser behind the scrambler, the input scrambled as a payload; and
// the input as a whole results file for the table reader and the overall ranking.
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "data/Cipher.h"
#include "results/Results.h"
#include "results/ResultsFormat.h"

namespace {

// A decoded line holds at most ten entries, each of which reads back unchanged when written.
void checkDecoded(const vemora::DecodedLine& decoded)
{
    if (!decoded.ok)
        return;
    if (decoded.entries.size() > vemora::TablePlaces)
        std::abort();
    vemora::ResultsTable table;
    for (size_t k = 0; k < decoded.entries.size(); ++k) {
        long long seconds = 0;
        if (!vemora::timeSeconds(decoded.entries[k].time, seconds) || seconds < 0)
            std::abort();
        table.slot[k] = decoded.entries[k];
    }
    const vemora::DecodedLine again = vemora::DecodeTop(vemora::encodeTableLine(table, decoded.id));
    if (!again.ok || again.id != decoded.id || again.entries != decoded.entries)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    checkDecoded(vemora::DecodeTop(input));
    checkDecoded(vemora::DecodeTop("tolv1|" + vemora::Cod(input)));
    checkDecoded(vemora::DecodeTop("tolv1|" + vemora::Cod(input + "tolv1")));

    const auto file = fuzzDir() / "Vemora.res";
    writeFuzzFile(file, data, size);
    for (int number : {1, 12}) {
        const vemora::TableRead read = vemora::readTable(file, number);
        if (read.status != vemora::TableStatus::Loaded && read.table.filled() != 0)
            std::abort();
    }
    const vemora::Ranking ranking = vemora::overallRanking(file);
    if (ranking.players.size() > vemora::TablePlaces || ranking.TopCount > vemora::TablePlaces)
        std::abort();
    if (!ranking.ok && !ranking.players.empty())
        std::abort();
    for (const vemora::RankedPlayer& player : ranking.players)
        if (player.name.empty() || player.points <= 0)
            std::abort();

    // What is shown is UTF-8, so showing it again changes nothing.
    const std::string shown = vemora::displayName(input);
    if (vemora::displayName(shown) != shown)
        std::abort();
    return 0;
}
