// Hints: the next step a player can take, with the reason for it. A hint first looks for a mark
// that contradicts the picture; otherwise it finds the line whose clue and marks settle the most
// unmarked cells, and says why in the simplest terms the line allows. It never marks anything.
#pragma once

#include <vector>

#include "solver/Solver.h"
#include "state/Moves.h"

namespace vemora::solver {

enum class HintKind {
    Solved,       // every cell is marked as the picture has it: nothing left to say
    WrongMark,    // a mark contradicts the picture
    LineComplete, // every run of the line is marked: the rest of it is empty
    ExactFit,     // the runs and their gaps fill the whole (unmarked) line
    Overlap,      // an unmarked line: the runs pushed to either end overlap
    Unreachable,  // no placement of the runs that fits the marks reaches these cells
    Deduction,    // with the marks, every placement of the runs agrees on these cells
    Crossing,     // neither line alone settles the cell; its row and its column together do
    Stalled,      // no line settles anything now: the picture's cell is named instead
};

// A cell of a line, counted from 1 along it, and the code it must carry (an ink, or Blank).
struct LineCell {
    int position = 0;
    uint8_t code = Cell::Blank;
    bool operator==(const LineCell&) const = default;
};

struct Hint {
    HintKind kind = HintKind::Solved;
    bool row = true; // the line is a row (else a column)
    int line = 0;    // its number, from 1
    int length = 0;  // its cells
    LineClue clue;
    std::vector<LineCell> cells; // what the line settles, in order along it

    // WrongMark, Crossing and Stalled name one board cell: its mark and the picture's code there
    // (WrongMark), or the code it must take (Crossing, Stalled).
    CellAt at;
    uint8_t marked = Cell::Untouched;
    uint8_t code = Cell::Untouched;
    // Crossing: what the row alone and the column alone still allow in that cell.
    Mask rowAllows = 0;
    Mask colAllows = 0;

    // The board cells the hint points at.
    std::vector<CellAt> boardCells() const;
};

// The hint for the marks on `board` (codes as the player marks them: 9 untouched, 1 marked
// empty, else ink) against `picture` (1 or 9 empty, else ink) and its clues.
Hint findHint(const Clues& clues, const CellGrid& picture, const CellGrid& board);
Hint findHint(const Module1& m);

} // namespace vemora::solver
