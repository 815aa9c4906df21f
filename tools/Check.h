// The rules every puzzle of the collection keeps, and the report `check` prints per puzzle.
#pragma once

#include <string>
#include <vector>

#include "solver/Solver.h"
#include "state/Module1.h"

namespace vemora::tools {

inline constexpr int MaxRows = 40;
inline constexpr int MaxCols = 50;
// The first puzzles a player meets stay small.
inline constexpr int GentleCount = 10;
inline constexpr int GentleSide = 15;

struct PuzzleReport {
    int number = 0;
    std::string title;
    int rows = 0;
    int cols = 0;
    int inks = 0;        // distinct ink colours, black included
    bool colour = false; // any ink other than black
    int maxRuns = 0;     // most runs in one line
    int totalRuns = 0;
    bool solved = false; // whether the solver ran (not for pictures far too large)
    solver::Verdict verdict = solver::Verdict::GaveUp;
    solver::Stats stats;
    long long difficulty = 0;
    std::vector<std::string> problems; // each names the line or cell concerned
    bool ok() const { return problems.empty(); }
};

// Checks one picture against every rule: size (smaller for puzzles 1 to 10), ink in every line,
// at most 15 runs per line, only paintable inks, no scrambled row containing "tolv", and one
// picture reached by line logic alone (the solver works from the clues the game derives).
// `number` 0 stands for a puzzle not yet numbered.
PuzzleReport checkPicture(const CellGrid& picture, int number, const std::string& title,
                          const solver::Limits& limits = {});

} // namespace vemora::tools
