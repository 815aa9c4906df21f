// The board of the main window: marks, grid, clue cells and rulers.
#include "board/Board.h"

#include "board/Watermark.h"

#include <algorithm>
#include <cmath>

#include <vector>

namespace vemora {

using namespace BoardGeometry;

// Any other code returns a value-initialised look; callers check `known` before taking its
// colours.
ClueLook clueLook(uint8_t runCode)
{
    switch (runCode) {
    case Cell::Black:
        return {Colors::White, Colors::Black, true};
    case Cell::Red:
        return {Colors::Red, Colors::Yellow, true};
    case Cell::Yellow:
        return {Colors::Yellow, Colors::Black, true};
    case Cell::Green:
        return {Colors::Green, Colors::Black, true};
    case Cell::Blue:
        return {Colors::Blue, Colors::White, true};
    default:
        return {};
    }
}

bool colorOfCode(uint8_t code, Color& color)
{
    // A code indexes this table directly, so code 2 gives Red; codes above 5 return false and
    // leave `color` unchanged.
    static const Color colors[] = {Colors::Black,  Colors::White, Colors::Red,
                                   Colors::Yellow, Colors::Green, Colors::Blue};
    if (code > 5)
        return false;
    color = colors[code];
    return true;
}

uint8_t codeOfColor(Color color)
{
    // The colour is resolved before matching; White maps to Blank, and any colour not listed gives
    // Untouched.
    switch (resolveColor(color)) {
    case Colors::Black:
        return Cell::Black;
    case Colors::White:
        return Cell::Blank;
    case Colors::Red:
        return Cell::Red;
    case Colors::Yellow:
        return Cell::Yellow;
    case Colors::Green:
        return Cell::Green;
    case Colors::Blue:
        return Cell::Blue;
    default:
        return Cell::Untouched;
    }
}

void Board::Full(int X2, int Y2, Color Collor)
{
    Full(X2, Y2, Collor, backColor());
}

void Board::Full(int X2, int Y2, Color Collor, Color back)
{
    // The mark is drawn first, then the colour's code is stored in the model cell that
    // cellOfAnchor finds, keeping canvas and model in step.
    drawMark(X2, Y2, Collor, back);
    setCell(m_, cellOfAnchor(X2, Y2), codeOfColor(Collor));
}

void Board::drawMark(int X2, int Y2, Color Collor, Color back)
{
    // The watermark shows only through untouched cells: a mark clears the margin between its box
    // and the grid lines too, so no grey stroke runs past a painted cell.
    const QRect b = BoardGeometry::markBox(X2, Y2);
    // A mark in the background colour needs no cleared margin, so it is drawn as a plain box.
    if (Collor != back)
        canvas_.framedBox(b.left(), b.top(), b.right(), b.bottom(), Collor, back);
    else
        canvas_.box(b.left(), b.top(), b.right(), b.bottom(), Collor);
}

void Board::RedrawCells()
{
    // Limited by both the counts and the stored grid, so a count larger than the grid never reads
    // past it.
    const int R = std::min<int>(m_.RowCount, m_.Board.rows());
    const int C = std::min<int>(m_.ColCount, m_.Board.cols());
    // Row by row: the marks do not overlap, and the image is written in the order it is laid out.
    const Color back = backColor();
    for (int r = 1; r <= R; ++r)
        for (int c = 1; c <= C; ++c) {
            Color color;
            // Codes outside 0..5, such as Untouched, draw nothing and leave the canvas as it is.
            if (colorOfCode(m_.Board(r, c), color))
                Full(anchor(c), anchor(r), color, back);
        }
}

void Board::Setka()
{
    const int R = m_.RowCount;
    const int C = m_.ColCount;
    const int right = Pitch * C + Origin;
    const int bottom = Pitch * R + Origin;
    // The top border is drawn alone, all columns in one call, then each row line over the columns;
    // every fifth column and row is red.
    canvas_.line(Origin, Origin, right, Origin, Colors::Black);
    std::vector<std::pair<int, Color>> columns;
    columns.reserve(size_t(C) + 1);
    columns.emplace_back(Origin, Colors::Black);
    for (int k = 1; k <= C; ++k)
        columns.emplace_back(Origin + Pitch * k, k % 5 == 0 ? Colors::Red : Colors::Black);
    canvas_.verticalLines(columns, Origin, bottom);
    for (int k = 1; k <= R; ++k)
        canvas_.line(Origin, Origin + Pitch * k, right, Origin + Pitch * k,
                     k % 5 == 0 ? Colors::Red : Colors::Black);
}

// GridThenMarks puts the grid under the marks and GridOverAll puts it over them; any other order
// draws no grid in this path.
void Board::repaintGridAreaStepByStep(GridRepaint order)
{
    Rek(*this);
    if (order == GridRepaint::GridThenMarks)
        Setka();
    RedrawCells();
    if (order == GridRepaint::GridOverAll)
        Setka();
}

void Board::repaintGridArea(GridRepaint order)
{
    const Canvas::Raster px = canvas_.raster();
    // Only a whole device pixel ratio of at least 1 takes the direct pixel path: 1.5 falls back,
    // while 2 gives D = 2, so each unit is a 2 x 2 pixel block.
    if (px.dpr < 1 || px.dpr != std::floor(px.dpr)) {
        repaintGridAreaStepByStep(order);
        return;
    }
    const int D = int(px.dpr);
    const int R = std::min<int>(m_.RowCount, m_.Board.rows());
    const int C = std::min<int>(m_.ColCount, m_.Board.cols());
    const int right = Pitch * m_.ColCount + Origin;
    const int bottom = Pitch * m_.RowCount + Origin;
    const Color backValue = backColor();
    const QRgb back = Canvas::pixelOf(backValue);
    const QRgb black = Canvas::pixelOf(Colors::Black);
    const QRgb red = Canvas::pixelOf(Colors::Red);
    // Device rows and columns of a unit range [from, to], clamped to the image.
    auto xs = [&](int from, int to) {
        // With D = 2, units 25..30 become device columns [50, 62), clamped to the image width.
        return std::pair{std::clamp(from * D, 0, px.width), std::clamp((to + 1) * D, 0, px.width)};
    };
    auto fill = [](QRgb* row, std::pair<int, int> range, QRgb p) {
        if (range.first < range.second)
            std::fill(row + range.first, row + range.second, p);
    };
    // The mark of every cell: its colour, and whether it has the cleared margin around its box.
    struct Mark {
        QRgb pixel;
        bool framed;
        bool drawn;
    };
    // One entry per cell, row-major, decoded once so the pixel loop does not look up codes again.
    std::vector<Mark> marks(size_t(std::max(R, 0)) * size_t(std::max(C, 0)));
    for (int r = 1; r <= R; ++r)
        for (int c = 1; c <= C; ++c) {
            Color color;
            Mark& mk = marks[size_t(r - 1) * size_t(C) + size_t(c - 1)];
            mk.drawn = colorOfCode(m_.Board(r, c), color);
            // Framed exactly when drawMark would draw a framed box: a drawn colour that differs
            // from the background.
            mk.framed = mk.drawn && color != backValue;
            mk.pixel = mk.drawn ? Canvas::pixelOf(color) : back;
        }
    // Gives the mark that covers a unit point, or null; the text mask uses it to keep the
    // watermark off marks.
    auto markAt = [&](int ux, int uy) -> const Mark* {
        if (ux < 13 || uy < 13)
            return nullptr;
        // Integer division puts cell c's anchor at Pitch * c + 13, so inX and inY below run from 0
        // to Pitch - 1.
        const int c = (ux - 13) / Pitch, r = (uy - 13) / Pitch;
        if (r < 1 || r > R || c < 1 || c > C)
            return nullptr;
        const Mark& mk = marks[size_t(r - 1) * size_t(C) + size_t(c - 1)];
        if (!mk.drawn)
            return nullptr;
        // The box covers anchor - 1 .. anchor + 10, the margin one unit more on each side.
        const int inX = ux - (Pitch * c + 13), inY = uy - (Pitch * r + 13);
        const bool inFrame = inX <= 13 && inY <= 13;
        const bool inBox = inX >= 1 && inX <= 12 && inY >= 1 && inY <= 12;
        return (mk.framed ? inFrame : inBox) ? &mk : nullptr;
    };

    const auto clearX = xs(25, right);
    const auto gridX = xs(Origin, right);
    const int top = std::clamp(25 * D, 0, px.height), end = std::clamp((bottom + 1) * D, 0, px.height);
    // Rows of one kind are alike pixel for pixel: each kind is written once and copied after.
    long long previousKind = -1;
    const QRgb* previousRow = nullptr;
    for (int y = top; y < end; ++y) {
        QRgb* row = px.bits + qsizetype(y) * px.stride;
        const int uy = y / D;
        long long kind = -2 - uy; // a row of its own
        // uy >= 13 keeps the division below from working on a negative value.
        if (uy >= Origin && uy <= bottom && (uy - Origin) % Pitch != 0 && uy >= 13) {
            const int inY = uy - (Pitch * ((uy - 13) / Pitch) + 13);
            if (inY >= 1 && inY <= 12)
                kind = (uy - 13) / Pitch; // the box rows of one cell row
        }
        // Only the cleared span is copied, the same span that fill clears, so pixels outside it
        // are left untouched.
        if (kind >= 0 && kind == previousKind && clearX.first < clearX.second) {
            std::copy(previousRow + clearX.first, previousRow + clearX.second, row + clearX.first);
            previousRow = row;
            continue;
        }
        previousKind = kind;
        previousRow = row;
        fill(row, clearX, back);
        // The grid: the top border, then the columns, then the other rows' lines over them.
        if (uy >= Origin && uy <= bottom) {
            const bool lineRow = (uy - Origin) % Pitch == 0;
            const int k = (uy - Origin) / Pitch;
            if (lineRow && k == 0)
                fill(row, gridX, black);
            // The columns are drawn on box rows and on the top border row; on any other line row
            // the full horizontal line covers them anyway.
            if (!lineRow || k == 0)
                for (int col = 0; col <= m_.ColCount; ++col)
                    fill(row, xs(Origin + Pitch * col, Origin + Pitch * col),
                         col % 5 == 0 && col > 0 ? red : black);
            // Row lines go over the columns, red on every fifth.
            if (lineRow && k > 0)
                fill(row, gridX, k % 5 == 0 ? red : black);
        }
        // The marks of the cell row under this line of pixels.
        if (uy >= 13) {
            const int r = (uy - 13) / Pitch;
            if (r >= 1 && r <= R) {
                const int inY = uy - (Pitch * r + 13);
                for (int c = 1; c <= C; ++c) {
                    const Mark& mk = marks[size_t(r - 1) * size_t(C) + size_t(c - 1)];
                    if (!mk.drawn)
                        continue;
                    const int x0 = Pitch * c + 13;
                    const bool boxRow = inY >= 1 && inY <= 12;
                    // A framed mark gets the background at x0 and x0 + 13 around its colour on box
                    // rows, and a full background strip on margin rows 0 and 13; an unframed mark
                    // colours only its box.
                    if (mk.framed) {
                        if (boxRow) {
                            fill(row, xs(x0, x0), back);
                            fill(row, xs(x0 + 1, x0 + 12), mk.pixel);
                            fill(row, xs(x0 + 13, x0 + 13), back);
                        } else if (inY == 0 || inY == 13) {
                            fill(row, xs(x0, x0 + 13), back);
                        }
                    } else if (boxRow) {
                        fill(row, xs(x0 + 1, x0 + 12), mk.pixel);
                    }
                }
            }
        }
    }

    // The watermark goes under the marks, and under the grid unless it lies over the grid.
    const bool gridOnTop = order != GridRepaint::MarksOverWatermark;
    // Device pixels map to units by dividing by D; the text is allowed only where neither a mark
    // nor, when gridOnTop, a grid line lies.
    canvas_.setTextMask([&](int x, int y) {
        const int ux = x / D, uy = y / D;
        if (markAt(ux, uy))
            return false;
        if (gridOnTop && ux >= Origin && ux <= right && uy >= Origin && uy <= bottom &&
            ((ux - Origin) % Pitch == 0 || (uy - Origin) % Pitch == 0))
            return false;
        return true;
    });
    RekTexts(*this);
    // The mask is cleared so later text is drawn unclipped.
    canvas_.clearTextMask();
}

void Board::printNumber(int boxLeft, int y, int length, Color color)
{
    const QString text = QString::number(length);
    // A single digit always sits 2 units right of the box's left line.
    int x = boxLeft + 2;
    if (length > 9) {
        // Two digits are centred between the outlines at boxLeft and boxLeft + 15, by the pixels
        // they really ink at this zoom, so that they never touch a line.
        const QString key =
            canvas_.font().toString() + '|' + QString::number(canvas_.devicePixelRatio()) + '|' + text;
        const auto found = twoDigitPlaces_.find(key);
        if (found != twoDigitPlaces_.end()) {
            x = boxLeft + found->second;
        } else {
            const QRect ink = canvas_.inkBounds(text);
            const qreal d = canvas_.devicePixelRatio();
            // Example: at d = 2, an ink 14 pixels wide starting 1 pixel in gives wanted = (2 *
            // Pitch - 14) / 2 - 1 = Pitch - 8 device pixels, which is then rounded in units.
            const qreal wanted = (Pitch * d - ink.width()) / 2 - ink.left(); // from the box's left line
            const int offset = int(std::lround(wanted / d));
            twoDigitPlaces_.emplace(key, offset);
            x = boxLeft + offset;
        }
    }
    canvas_.setForeColor(color);
    canvas_.setCurrentPoint(x, y);
    canvas_.print(text);
    // The fore colour goes back to black so later prints are not drawn in the clue's colour.
    canvas_.setForeColor(Colors::Black);
}

void Board::drawRowClue(int r, int k, Color& lastBox)
{
    const Run& run = m_.RowClues.at(k, r);
    const ClueLook look = clueLook(run.code);
    // An unknown run code keeps lastBox from the previous clue, so that clue's box colour carries
    // over.
    if (look.known)
        lastBox = look.box;
    const QPoint corner = BoardGeometry::rowClueCorner(m_.ColCount, r, k);
    const int left = corner.x();
    const int top = corner.y();
    const QRect box = BoardGeometry::clueBox(corner, true);
    canvas_.box(box.left(), box.top(), box.right(), box.bottom(), lastBox);
    printNumber(left, top, run.length, look.known ? look.number : Colors::Black);
    // Row clues get green lines on the top, bottom and right; the left side is not drawn here.
    canvas_.line(left, top, left + 15, top, Colors::Green);
    canvas_.line(left, top + 15, left + 15, top + 15, Colors::Green);
    canvas_.line(left + 15, top, left + 15, top + 15, Colors::Green);
}

void Board::drawColClue(int c, int k, Color& lastBox)
{
    const Run& run = m_.ColClues.at(k, c);
    const ClueLook look = clueLook(run.code);
    if (look.known)
        lastBox = look.box;
    const QPoint corner = BoardGeometry::colClueCorner(m_.RowCount, c, k);
    const int left = corner.x();
    const int top = corner.y();
    const QRect box = BoardGeometry::clueBox(corner, false);
    canvas_.box(box.left(), box.top(), box.right(), box.bottom(), lastBox);
    printNumber(left, top, run.length, look.known ? look.number : Colors::Black);
    // Column clues get green lines on the left, right and bottom; the top side is not drawn here.
    canvas_.line(left, top, left, top + 15, Colors::Green);
    canvas_.line(left + 15, top, left + 15, top + 15, Colors::Green);
    canvas_.line(left, top + 15, left + 15, top + 15, Colors::Green);
}

void Board::REDRAWpro(uint8_t NumData, uint8_t NumLine, uint8_t numEl, uint8_t Button)
{
    // numEl counts runs from 1, so 0 or anything above MaxRuns does nothing.
    if (numEl == 0 || numEl > MaxRuns)
        return;
    const int R = m_.RowCount;
    const int C = m_.ColCount;
    const int k = numEl;
    const ClueTable& table = NumData == 1 ? m_.RowClues : m_.ColClues;
    // NumData 1 means rows and 2 means columns; any other value, or a line past the table, returns
    // before anything is recorded or drawn.
    if ((NumData != 1 && NumData != 2) || NumLine + 1 > table.lineCount())
        return;
    const Run& run = table.at(k, NumLine + 1);
    // Button 1 records the clue as done and draws it with the background box and a black number;
    // any other button removes the record and restores the run's own look.
    if (Button == 1)
        doneClues_.insert({NumData, NumLine, numEl});
    else
        doneClues_.erase({NumData, NumLine, numEl});
    Color box = backColor();
    Color number = Colors::Black;
    if (Button != 1) {
        const ClueLook look = clueLook(run.code);
        if (look.known) {
            box = look.box;
            number = look.number;
        }
    }
    // NumLine counts lines from 0.
    const bool row = NumData == 1;
    const QPoint corner = row ? BoardGeometry::rowClueCorner(C, NumLine + 1, k)
                              : BoardGeometry::colClueCorner(R, NumLine + 1, k);
    const QRect at = BoardGeometry::clueBox(corner, row);
    canvas_.box(at.left(), at.top(), at.right(), at.bottom(), box);
    printNumber(corner.x(), corner.y(), run.length, number);
}

void Board::restoreClueLooks()
{
    // A copy is iterated because each REDRAWpro call inserts into doneClues_.
    const auto done = doneClues_;
    for (const auto& [data, line, element] : done)
        REDRAWpro(data, line, element, 1);
}

void Board::drawRulers()
{
    const int R = m_.RowCount;
    const int C = m_.ColCount;
    auto number = [this](int x, int y, int n) {
        canvas_.setCurrentPoint(x, y);
        canvas_.print(QString::number(n));
    };
    canvas_.setForeColor(Colors::Black);
    // Every fifth column gets a red tick from unit 25 up to 10 and two labels, one counted from
    // the far end and one from the start: with C = 20 and i = 1, the tick is at x = 102 and the
    // labels read 15 and 5.
    for (int i = 1; i <= C / 5; ++i) {
        canvas_.line(75 * i + 27, 25, 75 * i + 27, 10, Colors::Red);
        number(75 * i + 27, 10, C - 5 * i);
        number(i == 1 ? 75 * i + 15 : 75 * i + 9, 10, 5 * i);
    }
    // Rows follow the same pattern on the left side: a tick from unit 25 to 8 and both counts at x
    // = 8.
    for (int i = 1; i <= R / 5; ++i) {
        canvas_.line(25, 75 * i + 27, 8, 75 * i + 27, Colors::Red);
        number(8, 75 * i + 27, R - 5 * i);
        number(8, 75 * i + 14, 5 * i);
    }
}

} // namespace vemora
