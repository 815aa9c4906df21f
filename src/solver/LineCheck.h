// What the player's marks say about each line, from its clue and the marks alone (never from the
// picture): whether they can still fit the clue, and whether they are the clue exactly. The play
// aids show broken and finished lines with them.
#pragma once

#include <span>
#include <vector>

#include "solver/Solver.h"
#include "state/Moves.h"

namespace vemora::solver {

// True when some arrangement of the clue agrees with the marks: painted cells keep their colour,
// blank marks stay empty, untouched cells may be empty or any ink the clue uses.
bool marksFit(const LineClue& clue, std::span<const uint8_t> marks, LineSolver& solver);
// True when the painted runs are the clue exactly, blank and untouched cells both empty.
bool marksFinish(const LineClue& clue, std::span<const uint8_t> marks);

// The state of every row and column of one board, kept up to date after each change.
class LineChecker {
public:
    explicit LineChecker(Clues clues);
    // Checks every line again.
    void checkAll(const CellGrid& board);
    // Checks again the rows and columns of the cells that changed.
    void check(const CellGrid& board, std::span<const CellAt> changed);

    // Lines count from 1.
    bool rowBroken(int r) const { return rowBroken_[size_t(r - 1)]; }
    bool colBroken(int c) const { return colBroken_[size_t(c - 1)]; }
    bool rowFinished(int r) const { return rowFinished_[size_t(r - 1)]; }
    bool colFinished(int c) const { return colFinished_[size_t(c - 1)]; }
    int rows() const { return clues_.rows; }
    int cols() const { return clues_.cols; }

private:
    // Row `index` (or column `index`) checked again.
    void checkLine(const CellGrid& board, bool row, int index);

    Clues clues_;
    LineSolver solver_;
    std::vector<uint8_t> line_;
    std::vector<bool> rowBroken_, colBroken_, rowFinished_, colFinished_;
};

} // namespace vemora::solver
