// Where a press lands on the board, and the press record in board units.
#include "board/Marking.h"

// Std
#include <cmath>
#include <cstdlib>

namespace vemora {

using namespace BoardGeometry;

int roundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

int pressAnchor(double v)
{
    return roundEven(v + 2) / Pitch * Pitch;
}

namespace BoardGeometry {

int pressedIndex(double v)
{
    return pressAnchor(v) / Pitch - 1;
}

bool insideGrid(const Module1& m, double X, double Y)
{
    return X > Origin && X < Pitch * m.ColCount + Origin && Y > Origin && Y < Pitch * m.RowCount + Origin;
}

std::optional<CellAt> pressedCell(const Module1& m, double X, double Y)
{
    if (!insideGrid(m, X, Y))
        return std::nullopt;
    const CellAt at{pressedIndex(Y), pressedIndex(X)};
    if (at.row < 1 || at.col < 1)
        return std::nullopt;
    return at;
}

namespace {
// Where a clue press reads the clue cell's green outline, from the press rounded down to the
// pitch: the right outline of a row clue, the bottom outline of a column clue.
constexpr QPoint RowOutline{42, 32};
constexpr QPoint ColOutline{34, 42};
// A clue press is rounded from this far left of and above the pointer.
constexpr int ClueShift = 28;
// The clue areas begin this far right of (below) the grid's last line of cells.
constexpr int ClueAreaStart = 25;

QPoint clueCorner(double X, double Y)
{
    return {roundEven(X - ClueShift) / Pitch * Pitch, roundEven(Y - ClueShift) / Pitch * Pitch};
}
} // namespace

std::optional<ClueProbe> rowClueProbe(const Module1& m, double X, double Y)
{
    if (!(X > Pitch * m.ColCount + ClueAreaStart && Y < Pitch * m.RowCount + ClueAreaStart))
        return std::nullopt;
    const QPoint at = clueCorner(X, Y);
    return ClueProbe{at + RowOutline, at.y() / Pitch, at.x() / Pitch - m.ColCount + 1};
}

std::optional<ClueProbe> colClueProbe(const Module1& m, double X, double Y)
{
    if (!(Y > Pitch * m.RowCount + ClueAreaStart && X < Pitch * m.ColCount + ClueAreaStart))
        return std::nullopt;
    const QPoint at = clueCorner(X, Y);
    return ClueProbe{at + ColOutline, at.x() / Pitch, at.y() / Pitch - m.RowCount + 1};
}

QPoint readoutPlace(double X, double Y, double zoom)
{
    // Right of and below the pointer, clear of its arrow.
    return {int((int(X) + 15) * zoom), int((int(Y) + 25) * zoom)};
}

} // namespace BoardGeometry

namespace {
// Clue switches take bytes; a position that gives none names no clue.
bool fitsByte(int v)
{
    return v >= 0 && v <= 255;
}

std::optional<ClueAt> switchClue(Board& board, uint8_t data, const std::optional<ClueProbe>& probe,
                                 Button button)
{
    // A drawn clue cell's outline is green; elsewhere there is no clue to switch.
    if (!probe || board.canvas().point(probe->outline.x(), probe->outline.y()) != Colors::Green)
        return std::nullopt;
    if (!fitsByte(probe->line) || !fitsByte(probe->run))
        return std::nullopt;
    const ClueAt at{data, uint8_t(probe->line), uint8_t(probe->run)};
    board.REDRAWpro(at.data, at.line, at.run, button == Button::Right ? 2 : 1);
    return at;
}
} // namespace

std::optional<ClueAt> cluePress(Board& board, Button button, double X, double Y)
{
    const Module1& m = board.state();
    if (const std::optional<ClueAt> row = switchClue(board, 1, rowClueProbe(m, X, Y), button))
        return row;
    return switchClue(board, 2, colClueProbe(m, X, Y), button);
}

uint8_t shownCode(Board& board, CellAt at)
{
    return codeOfColor(board.canvas().point(sample(at.col), sample(at.row)));
}

MarkingRecord markingRecord(const Play& play, Color back)
{
    const auto colour = [back](uint8_t code) {
        Color c = back;
        colorOfCode(code, c);
        return c;
    };
    MarkingRecord r;
    const LastPress& last = play.last();
    r.LastX = int16_t(anchor(last.cell.col));
    r.LastY = int16_t(anchor(last.cell.row));
    r.LastColor = colour(last.colour);
    r.LastShift = int16_t(last.mods);
    r.xL = r.LastX;
    r.yL = r.LastY;
    for (const CellCode& e : play.undoRecord())
        r.UndoList.push_back({int16_t(anchor(e.at.col)), int16_t(anchor(e.at.row)), colour(e.code)});
    r.Undo1 = uint8_t(r.UndoList.size());
    return r;
}

int readoutCell(double v)
{
    return roundEven(v - 12) / Pitch;
}

int relativeCount(int readout, int anchor, double v)
{
    if (anchor > static_cast<int>(std::trunc(v - 12)))
        return std::abs(readout - anchor / Pitch);
    return std::abs(readout - anchor / Pitch + 2);
}

} // namespace vemora
