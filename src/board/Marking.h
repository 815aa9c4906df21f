// Marking by mouse presses: single cells, line fill and line erase with their undo record,
// clue clicks, and the coordinate readouts' arithmetic. Works on the board's canvas and Board
// only; the window decides what a press enables and when the solved test runs.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Board.h"

namespace vemora {

// One cell of the last line operation: its anchor point and its colour before the operation.
struct UndoEntry {
    int16_t x = 0;
    int16_t y = 0;
    Color color = 0;
    bool operator==(const UndoEntry&) const = default;
};

// Rounds to the nearest whole number, a half to the even neighbour: the board's rounding of
// press positions.
int roundEven(double v);

// The anchor coordinate of the cell under a press coordinate: the boundary between two cells
// lies half a unit past their grid line.
int pressAnchor(double v);

class Marking {
public:
    explicit Marking(Board& board) : board_(board) {}

    // Strictly inside the grid's borders, and not within half a unit of the left or top border:
    // such a press would name column 0 or row 0, which the board does not have, and is ignored.
    bool isGridPress(double X, double Y) const;

    // A press inside the grid (isGridPress): the single-cell mark, the line fill or erase, and the
    // press record. True when the press reached a line step, which makes undo available.
    bool gridPress(int Button, int Shift, double X, double Y);

    // A press on a row clue (or a column clue): true when it hit a drawn clue and switched its
    // look; the press then ends without the solved test.
    bool rowCluePress(int Button, double X, double Y);
    bool colCluePress(int Button, double X, double Y);

    // Puts back the colours of the last line operation, then repaints the grid area and the marks.
    // The list stays, so a second undo applies it again.
    void Undo();

    // The colour at a cell's sample point, kept when the rule knows it, else the back colour:
    // black and white only, or (the full rule) the six mark colours.
    Color previousColor(int X2, int Y2, bool fullRule) const;

    // Press record: the anchor of the last press inside the grid, the palette colour and the
    // modifiers it was made with; xL, yL are what the relative readout measures from.
    int16_t LastX = 0;
    int16_t LastY = 0;
    Color LastColor = 0;
    int16_t LastShift = 0;
    int16_t xL = 0;
    int16_t yL = 0;
    // The last line operation's cells in line order; Undo1 counts them.
    std::vector<UndoEntry> UndoList;
    uint8_t Undo1 = 0;

private:
    enum class LineKind { Fill, Erase };
    // Records and paints the column line, then the row line, from the pressed cell to the anchor.
    void lineStep(LineKind kind, int Button, int X2, int Y2, Color pressedBefore);
    void recordAndPaint(LineKind kind, int Button, int x1, int y1, int x2, int y2);

    Board& board_;
};

// The absolute readout's cell number (column from X, row from Y), counted from 1.
int readoutCell(double v);
// The relative readout's count along one axis: from the anchor coordinate of the last press to
// the pointer's cell, both cells included when they share the line.
int relativeCount(int readout, int anchor, double v);

} // namespace vemora
