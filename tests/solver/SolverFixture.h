// Small helpers of the solver tests: pictures written as digit rows, and the shipped puzzles.
#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "state/Module1.h"
#include "tools/PuzzleSource.h"

namespace vemora::test {

// One string per row, one digit per cell (the cell codes).
inline CellGrid grid(std::initializer_list<const char*> rows)
{
    const std::vector<std::string> lines(rows.begin(), rows.end());
    CellGrid g(static_cast<int>(lines.size()), static_cast<int>(lines[0].size()), Cell::Blank);
    for (size_t r = 0; r < lines.size(); ++r)
        for (size_t c = 0; c < lines[r].size(); ++c)
            g(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = static_cast<uint8_t>(lines[r][c] - '0');
    return g;
}

// The source pictures of the shipped collection (NNN-slug.txt), in number order.
inline std::vector<std::filesystem::path> shippedPuzzleFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(VEMORA_PUZZLES_DIR))
        if (entry.path().extension() == ".txt" &&
            tools::numberFromFileName(entry.path().filename().string()) > 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace vemora::test
