// What the player's marks say about each line.
#include "solver/LineCheck.h"

#include <algorithm>

namespace vemora::solver {

// An untouched cell may be empty or any colour the clue uses; every other mark becomes its own
// bit. The solver narrows `cells`, but only its verdict is returned.
bool marksFit(const LineClue& clue, std::span<const uint8_t> marks, LineSolver& solver)
{
    Mask universe = EmptyBit;
    for (const ClueRun& run : clue)
        universe |= bitOf(run.code);
    std::vector<Mask> cells(marks.size());
    for (size_t i = 0; i < marks.size(); ++i)
        cells[i] = marks[i] == Cell::Untouched ? universe : bitOf(marks[i]);
    return solver.solve(clue, cells);
}

bool marksFinish(const LineClue& clue, std::span<const uint8_t> marks)
{
    // Compares the clue recomputed from the marks with the given one.
    return lineClue(marks) == clue;
}

// The vectors are sized from clues_ after it has been moved in. This works because clues_ is
// declared before them.
LineChecker::LineChecker(Clues clues)
    : clues_(std::move(clues)), rowBroken_(size_t(clues_.rows)), colBroken_(size_t(clues_.cols)),
      rowFinished_(size_t(clues_.rows)), colFinished_(size_t(clues_.cols))
{
}

// line_ is reused between calls. Positions outside the board stay Untouched, and `index` counts
// from 1.
void LineChecker::checkLine(const CellGrid& board, bool row, int index)
{
    const int length = row ? clues_.cols : clues_.rows;
    line_.assign(size_t(length), Cell::Untouched);
    for (int k = 1; k <= length; ++k) {
        const int r = row ? index : k;
        const int c = row ? k : index;
        if (board.contains(r, c))
            line_[size_t(k - 1)] = board(r, c);
    }
    const LineClue& clue = (row ? clues_.rowClues : clues_.colClues)[size_t(index - 1)];
    (row ? rowBroken_ : colBroken_)[size_t(index - 1)] = !marksFit(clue, line_, solver_);
    (row ? rowFinished_ : colFinished_)[size_t(index - 1)] = marksFinish(clue, line_);
}

void LineChecker::checkAll(const CellGrid& board)
{
    for (int r = 1; r <= clues_.rows; ++r)
        checkLine(board, true, r);
    for (int c = 1; c <= clues_.cols; ++c)
        checkLine(board, false, c);
}

// Out-of-range coordinates are dropped per axis. Sorting and then skipping with upper_bound checks
// each line once: changed cells (2,5) and (2,7) recheck row 2 once, then columns 5 and 7.
void LineChecker::check(const CellGrid& board, std::span<const CellAt> changed)
{
    std::vector<int> rows, cols;
    for (const CellAt& at : changed) {
        if (at.row >= 1 && at.row <= clues_.rows)
            rows.push_back(at.row);
        if (at.col >= 1 && at.col <= clues_.cols)
            cols.push_back(at.col);
    }
    std::sort(rows.begin(), rows.end());
    std::sort(cols.begin(), cols.end());
    for (auto r = rows.begin(); r != rows.end(); r = std::upper_bound(r, rows.end(), *r))
        checkLine(board, true, *r);
    for (auto c = cols.begin(); c != cols.end(); c = std::upper_bound(c, cols.end(), *c))
        checkLine(board, false, *c);
}

} // namespace vemora::solver
