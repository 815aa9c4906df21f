// Marking by mouse presses, the undo record and the readouts' arithmetic.
#include "board/Marking.h"

// own
#include "board/Watermark.h"

// Std
#include <algorithm>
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

bool Marking::isGridPress(double X, double Y) const
{
    const Module1& m = board_.state();
    if (!(X > Origin && X < Pitch * m.ColCount + Origin && Y > Origin && Y < Pitch * m.RowCount + Origin))
        return false;
    return pressAnchor(X) / Pitch - 1 >= 1 && pressAnchor(Y) / Pitch - 1 >= 1;
}

Color Marking::previousColor(int X2, int Y2, bool fullRule) const
{
    const Color c = board_.canvas().point(X2 + 7, Y2 + 7);
    switch (c) {
    case Colors::Black:
    case Colors::White:
        return c;
    case Colors::Red:
    case Colors::Green:
    case Colors::Blue:
    case Colors::Yellow:
        if (fullRule)
            return c;
        break;
    default:
        break;
    }
    return board_.backColor();
}

bool Marking::gridPress(int Button, int Shift, double X, double Y)
{
    Module1& m = board_.state();
    const int X2 = pressAnchor(X);
    const int Y2 = pressAnchor(Y);
    const Color back = board_.backColor();
    const Color current = static_cast<Color>(m.CurrentColor);
    // Taken before anything is painted: a line operation records the pressed cell with it.
    const Color pressedBefore = previousColor(X2, Y2, false);

    if (Shift != Modifiers::ShiftCtrl) {
        if (Button == MouseButton::Left)
            board_.Full(X2, Y2, Shift == Modifiers::Ctrl ? back : current);
        else if (Button == MouseButton::Right)
            board_.Full(X2, Y2, Shift == Modifiers::Ctrl ? back : Colors::White);
        if (Shift == Modifiers::Ctrl) {
            // The erased cell's box covered the watermark: repaint the grid area (Rek) and the
            // marks (RedrawCells).
            board_.repaintGridArea(GridRepaint::MarksOverWatermark);
        }
    }

    bool lineStepReached = false;
    if (Shift == Modifiers::Shift && LastColor == current) {
        lineStepReached = true;
        lineStep(LineKind::Fill, Button, X2, Y2, pressedBefore);
    } else if (Shift == Modifiers::ShiftCtrl && LastShift > Modifiers::Shift) {
        lineStepReached = true;
        lineStep(LineKind::Erase, Button, X2, Y2, pressedBefore);
        board_.repaintGridArea(GridRepaint::GridThenMarks); // Rek, Setka, RedrawCells
    }

    LastShift = static_cast<int16_t>(Shift);
    LastX = static_cast<int16_t>(X2);
    LastY = static_cast<int16_t>(Y2);
    LastColor = current;
    xL = LastX;
    yL = LastY;
    return lineStepReached;
}

void Marking::lineStep(LineKind kind, int Button, int X2, int Y2, Color pressedBefore)
{
    bool found = false;
    if (X2 == LastX) {
        recordAndPaint(kind, Button, X2, std::min<int>(Y2, LastY), X2, std::max<int>(Y2, LastY));
        found = true;
    }
    if (Y2 == LastY) {
        recordAndPaint(kind, Button, std::min<int>(X2, LastX), Y2, std::max<int>(X2, LastX), Y2);
        found = true;
    }
    // A fill's pressed cell was already painted by the single-cell mark; the list must give it
    // back the colour it had before this press. Without a line the old list stays untouched.
    if (found && kind == LineKind::Fill)
        for (UndoEntry& e : UndoList)
            if (e.x == X2 && e.y == Y2)
                e.color = pressedBefore;
}

void Marking::recordAndPaint(LineKind kind, int Button, int x1, int y1, int x2, int y2)
{
    const Module1& m = board_.state();
    const bool fill = kind == LineKind::Fill;
    const Color paint = !fill                         ? board_.backColor()
                        : Button == MouseButton::Left ? static_cast<Color>(m.CurrentColor)
                                                      : Colors::White;
    const int count = (x2 - x1) / Pitch + (y2 - y1) / Pitch + 1;
    Undo1 = static_cast<uint8_t>(count);
    UndoList.assign(static_cast<size_t>(count), {});
    const Color back = board_.backColor();
    const int dx = x1 == x2 ? 0 : Pitch;
    const int dy = y1 == y2 ? 0 : Pitch;
    for (int i = 0; i < count; ++i) {
        const int x = x1 + dx * i;
        const int y = y1 + dy * i;
        // A line erase keeps only black and white: any colour comes back untouched on undo.
        UndoList[size_t(i)] = {static_cast<int16_t>(x), static_cast<int16_t>(y), previousColor(x, y, fill)};
        board_.drawMark(x, y, paint, back);
    }
    applyLine(board_.state(), cellOfAnchor(x1, y1), cellOfAnchor(x2, y2), codeOfColor(paint));
}

void Marking::Undo()
{
    std::vector<CellCode> before;
    for (int i = 0; i < Undo1 && i < int(UndoList.size()); ++i) {
        const UndoEntry& e = UndoList[size_t(i)];
        board_.drawMark(e.x, e.y, e.color);
        before.push_back({cellOfAnchor(e.x, e.y), codeOfColor(e.color)});
    }
    takeBack(board_.state(), before);
    board_.repaintGridArea(GridRepaint::MarksOverWatermark); // Rek, RedrawCells
}

namespace {
// Where a clue press reads the clue cell's green outline, from the press rounded down to the
// pitch: the right outline of a row clue, the bottom outline of a column clue.
constexpr int RowOutlineX = 42;
constexpr int RowOutlineY = 32;
constexpr int ColOutlineX = 34;
constexpr int ColOutlineY = 42;

// Clue switches take bytes; a position that gives none names no clue.
bool fitsByte(int v)
{
    return v >= 0 && v <= 255;
}
} // namespace

bool Marking::rowCluePress(int Button, double X, double Y)
{
    const Module1& m = board_.state();
    const int C = m.ColCount;
    const int R = m.RowCount;
    if (!(X > Pitch * C + 25 && Y < Pitch * R + 25))
        return false;
    const int X3 = roundEven(X - 28) / Pitch * Pitch;
    const int Y3 = roundEven(Y - 28) / Pitch * Pitch;
    // The right outline of a drawn clue cell is green; elsewhere there is no clue to switch.
    if (board_.canvas().point(X3 + RowOutlineX, Y3 + RowOutlineY) != Colors::Green)
        return false;
    const int line = Y3 / Pitch;
    const int run = X3 / Pitch - C + 1;
    if (!fitsByte(line) || !fitsByte(run))
        return false;
    board_.REDRAWpro(1, uint8_t(line), uint8_t(run), Button == MouseButton::Right ? 2 : 1);
    return true;
}

bool Marking::colCluePress(int Button, double X, double Y)
{
    const Module1& m = board_.state();
    const int C = m.ColCount;
    const int R = m.RowCount;
    if (!(Y > Pitch * R + 25 && X < Pitch * C + 25))
        return false;
    const int X3 = roundEven(X - 28) / Pitch * Pitch;
    const int Y3 = roundEven(Y - 28) / Pitch * Pitch;
    if (board_.canvas().point(X3 + ColOutlineX, Y3 + ColOutlineY) != Colors::Green)
        return false;
    const int line = X3 / Pitch;
    const int run = Y3 / Pitch - R + 1;
    if (!fitsByte(line) || !fitsByte(run))
        return false;
    board_.REDRAWpro(2, uint8_t(line), uint8_t(run), Button == MouseButton::Right ? 2 : 1);
    return true;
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
