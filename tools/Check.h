// The rules every puzzle of the collection keeps, and the report `check` prints per puzzle.
#pragma once

#include <string>
#include <vector>

#include "solver/Solver.h"
#include "state/Module1.h"

namespace vemora::tools {

inline constexpr int MaxRows = 40;
inline constexpr int MaxCols = 50;
// A picture a little too large is still checked, so its artist learns every rule it breaks; one
// beyond these is refused for its size alone.
inline constexpr int MaxReadRows = 2 * MaxRows;
inline constexpr int MaxReadCols = 2 * MaxCols;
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
    std::vector<std::string> problems; // the first few found, each naming the line or cell concerned
    long long unlisted = 0;            // how many more were found
    bool ok() const { return problems.empty(); }
    long long problemCount() const { return static_cast<long long>(problems.size()) + unlisted; }
    // Lists a problem, or only counts it once MaxListedProblems are listed: a picture can break
    // a rule in every cell, and a reader needs the first few and how many more.
    void addProblem(std::string problem);
};
inline constexpr size_t MaxListedProblems = 10;

// Checks one picture against every rule: size (room for the watermark in puzzles 1 and 2, small
// for puzzles 3 to 12), ink in every line, at most 15 runs per line, only paintable inks, no
// scrambled row containing "tolv", and one picture reached by line logic alone (the solver works
// from the clues the game derives). A picture beyond MaxReadRows x MaxReadCols is refused for its
// size alone.
// `number` 0 stands for a puzzle not yet numbered.
PuzzleReport checkPicture(const CellGrid& picture, int number, const std::string& title,
                          const solver::Limits& limits = {});

} // namespace vemora::tools
