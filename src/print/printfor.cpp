// The printed page of the current puzzle.
#include "print/printfor.h"

// own
#include "state/GameRules.h"
#include "ui/FixedTexts.h"
#include "ui/Languages.h"

// Std
#include <algorithm>

namespace vemora {

namespace {
// The design size of the page window, in twips, whose interior the sizing rule scales.
constexpr double DesignWidthTwips = 4680;
constexpr double DesignHeightTwips = 3195;
// Each grid cell is Pitch units square: grid line k lies at Pitch * k + Origin, and each clue box
// spans x to x + 15.
constexpr int Pitch = 15;
constexpr int Origin = 27;

// Line k of the grid is 3 units wide when k is a multiple of five, centred on its place.
void gridLine(Canvas& c, int k, int x1, int y1, int x2, int y2)
{
    // Example: for k = 5 at x = 102, the line becomes a box from x 101 to 103, one unit either
    // side of its place.
    if (k % 5 != 0) {
        c.line(x1, y1, x2, y2, Colors::Black);
        return;
    }
    // Equal x ends mean a vertical line, so the box widens in x; otherwise it widens in y.
    if (x1 == x2)
        c.box(x1 - 1, y1, x2 + 1, y2, Colors::Black);
    else
        c.box(x1, y1 - 1, x2, y2 + 1, Colors::Black);
}

void printAt(Canvas& c, int x, int y, const QString& text)
{
    c.setCurrentPoint(x, y);
    c.print(text);
}

// A clue of a run colour as the board draws it: its box, and its number in a colour that reads
// on that box.
struct ClueColours {
    Color box;
    Color number;
};
// Any code not in the four run colours falls to a white box with a black number, which clueBoxes
// leaves unfilled.
ClueColours clueColours(uint8_t runCode)
{
    switch (runCode) {
    case Cell::Red:
        return {Colors::Red, Colors::Yellow};
    case Cell::Yellow:
        return {Colors::Yellow, Colors::Black};
    case Cell::Green:
        return {Colors::Green, Colors::Black};
    case Cell::Blue:
        return {Colors::Blue, Colors::White};
    default:
        return {Colors::White, Colors::Black};
    }
}
} // namespace

// Sets the page's background and font before Form_Load, which sizes the canvas and draws on it.
printfor::printfor(const Module1& m, const Canvas& board, vemora::PrintMode mode, qreal pixelsPerUnit)
    : m_(m), board_(board), PrintMode(mode), pixelsPerUnit_(pixelsPerUnit)
{
    canvas_.setBackColor(Colors::White);
    canvas_.setFontName("Times New Roman");
    canvas_.setFontSize(9);
}

QImage printPage(const Module1& m, const Canvas& board, PrintMode PrintMode, qreal pixelsPerUnit)
{
    printfor page(m, board, PrintMode, pixelsPerUnit);
    // Form_Load fails only when size() cannot make the canvas; the caller then gets a default,
    // null QImage.
    if (!page.Form_Load())
        return {};
    return page.canvas().image();
}

bool printfor::Form_Load()
{
    if (!size())
        return false;
    canvas_.setForeColor(Colors::Black);
    // The watermark goes first so that the grid, clues and marks are drawn over it; it leaves the
    // font italic, grey and at size 30, which the next lines reset.
    watermark(puzzleNumber(m_.PuzzleId));
    canvas_.setFontName("times new roman");
    canvas_.setFontSize(9);
    canvas_.setFontItalic(false);
    canvas_.setFontBold(false);
    canvas_.setForeColor(Colors::Black);
    // Filled cells go under the grid, so their lines stay whole.
    clueBoxes();
    // Drawn before grid() so the grid lines are laid on top of the filled cells.
    solvedPicture();
    grid();
    // Clue outlines come after clueBoxes so the coloured fills stay inside them.
    clues();
    printAt(canvas_, 2, 2,
            isRandomPuzzle(m_) ? randomPuzzleCaption(m_.Language, m_.RowCount, m_.ColCount)
                               : fixedText(Text::PrintTitle) + QString::number(puzzleNumber(m_.PuzzleId)));
    // Marks are last, over everything else.
    marks();
    return true;
}

bool printfor::size()
{
    const int C = m_.ColCount, R = m_.RowCount, MR = m_.MaxRowClues, MC = m_.MaxColClues;
    const double W = DesignWidthTwips / TwipsPerPixel;
    const double H = DesignHeightTwips / TwipsPerPixel;
    // byRule is the scaling rule's size; the larger of it and needW is used.
    const int byRule = twipsToPixels((C + MR + 2) * W / 1.1);
    const int byRuleH = twipsToPixels((R / 1.1 + MC + 2) * H);
    // The rule gives the page's size from the puzzle's; the page never cuts off a clue, its
    // outline or the thick right and bottom borders.
    const int needW = Origin + Pitch * (C + MR) + 3;
    const int needH = Origin + Pitch * (R + MC) + 3;
    if (!canvas_.resize(std::max(byRule, needW), std::max(byRuleH, needH), pixelsPerUnit_))
        return false;
    canvas_.clear();
    return true;
}

void printfor::watermark(int N)
{
    const int C = m_.ColCount, R = m_.RowCount;
    canvas_.setForeColor(Colors::GrayText);
    canvas_.setFontName("times new roman");
    canvas_.setFontItalic(true);
    canvas_.setFontSize(30);
    // The page's watermark is Russian whatever the player's language.
    if (N == 1) {
        const CreditTexts& t = *creditTexts(Language::Russian);
        printAt(canvas_, 117, 79, t.production);
        printAt(canvas_, 124, 154, t.surname);
        printAt(canvas_, 184, 229, t.firstName);
    } else if (N != 2 && C > 18 && R > 8) {
        const AdvertTexts& t = *advertTexts(Language::Russian);
        // The advert is centred on the grid. Example: 30 columns and 20 rows give a = 6 and b = 9,
        // so line1 is printed at (117, 109), line2 at (177, 154) and line3 at (117, 199).
        const int a = (C - 18) / 2;
        const int b = (R - 8) / 2 + 3;
        printAt(canvas_, Pitch * a + Origin, Pitch * b - 26, t.line1);
        printAt(canvas_, Pitch * (a + 4) + Origin, Pitch * (b + 3) - 26, t.line2);
        printAt(canvas_, Pitch * a + Origin, Pitch * (b + 6) - 26, t.line3);
    }
}

void printfor::grid()
{
    const int C = m_.ColCount, R = m_.RowCount;
    const int right = Pitch * C + Origin, bottom = Pitch * R + Origin;
    canvas_.line(Origin, Origin, Origin, bottom, Colors::Black);
    canvas_.line(Origin, Origin, right, Origin, Colors::Black);
    for (int k = 1; k <= C; ++k)
        gridLine(canvas_, k, Pitch * k + Origin, Origin, Pitch * k + Origin, bottom);
    for (int k = 1; k <= R; ++k)
        gridLine(canvas_, k, Origin, Pitch * k + Origin, right, Pitch * k + Origin);
}

void printfor::clueBoxes()
{
    // A black-and-white page has no coloured clue boxes.
    if (!colourPage())
        return;
    const int C = m_.ColCount, R = m_.RowCount;
    // Inside each clue's outline, the run's colour as on the board.
    auto fill = [this](int x, int y, uint8_t code) {
        const Color box = clueColours(code).box;
        if (box != Colors::White)
            canvas_.box(x + 1, y + 1, x + 14, y + 14, box);
    };
    // Clues are read 1-based as at(run, line). Each line stops at the first zero-length run, at
    // MaxRowClues, or at MaxRuns, whichever comes first. Row clues run rightwards from the grid's
    // right edge.
    for (int j = 0; j < R && j < m_.RowClues.lineCount(); ++j)
        for (int k = 0; k < m_.MaxRowClues && k < MaxRuns && m_.RowClues.at(k + 1, j + 1).length; ++k)
            fill(Pitch * C + Origin + Pitch * k, Pitch * j + Origin, m_.RowClues.at(k + 1, j + 1).code);
    // Column clues run downwards from the grid's bottom edge, one row of boxes per run.
    for (int i = 0; i < C && i < m_.ColClues.lineCount(); ++i)
        for (int k = 0; k < m_.MaxColClues && k < MaxRuns && m_.ColClues.at(k + 1, i + 1).length; ++k)
            fill(Pitch * i + Origin, Pitch * R + Origin + Pitch * k, m_.ColClues.at(k + 1, i + 1).code);
}

void printfor::clues()
{
    const int C = m_.ColCount, R = m_.RowCount;
    // On a black-and-white page every number is black.
    auto numberColour = [this](uint8_t code) {
        return colourPage() ? clueColours(code).number : Colors::Black;
    };
    for (int j = 0; j < R && j < m_.RowClues.lineCount(); ++j)
        for (int k = 0; k < m_.MaxRowClues && k < MaxRuns; ++k) {
            const int length = m_.RowClues.at(k + 1, j + 1).length;
            // A zero length ends the line's clues; no later run of that line is read.
            if (length == 0)
                break;
            const int x = Pitch * C + Origin + Pitch * k, y = Pitch * j + Origin;
            canvas_.setForeColor(numberColour(m_.RowClues.at(k + 1, j + 1).code));
            // A two-digit number starts at x + 1 and a one-digit number at x + 5, so both fit
            // inside the 15-unit box.
            printAt(canvas_, length > 9 ? x + 1 : x + 5, y + 1, QString::number(length));
            // Only the top, bottom and right sides are drawn. The left side is the previous clue's
            // right line, or the grid's right border when k = 0.
            canvas_.line(x, y, x + 15, y, Colors::Black);
            canvas_.line(x, y + 15, x + 15, y + 15, Colors::Black);
            canvas_.line(x + 15, y, x + 15, y + 15, Colors::Black);
        }
    for (int i = 0; i < C && i < m_.ColClues.lineCount(); ++i)
        for (int k = 0; k < m_.MaxColClues && k < MaxRuns; ++k) {
            const int length = m_.ColClues.at(k + 1, i + 1).length;
            if (length == 0)
                break;
            const int x = Pitch * i + Origin, y = Pitch * R + Origin + Pitch * k;
            canvas_.setForeColor(numberColour(m_.ColClues.at(k + 1, i + 1).code));
            printAt(canvas_, length > 9 ? x + 1 : x + 5, y, QString::number(length));
            // Left, right and bottom sides only. The top is the grid's bottom border or the
            // previous clue's bottom line.
            canvas_.line(x, y, x, y + 15, Colors::Black);
            canvas_.line(x + 15, y, x + 15, y + 15, Colors::Black);
            canvas_.line(x, y + 15, x + 15, y + 15, Colors::Black);
        }
    // Restores black for the title printed next in Form_Load.
    canvas_.setForeColor(Colors::Black);
}

bool printfor::inkAt(int i, int j, Color& ink) const
{
    // Samples the board image at (15i + 32, 15j + 32); for cell (0, 0) that is (32, 32). `ink` is
    // set even when the result is false, and marks() relies on that to detect white.
    ink = board_.point(Pitch * i + 32, Pitch * j + 32);
    if (ink == Colors::Black)
        return true;
    // The four run colours count only on a colour page; on a black-and-white page only black is
    // printed.
    return colourPage() &&
           (ink == Colors::Red || ink == Colors::Yellow || ink == Colors::Green || ink == Colors::Blue);
}

void printfor::solvedPicture()
{
    if (PrintMode != PrintMode::Solved)
        return;
    for (int i = 0; i < m_.ColCount; ++i)
        for (int j = 0; j < m_.RowCount; ++j) {
            const int x = Pitch * i, y = Pitch * j;
            Color ink;
            // The box from x + 27 to x + 42 fills the whole cell, Origin to Origin + Pitch.
            if (inkAt(i, j, ink))
                canvas_.box(x + 27, y + 27, x + 42, y + 42, ink);
        }
}

void printfor::marks()
{
    if (PrintMode != PrintMode::Current)
        return;
    for (int i = 0; i < m_.ColCount; ++i)
        for (int j = 0; j < m_.RowCount; ++j) {
            const int x = Pitch * i, y = Pitch * j;
            Color ink;
            if (inkAt(i, j, ink)) {
                // A smaller square, inset 3 units from each cell edge, so it reads as the player's
                // mark.
                canvas_.box(x + 30, y + 30, x + 39, y + 39, ink);
            } else if (ink == Colors::White) {
                canvas_.line(x + 27, y + 27, x + 42, y + 42, Colors::Black);
                canvas_.line(x + 42, y + 27, x + 27, y + 42, Colors::Black);
            }
        }
}

} // namespace vemora
