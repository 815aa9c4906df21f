// Where a press lands on the board, in cells and clues, and what the press record looks like in
// board units. The rules of a press are the core's (state/Play.h); the board maps the pointer to
// a press and draws what the press changed.
#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

#include "board/Board.h"
#include "state/Play.h"

namespace vemora {

// Rounds to the nearest whole number, a half to the even neighbour: the board's rounding of
// press positions.
int roundEven(double v);

// The anchor coordinate of the cell under a press coordinate: the boundary between two cells
// lies half a unit past their grid line.
int pressAnchor(double v);

namespace BoardGeometry {

// The column a press at X names (or the row a press at Y): the boundary between two cells lies
// half a unit past their grid line.
int pressedIndex(double v);

// Strictly inside the grid's borders: where a press may name a cell and the readouts show.
bool insideGrid(const Module1& m, double X, double Y);

// The grid cell a press at (X, Y) names: strictly inside the grid's borders, and not within half
// a unit of the left or top border, which would name column 0 or row 0 (ignored).
std::optional<CellAt> pressedCell(const Module1& m, double X, double Y);

// A press on the clue area right of the grid (row clues) or below it (column clues): the point
// of the clue cell's green outline that shows whether a clue is drawn there, and the clue it
// names (line counted from 0, run from 1; either may fall outside the clues).
struct ClueProbe {
    QPoint outline;
    int line = 0;
    int run = 0;
};
std::optional<ClueProbe> rowClueProbe(const Module1& m, double X, double Y);
std::optional<ClueProbe> colClueProbe(const Module1& m, double X, double Y);

// Where a readout stands for the pointer at (X, Y), in widget pixels at `zoom`.
QPoint readoutPlace(double X, double Y, double zoom);

} // namespace BoardGeometry

// A clue by the numbers REDRAWpro takes: 1 for a row clue, 2 for a column clue; the line from 0;
// the run from 1.
struct ClueAt {
    uint8_t data = 0;
    uint8_t line = 0;
    uint8_t run = 0;
    auto operator<=>(const ClueAt&) const = default;
};
// A press on a drawn clue switches its look (done for any button but the right one, plain for
// the right one). The clue it hit, if any.
std::optional<ClueAt> cluePress(Board& board, Button button, double X, double Y);

// The code of the colour the board shows in a cell, read where the cell's colour is sampled.
uint8_t shownCode(Board& board, CellAt at);

// One cell of the last line operation in board units: its anchor point and the colour undo
// puts back (the back colour for untouched).
struct UndoEntry {
    int16_t x = 0;
    int16_t y = 0;
    Color color = 0;
    bool operator==(const UndoEntry&) const = default;
};

// The press record and the undo record in board units: the anchor point of the last press
// inside the grid, the palette colour and modifiers it was made with; the last line's cells.
struct MarkingRecord {
    int16_t LastX = 0;
    int16_t LastY = 0;
    Color LastColor = 0;
    int16_t LastShift = 0;
    int16_t xL = 0; // what the relative readout measures from
    int16_t yL = 0;
    std::vector<UndoEntry> UndoList;
    uint8_t Undo1 = 0;
};
MarkingRecord markingRecord(const Play& play, Color back);

// The absolute readout's cell number (column from X, row from Y), counted from 1.
int readoutCell(double v);
// The relative readout's count along one axis: from the anchor coordinate of the last press to
// the pointer's cell, both cells included when they share the line.
int relativeCount(int readout, int anchor, double v);

} // namespace vemora
