// The board: grid, clue cells, rulers, window size, marks and clue looks, read back from the
// canvas as the marking code reads them.
#include "UiFixture.h"

#include <QLabel>
#include <QPointer>

#include "board/Board.h"
#include "board/BoardWidget.h"
#include "board/Watermark.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {
namespace {

using namespace BoardGeometry;

// Darkest pixels (text) inside a box of the canvas: the leftmost column that holds one.
int leftmostInk(Canvas& c, int x1, int y1, int x2, int y2, Color ink)
{
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (c.point(x, y) == ink)
                return x;
    return -1;
}

bool anyPixel(Canvas& c, int x1, int y1, int x2, int y2, Color color)
{
    return leftmostInk(c, x1, y1, x2, y2, color) >= 0;
}

class BoardTest : public UiTest {};

TEST_F(BoardTest, GridLinesAreRedEveryFifth)
{
    Form1& f = showBoard(3, bandedPicture(12, 15, 2));
    Canvas& c = peer(f).canvas();
    const int R = 12, C = 15;
    EXPECT_EQ(c.point(Origin, Origin + 10), Colors::Black); // left border
    EXPECT_EQ(c.point(Origin + 10, Origin), Colors::Black); // top border
    for (int k = 1; k <= C; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c.point(Origin + Pitch * k, Origin + 7), k % 5 == 0 ? Colors::Red : Colors::Black);
        EXPECT_EQ(c.point(Origin + Pitch * k, Pitch * R + Origin - 1),
                  k % 5 == 0 ? Colors::Red : Colors::Black);
    }
    for (int k = 1; k <= R; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c.point(Origin + 7, Origin + Pitch * k), k % 5 == 0 ? Colors::Red : Colors::Black);
    }
    // Inside a cell nothing is drawn on an untouched board.
    EXPECT_EQ(c.point(sample(2), sample(2)), peer(f).board().backColor());
}

// The largest layout: 99 columns and 15 runs in every line. Every clue cell's outline reads
// back green where a click on that clue samples it, and the window shows everything.
TEST_F(BoardTest, EveryClueOutlineReadsGreenAtTheClickSamplePointOnTheLargestBoard)
{
    Form1& f = showBoard(7, bandedPicture(99, 99, 15));
    Canvas& c = peer(f).canvas();
    const int R = 99, C = 99;
    ASSERT_EQ(m.MaxRowClues, 15);
    ASSERT_EQ(m.MaxColClues, 15);
    for (int r = 1; r <= R; ++r)
        for (int k = 1; k <= m.RowClues.runCount(r); ++k) {
            // The row-clue press handler samples (X3 + 42, Y3 + 32) with X3 = 15(C + k - 1).
            const int X3 = Pitch * (C + k - 1), Y3 = Pitch * (r - 1);
            ASSERT_EQ(c.point(X3 + 42, Y3 + 32), Colors::Green) << "row " << r << " clue " << k;
        }
    for (int col = 1; col <= C; ++col)
        for (int k = 1; k <= m.ColClues.runCount(col); ++k) {
            const int X3 = Pitch * (col - 1), Y3 = Pitch * (R + k - 1);
            ASSERT_EQ(c.point(X3 + 34, Y3 + 42), Colors::Green) << "column " << col << " clue " << k;
        }
    // The last clue cells, the rulers and the clock are inside the board.
    EXPECT_GE(peer(f).ScaleWidth(), left(C + 15) + 16);
    EXPECT_GE(peer(f).ScaleHeight(), top(R + 15) + 16);
    const QRect clock = peer(f).panel().clockLabel()->geometry();
    EXPECT_LE(clock.right(), peer(f).ScaleWidth() - 1);
    EXPECT_LE(clock.bottom(), peer(f).ScaleHeight() - 1);
    EXPECT_GT(clock.left(), Pitch * C + Origin);
    EXPECT_GT(clock.top(), Pitch * R + Origin);
    EXPECT_EQ(peer(f).boardWidget()->width(), c.width());
}

TEST_F(BoardTest, ClueBoxesNumbersAndOutlines)
{
    // Row 1: runs of 1 and of 10; column 1: runs of 1 and 2 (a red one).
    const Picture p{
        "01000000000011",
        "11111111111100",
        "20111111111111",
        "21111111111111",
    };
    Form1& f = showBoard(3, p);
    Canvas& c = peer(f).canvas();
    const int C = 14, R = 4;
    ASSERT_EQ(m.RowClues.at(2, 1).length, 10);

    // Row 1, clue 1 (length 1, black run): white box from left + 2 to left + 14.
    const int l1 = left(C + 1), t1 = top(1);
    EXPECT_EQ(c.point(l1 + 2, t1 + 13), Colors::White);
    EXPECT_EQ(c.point(l1 + 14, t1 + 13), Colors::White);
    EXPECT_EQ(c.point(l1 + 15, t1 + 8), Colors::Green); // right edge
    EXPECT_EQ(c.point(l1 + 8, t1), Colors::Green);      // top edge
    EXPECT_EQ(c.point(l1 + 8, t1 + 15), Colors::Green); // bottom edge
    // Row clues have no left edge of their own: the grid's right border is there.
    EXPECT_EQ(c.point(l1, t1 + 8), Colors::Black);

    // A two-digit number starts further left than a one-digit one, but inside its box: clear of
    // the line before it.
    const int l2 = left(C + 2);
    const int oneDigit = leftmostInk(c, l1 + 1, t1 + 1, l1 + 14, t1 + 14, Colors::Black) - l1;
    const int twoDigits = leftmostInk(c, l2 - 1, t1 + 1, l2 + 14, t1 + 14, Colors::Black) - l2;
    EXPECT_LT(twoDigits, oneDigit);
    EXPECT_GE(twoDigits, 2);

    // Column 1, clue 2: a red run, red box reaching the right outline, yellow number.
    ASSERT_EQ(m.ColClues.at(2, 1).code, Cell::Red);
    const int lc = left(1), tc = top(R + 2);
    EXPECT_EQ(c.point(lc + 2, tc + 13), Colors::Red);
    EXPECT_EQ(c.point(lc + 14, tc + 13), Colors::Red);
    EXPECT_TRUE(anyPixel(c, lc + 2, tc + 1, lc + 14, tc + 14, Colors::Yellow));
    EXPECT_EQ(c.point(lc, tc + 8), Colors::Green);      // left edge
    EXPECT_EQ(c.point(lc + 15, tc + 8), Colors::Green); // right edge
    EXPECT_EQ(c.point(lc + 8, tc + 15), Colors::Green); // bottom edge
    // The first clue cell of a column begins at the grid's bottom border.
    EXPECT_EQ(top(R + 1), Pitch * R + Origin);
}

TEST_F(BoardTest, RulersOfTwelveAndFifteenColumns)
{
    struct Case {
        int cols;
        Color rightBorder;
        int ticks;
    };
    for (const Case& k : {Case{12, Colors::Black, 2}, Case{15, Colors::Red, 3}}) {
        SCOPED_TRACE(k.cols);
        Form1& f = showBoard(3, bandedPicture(6, k.cols, 2));
        Canvas& c = peer(f).canvas();
        for (int i = 1; i <= 4; ++i) {
            const bool tick = i <= k.ticks;
            // Sampled below the numbers, which are drawn from the tick's top.
            EXPECT_EQ(c.point(75 * i + 27, 24) == Colors::Red, tick) << "tick " << i;
            // The count of columns right of the tick, and 5i left of it.
            EXPECT_EQ(anyPixel(c, 75 * i + 28, 10, 75 * i + 35, 24, Colors::Black), tick) << "count " << i;
            EXPECT_EQ(anyPixel(c, 75 * i + (i == 1 ? 15 : 9), 10, 75 * i + 26, 24, Colors::Black), tick);
        }
        EXPECT_EQ(c.point(Pitch * k.cols + Origin, Origin + 20), k.rightBorder);
        // Row ruler: a tick after row 5, left of the grid.
        EXPECT_EQ(c.point(15, 75 + 27), Colors::Red);
        app.reset();
    }
}

TEST_F(BoardTest, WindowKeepsThreeClueColumnsAndTwoClueRowsAtLeast)
{
    Form1& f = showBoard(3, {"0101", "1010", "0110"});
    EXPECT_EQ(m.MaxRowClues, 3);
    EXPECT_EQ(m.MaxColClues, 2);
    EXPECT_GE(peer(f).ScaleWidth(), left(4 + 3) + 16);
    EXPECT_GE(peer(f).ScaleHeight(), top(3 + 2) + 16);
}

TEST_F(BoardTest, SingleRowAndSingleColumnDraw)
{
    Form1& f = showBoard(3, {"0220333"});
    EXPECT_EQ(peer(f).canvas().point(left(7 + 1) + 15, top(1) + 5), Colors::Green);
    app.reset();
    Form1& g = showBoard(3, {"0", "2", "0"});
    EXPECT_EQ(peer(g).canvas().point(left(1) + 7, top(3 + 1) + 15), Colors::Green);
}

TEST_F(BoardTest, ClosingDuringTheFirstDrawingStopsTheClues)
{
    Form1& f = showBoard(3, bandedPicture(20, 20, 3));
    QPointer<Form1> window(&f);
    // The close arrives while the drawing lets pending events run.
    QMetaObject::invokeMethod(&f, "close", Qt::QueuedConnection);
    peer(f).DrawClues();
    EXPECT_TRUE(peer(f).closing());
    EXPECT_NE(peer(f).canvas().point(left(20 + 1) + 15, top(1) + 5), Colors::Green);
    EXPECT_NE(peer(f).canvas().point(left(1) + 7, top(20 + 1) + 15), Colors::Green);
    EXPECT_EQ(setting("number kros"), "3");
    EXPECT_EQ(app->loadingWindow(), nullptr);
    processEvents();
    EXPECT_TRUE(window.isNull());
}

TEST_F(BoardTest, FullSetsCodeAndColourBothWays)
{
    Form1& f = showBoard(3, bandedPicture(10, 10, 2));
    Board& b = peer(f).board();
    struct Case {
        Color color;
        uint8_t code;
    };
    const Case cases[] = {{Colors::Black, 0}, {Colors::White, 1}, {Colors::Red, 2},   {Colors::Yellow, 3},
                          {Colors::Green, 4}, {Colors::Blue, 5},  {b.backColor(), 9}, {0x123456, 9}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.color);
        b.Full(anchor(3), anchor(2), k.color);
        EXPECT_EQ(m.Board(2, 3), k.code);
        EXPECT_EQ(peer(f).canvas().point(sample(3), sample(2)), resolveColor(k.color));
        EXPECT_EQ(codeOfColor(peer(f).canvas().point(sample(3), sample(2))), k.code);
        // The mark stays two units inside the grid lines.
        EXPECT_EQ(peer(f).canvas().point(anchor(3) - 2, sample(2)), peer(f).board().backColor());
    }
    // RedrawCells paints every code 0..5 from Board and leaves untouched cells alone.
    m.Board(1, 1) = Cell::Blue;
    m.Board(4, 5) = Cell::Blank;
    peer(f).Rek();
    EXPECT_EQ(peer(f).canvas().point(sample(1), sample(1)), b.backColor());
    b.RedrawCells();
    EXPECT_EQ(peer(f).canvas().point(sample(1), sample(1)), Colors::Blue);
    EXPECT_EQ(peer(f).canvas().point(sample(5), sample(4)), Colors::White);
    EXPECT_EQ(peer(f).canvas().point(sample(6), sample(6)), b.backColor());
}

TEST_F(BoardTest, RedrawproPlainAndDoneLooks)
{
    // Row 1 holds a red run of 2 then a black run of 1.
    Form1& f = showBoard(3, {"22101", "10010", "01111"});
    Canvas& c = peer(f).canvas();
    Board& b = peer(f).board();
    const int C = 5;
    const int l = left(C + 1), t = top(1);
    ASSERT_EQ(m.RowClues.at(1, 1).code, Cell::Red);
    EXPECT_EQ(c.point(l + 3, t + 13), Colors::Red);

    b.REDRAWpro(1, 0, 1, 1); // done
    EXPECT_EQ(c.point(l + 3, t + 13), b.backColor());
    EXPECT_TRUE(anyPixel(c, l + 2, t + 1, l + 14, t + 14, Colors::Black));
    EXPECT_FALSE(anyPixel(c, l + 2, t + 1, l + 14, t + 14, Colors::Yellow));
    EXPECT_EQ(c.point(l + 15, t + 5), Colors::Green);

    b.REDRAWpro(1, 0, 1, 2); // plain again
    EXPECT_EQ(c.point(l + 3, t + 13), Colors::Red);
    EXPECT_TRUE(anyPixel(c, l + 2, t + 1, l + 14, t + 14, Colors::Yellow));

    // A column clue's redrawn box covers the middle of its right outline.
    const int lc = left(1), tc = top(3 + 1);
    b.REDRAWpro(2, 0, 1, 1);
    EXPECT_EQ(c.point(lc + 15, tc + 8), b.backColor());
    EXPECT_EQ(c.point(lc + 8, tc + 15), Colors::Green);

    const QImage before = c.image().copy();
    b.REDRAWpro(1, 0, 0, 1);
    b.REDRAWpro(3, 0, 1, 1);
    EXPECT_EQ(c.image(), before);
}

} // namespace
} // namespace vemora::test

namespace vemora::test {
namespace {

// Every clue number from 1 to 99, drawn in its place in the clue font, ends at least one unit
// inside its box and starts no further left than the line before it, so two-digit clues never
// merge with a line or with their neighbour.
TEST(ClueFont, EveryNumberFitsItsBox)
{
    Module1 m;
    m.RowCount = 2;
    m.ColCount = 2;
    m.RowClues.reset(2);
    m.ColClues.reset(2);
    m.Board.reset(2, 2, Cell::Untouched);
    Canvas canvas;
    canvas.resize(200, 200);
    Board board(m, canvas);
    Rek(board); // leaves the clue font set
    for (int n = 1; n <= 99; ++n) {
        SCOPED_TRACE(n);
        // A red run: a red box with a yellow number, so the number's ink is told apart from any line.
        m.RowClues.at(1, 1) = {uint8_t(n), Cell::Red};
        m.ColClues.at(1, 1) = {uint8_t(n), Cell::Red};
        Color last = Colors::Black;
        board.drawRowClue(1, 1, last);
        board.drawColClue(1, 1, last);
        struct Box {
            int left, top;
        } boxes[] = {{BoardGeometry::left(m.ColCount + 1), BoardGeometry::top(1)},
                     {BoardGeometry::left(1), BoardGeometry::top(m.RowCount + 1)}};
        for (const Box& b : boxes) {
            int left = 1000, right = -1;
            for (int x = b.left - 2; x <= b.left + 16; ++x)
                for (int y = b.top + 1; y <= b.top + 14; ++y)
                    if (canvas.point(x, y) == Colors::Yellow) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_GE(right, 0);
            EXPECT_LE(right, b.left + 13);
            EXPECT_GE(left, b.left); // never over the line before the box: "10" is no "|0"
        }
    }
}

} // namespace
} // namespace vemora::test

namespace vemora::test {
namespace {

// The one-pass repaint of the grid area gives the same pixels as its steps one after another, for
// every order, at whole and fractional scales, with and without a watermark and with every mark.
TEST_F(BoardTest, TheOnePassRepaintMatchesItsSteps)
{
    struct Case {
        int number, rows, cols;
    } cases[] = {{1, 23, 20}, {2, 19, 20}, {7, 14, 22}, {3, 6, 10}};
    const GridRepaint orders[] = {GridRepaint::MarksOverWatermark, GridRepaint::GridOverAll,
                                  GridRepaint::GridThenMarks};
    for (const Case& k : cases)
        for (int zoom : {100, 125, 200, 300}) {
            SCOPED_TRACE(testing::Message() << "puzzle " << k.number << " at " << zoom << "%");
            Form1& f = showBoard(k.number, bandedPicture(k.rows, k.cols, 2), Language::Russian);
            peer(f).setZoom(zoom);
            for (int r = 1; r <= m.RowCount; ++r)
                for (int c = 1; c <= m.ColCount; ++c)
                    m.Board(r, c) = uint8_t((r * 7 + c * 3) % 10 < 6 ? (r + c) % 6 : Cell::Untouched);
            for (GridRepaint order : orders) {
                peer(f).board().repaintGridAreaStepByStep(order);
                const QImage steps = peer(f).canvas().image().copy();
                peer(f).canvas().clear();
                peer(f).board().repaintGridArea(order);
                const QImage onePass = peer(f).canvas().image().copy();
                // Compared over the grid area only: clearing the rest is the test's, not the repaint's.
                const qreal d = steps.devicePixelRatio();
                const QRect area(QPoint(int(25 * d), int(25 * d)),
                                 QPoint(int(std::ceil((15 * m.ColCount + 28) * d)) - 1,
                                        int(std::ceil((15 * m.RowCount + 28) * d)) - 1));
                int differ = 0;
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left(); x <= area.right(); ++x)
                        differ += steps.pixel(x, y) != onePass.pixel(x, y);
                EXPECT_EQ(differ, 0) << "order " << int(order);
            }
            app.reset();
        }
}

} // namespace
} // namespace vemora::test
