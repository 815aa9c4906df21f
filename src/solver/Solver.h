// The nonogram solver: decides from the clues alone whether a puzzle has exactly one picture and
// whether a player can reach it by line logic, without guessing.
#pragma once

#include <bit>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "state/Module1.h"

namespace vemora::solver {

// One run of a clue: its length and the cell code of its ink (0 or 2..8).
struct ClueRun {
    int length = 0;
    uint8_t code = 0;
    bool operator==(const ClueRun&) const = default;
};
using LineClue = std::vector<ClueRun>;

// The clues of a whole puzzle, rows top to bottom and columns left to right, runs in reading order.
struct Clues {
    int rows = 0;
    int cols = 0;
    std::vector<LineClue> rowClues;
    std::vector<LineClue> colClues;
    bool operator==(const Clues&) const = default;
};

// The clues of a picture, by the rule the game uses: maximal runs of equal ink, so runs of
// different colours may touch and runs of one colour are always parted by an empty cell.
// Unlike the game's tables this keeps every run, however many a line holds.
LineClue lineClue(std::span<const uint8_t> cells);
Clues cluesFromPicture(const CellGrid& picture);

// The clues that DimData stored in the shared state.
Clues cluesFromModule(const Module1& m);

// Empty when the clues describe a well-formed puzzle; otherwise what is wrong with them.
std::string clueProblem(const Clues& clues);

// A set of possible cell codes: bit c stands for code c; bit 1 for an empty cell (code 9 is
// folded into 1).
using Mask = uint16_t;
inline constexpr Mask EmptyBit = 1u << Cell::Blank;
constexpr Mask bitOf(uint8_t code)
{
    return static_cast<Mask>(1u << (code == Cell::Untouched ? Cell::Blank : code));
}

// Whether a set holds exactly one code, and that code.
constexpr bool isSingle(Mask m)
{
    return std::has_single_bit(static_cast<unsigned>(m));
}
constexpr uint8_t singleCode(Mask m)
{
    return static_cast<uint8_t>(std::countr_zero(static_cast<unsigned>(m)));
}

// Every code a cell of the puzzle may take: the inks its clues use, and empty.
Mask codeUniverse(const Clues& clues);

// The cells a clue needs at least: its runs, and a gap wherever two runs share a colour.
int minimumLength(const LineClue& clue);

// The exact line solver. `cells` holds the codes each cell may still take; on return every cell
// holds exactly the codes that some arrangement of the clue, consistent with the input, gives it.
// Returns false when no arrangement fits (the cells are then unspecified).
class LineSolver {
public:
    bool solve(const LineClue& clue, std::span<Mask> cells);

private:
    std::vector<uint8_t> fwd_, bwd_; // reachability tables, see the .cpp
    std::vector<int> lack_;          // per colour: prefix counts of cells that cannot take it
    std::vector<int> cover_;
    std::vector<Mask> reversed_;
    LineClue reversedClue_;
};

enum class Verdict {
    // One picture, reached by line logic alone: each line, from its clue and the cells already
    // fixed, fixes every cell on which all its arrangements agree; repeated until nothing changes.
    // This is what a player can do by marking the board, so it is the collection's rule.
    LineSolvable,
    NeedsSearch, // one picture, but line logic stalls before it
    Multiple,    // more than one picture fits
    NoSolution,  // no picture fits
    GaveUp,      // the budget ran out before the answer was known
};
const char* verdictName(Verdict v);

struct Stats {
    int linePasses = 0;       // sweeps over all changed rows and columns until line logic stalls
    long long lineSolves = 0; // single lines solved by line logic
    long long decisions = 0;  // search decisions: trial assumptions tested by propagation
    long long conflicts = 0;  // search conflicts: assumptions that proved wrong
};

struct Limits {
    // A search budget without end: the search goes on until it has an answer or is stopped.
    static constexpr long long Unlimited = std::numeric_limits<long long>::max();

    long long conflicts = 20000;       // search budget in conflicts; 0: line logic only
    std::chrono::milliseconds time{0}; // 0: no time limit
    // Asked between steps of every phase (line logic, building the formula, the search), so a
    // caller can end the work at its own deadline; true gives up.
    std::function<bool()> stop;
    // Given the effort so far each time the solver would ask `stop`, so a caller can show that
    // a long search is working.
    std::function<void(const Stats&)> progress;
    // The search formula's memory at most, estimated before any of it is made: a puzzle that
    // would need more gives up instead of exhausting the memory.
    long long maxFormulaBytes = 96LL << 20;
};

struct Result {
    Verdict verdict = Verdict::GaveUp;
    CellGrid solution;  // the picture (first of two when Multiple); codes 0..8, empty is 1
    CellGrid second;    // a different picture, when Multiple
    CellGrid lineLogic; // what line logic alone fixed: 9 where it stalled
    Stats stats;
    // Why the clues are not a puzzle, when NoSolution for that reason; why the solver gave up,
    // when GaveUp (the search budget or the time ran out, or the formula would be too large).
    std::string problem;

    // One figure for ordering puzzles by effort: line passes, with search effort weighing more.
    long long difficulty() const { return stats.linePasses + 10 * stats.decisions + 100 * stats.conflicts; }
};

Result solve(const Clues& clues, const Limits& limits = {});

} // namespace vemora::solver
