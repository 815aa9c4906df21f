// Repairing any results file: every line stays, in the results file or among the damaged lines,
// byte for byte and in order; each moved line is the table line it is said to be; and a repaired
// file has nothing more to repair.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "results/Repair.h"
#include "results/Results.h"
#include "results/ResultsFormat.h"

namespace {

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The lines of `text`, each with its line end.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t pos = 0; pos < text.size();) {
        const size_t newline = text.find('\n', pos);
        const size_t end = newline == std::string::npos ? text.size() : newline + 1;
        lines.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path results = fuzzDir() / vemora::ResultsFileName;
    const std::filesystem::path damaged = vemora::damagedFileFor(results);
    std::filesystem::remove(damaged);
    writeFuzzFile(results, data, size);

    const vemora::RepairResult first = vemora::repairResults(results);
    if (first.status != vemora::RepairStatus::Clean && first.status != vemora::RepairStatus::Repaired)
        std::abort();
    if ((first.status == vemora::RepairStatus::Repaired) == first.moved.empty())
        std::abort();

    // The lines kept and the lines moved are the file's lines, each once.
    const std::vector<std::string> lines = linesOf(input);
    std::set<size_t> moved;
    std::string expectedMoved;
    for (const vemora::MovedLine& line : first.moved) {
        if (line.lineNumber < 1 || line.lineNumber > lines.size() || !moved.insert(line.lineNumber).second)
            std::abort();
        std::string text = lines[line.lineNumber - 1];
        if (text.empty() || text.back() != '\n')
            text += "\r\n";
        expectedMoved += text;
    }
    std::string expectedKept;
    for (size_t i = 0; i < lines.size(); ++i)
        if (!moved.count(i + 1))
            expectedKept += lines[i];
    if (readAll(results) != expectedKept)
        std::abort();
    if (first.moved.empty() ? std::filesystem::exists(damaged) : readAll(damaged) != expectedMoved)
        std::abort();

    // Each moved line is a table line of the identifier reported that the game reads as damaged.
    for (const vemora::MovedLine& line : first.moved) {
        std::string_view text = lines[line.lineNumber - 1];
        if (text.ends_with('\n'))
            text.remove_suffix(1);
        if (text.ends_with('\r'))
            text.remove_suffix(1);
        std::string_view id;
        if (!vemora::lineIdentifier(text, id) || id != line.id || !id.starts_with("tolv") ||
            vemora::DecodeTop(text).ok)
            std::abort();
    }

    // Repaired once, a file has nothing more to repair, and the second look changes nothing.
    const vemora::RepairResult second = vemora::repairResults(results);
    if (second.status != vemora::RepairStatus::Clean || !second.moved.empty())
        std::abort();
    if (readAll(results) != expectedKept)
        std::abort();
    return 0;
}
