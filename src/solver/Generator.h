// Random puzzles: a picture drawn from a seed, then adjusted until the solver proves it has one
// solution of the asked difficulty.
#pragma once

#include <cstdint>
#include <string>

#include "solver/Solver.h"
#include "state/GameRules.h"
#include "state/Module1.h"

namespace vemora::solver {

enum class Difficulty {
    Line, // one picture, reached by line logic alone
    Deep, // one picture, but line logic stalls before it: the solver proves it by search
};

struct GeneratorOptions {
    int rows = 15; // 5..50
    int cols = 15; // 5..50
    int inks = 1;  // 1: black and white; 2..5: that many of black, red, yellow, green, blue
    Difficulty difficulty = Difficulty::Line;
    uint64_t seed = 0;
};

using vemora::MaxGeneratedSide;
using vemora::MinGeneratedSide;
inline constexpr int MaxGeneratedInks = 5;

struct Generated {
    // The picture as the game keeps one: ink codes 0 and 2..5, empty cells 9. Every row and
    // column has ink and at most 15 runs. Empty when `problem` says why nothing was made.
    CellGrid picture;
    // The solver's verdict on the picture's clues: LineSolvable or NeedsSearch as asked, with the
    // solution (empty cells 1) equal to the picture.
    Result proof;
    int attempts = 0;    // pictures drawn, the successful one included
    std::string problem; // empty on success
    bool ok() const { return problem.empty(); }
};

// Empty when the options can be generated; otherwise what is wrong with them.
std::string generatorProblem(const GeneratorOptions& options);

// The same options give the same picture on every platform: the picture depends only on the
// options, through integer arithmetic and the solver's node counts, never on time.
Generated generate(const GeneratorOptions& options);

} // namespace vemora::solver
