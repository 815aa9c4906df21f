// The rules every puzzle of the collection keeps, and the report `check` prints per puzzle.
#pragma once

#include <string>
#include <vector>

#include "solver/Solver.h"
#include "state/Module1.h"

namespace vemora::tools {

inline constexpr int MaxRows = 40;
inline constexpr int MaxCols = 50;
// Puzzles 1 and 2 carry the game's watermark at fixed board positions; it must stand inside
// their grid, so they are at least this large (puzzle 1 first).
struct LeastSize {
    int rows;
    int cols;
};
inline constexpr LeastSize WatermarkSizes[] = {{23, 20}, {19, 20}};
// The puzzles a player meets next stay small.
inline constexpr int GentleFirst = 3;
inline constexpr int GentleLast = 12;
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

// Checks one picture against every rule: size (room for the watermark in puzzles 1 and 2, small
// for puzzles 3 to 12), ink in every line, at most 15 runs per line, only paintable inks, no
// scrambled row containing "tolv", and one picture reached by line logic alone (the solver works
// from the clues the game derives).
// `number` 0 stands for a puzzle not yet numbered.
PuzzleReport checkPicture(const CellGrid& picture, int number, const std::string& title,
                          const solver::Limits& limits = {});

} // namespace vemora::tools
