// The board of the main window: its geometry, the marks, the grid, the clue cells and the
// rulers, all drawn on the window's persistent canvas in board units (one unit, one pixel).
#pragma once

#include <QRect>

#include <array>
#include <cstdint>
#include <map>
#include <set>

#include "state/Module1.h"
#include "state/Moves.h"
#include "state/Play.h"
#include "ui/Toolkit.h"

namespace vemora {

// Positions on the 15-unit pitch; the grid's top-left corner is at (27, 27).
namespace BoardGeometry {
inline constexpr int Pitch = 15;
inline constexpr int Origin = 27;
// Left line of grid column c (c may run past the grid into the row clues).
constexpr int left(int c)
{
    return Pitch * c + 12;
}
// Top line of grid row r (r may run past the grid into the column clues).
constexpr int top(int r)
{
    return Pitch * r + 12;
}
// The cell whose anchor point is (x, y).
constexpr CellAt cellOfAnchor(int x, int y)
{
    return {y / Pitch - 1, x / Pitch - 1};
}
// Anchor point of a cell: 3 units right of and below its top-left corner.
constexpr int anchor(int index)
{
    return Pitch * index + 15;
}
// Sample point of a cell, where its drawn colour is read back.
constexpr int sample(int index)
{
    return anchor(index) + 7;
}
// The box a mark fills: from one unit above and left of the cell's anchor point (X2, Y2), 12
// units a side.
constexpr QRect markBox(int X2, int Y2)
{
    return QRect(X2 - 1, Y2 - 1, 12, 12);
}
constexpr QRect markBox(CellAt at)
{
    return markBox(anchor(at.col), anchor(at.row));
}
// The top-left corner of a clue cell, on its outline: clue k of row r stands right of a grid of
// `cols` columns, clue k of column c below a grid of `rows` rows.
constexpr QPoint rowClueCorner(int cols, int r, int k)
{
    return {left(cols + k), top(r)};
}
constexpr QPoint colClueCorner(int rows, int c, int k)
{
    return {left(c), top(rows + k)};
}
// The box a clue's number stands on, inside the outline from the clue cell's corner; a column
// clue's reaches one unit further right.
constexpr QRect clueBox(QPoint corner, bool rowClue)
{
    return QRect(QPoint(corner.x() + 2, corner.y() + 2),
                 QPoint(corner.x() + (rowClue ? 14 : 15), corner.y() + 14));
}
} // namespace BoardGeometry

// How a clue of a run colour is drawn; `known` is false for a code with no colour of its own.
struct ClueLook {
    Color box = Colors::White;
    Color number = Colors::Black;
    bool known = false;
};
ClueLook clueLook(uint8_t runCode);

// The colour of a mark code (0..5); false for any other code.
bool colorOfCode(uint8_t code, Color& color);
// The code of a drawn colour: 0..5 for the six mark colours, 9 for anything else.
uint8_t codeOfColor(Color color);

// The orders in which a repaint of the grid area draws the grid, the watermark and the marks.
enum class GridRepaint {
    MarksOverWatermark, // Rek, then RedrawCells: the watermark lies over the grid lines
    GridOverAll,        // Rek, RedrawCells, Setka: the grid lies over everything
    GridThenMarks,      // Rek, Setka, RedrawCells
};

class Board {
public:
    Board(Module1& m, Canvas& canvas) : m_(m), canvas_(canvas) {}

    Module1& state() { return m_; }
    Canvas& canvas() { return canvas_; }
    // The window's back colour, as drawn.
    Color backColor() const { return resolveColor(canvas_.backColor()); }

    // Draws the mark box of the cell anchored at (X2, Y2) in Collor and records its code.
    void Full(int X2, int Y2, Color Collor);
    void Full(int X2, int Y2, Color Collor, Color back);
    // Draws the mark box only: a line operation records its cells' codes all at once. `back` is
    // the window's back colour when the caller has it at hand, for loops over many cells.
    void drawMark(int X2, int Y2, Color Collor) { drawMark(X2, Y2, Collor, backColor()); }
    void drawMark(int X2, int Y2, Color Collor, Color back);
    // Draws every mark of Board again; untouched cells stay as they are on the canvas.
    void RedrawCells();
    // The grid lines: borders black, every fifth line red.
    void Setka();
    // Clears the grid area and draws the grid, the watermark (Rek) and every mark (RedrawCells)
    // in `order`. The pixels are those of the steps one after another; where the board's scale is
    // a whole number of pixels per unit they are written in one pass over the image, which a
    // zoomed large board needs. The marks' codes do not change.
    void repaintGridArea(GridRepaint order);
    // The same, step by step.
    void repaintGridAreaStepByStep(GridRepaint order);
    // One clue cell in its plain look (Button other than 1) or its done look (Button 1).
    // NumData 1 is a row clue, 2 a column clue; NumLine counts from 0, numEl from 1.
    void REDRAWpro(uint8_t NumData, uint8_t NumLine, uint8_t numEl, uint8_t Button);
    // Draws again the done look of every clue the player has switched to it, after the board has
    // been drawn afresh (at another zoom); forgets them for a new set of clues.
    void restoreClueLooks();
    void forgetClueLooks() { doneClues_.clear(); }

    // First drawing of one clue cell: box, number, green outline. `lastBox` carries the box
    // colour of the clue drawn before, for a run colour without one of its own.
    void drawRowClue(int r, int k, Color& lastBox);
    void drawColClue(int c, int k, Color& lastBox);
    // Column ruler, then row ruler.
    void drawRulers();

private:
    // A clue's number in the clue box whose left line is at `boxLeft`.
    void printNumber(int boxLeft, int y, int length, Color color);

    Module1& m_;
    Canvas& canvas_;
    std::set<std::array<uint8_t, 3>> doneClues_; // NumData, NumLine, numEl
    std::map<QString, int> twoDigitPlaces_;      // a two-digit number's offset in its box, per face and scale
};

} // namespace vemora
