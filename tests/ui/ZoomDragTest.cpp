// Zooming the board and painting by dragging, driven by real mouse and key events.
#include "UiFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "board/Board.h"
#include "board/BoardWidget.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {
namespace {

using namespace BoardGeometry;

// 6 rows of 10 columns, black and white, ink in every line.

class ZoomDragTest : public UiTest {
protected:
    // The middle of a cell in widget pixels at the board's zoom.
    static QPoint cellAt(Form1& f, int row, int col)
    {
        const double z = peer(f).boardWidget()->zoom();
        return QPointF((left(col) + 7.5) * z, (top(row) + 7.5) * z).toPoint();
    }
    static QPoint onWindow(Form1& f, QPoint widgetPoint)
    {
        return peer(f).boardWidget()->mapTo(&f, widgetPoint);
    }
    void drag(Form1& f, QPoint from, std::vector<QPoint> through, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(f.windowHandle(), button, {}, onWindow(f, from));
        for (QPoint p : through)
            QTest::mouseMove(f.windowHandle(), onWindow(f, p));
        QTest::mouseRelease(f.windowHandle(), button, {}, onWindow(f, through.back()));
    }
};

TEST_F(ZoomDragTest, EveryZoomStepKeepsPressesReadBackAndClueClicks)
{
    Form1& f = showBoard(3, Plain);
    const QSize at100 = peer(f).boardWidget()->size();
    for (int step : ZoomSteps) {
        SCOPED_TRACE(step);
        peer(f).setZoom(step);
        processEvents();
        EXPECT_EQ(peer(f).boardWidget()->size(), at100 * (step / 100.0));
        EXPECT_EQ(peer(f).ScaleWidth(), at100.width()); // the board's units stay
        // A click in the middle of cell (2, 3) marks that cell, and the canvas reads it back.
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, onWindow(f, cellAt(f, 2, 3)));
        EXPECT_EQ(m.Board(2, 3), Cell::Black);
        EXPECT_EQ(peer(f).canvas().point(sample(3), sample(2)), Colors::Black);
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, Qt::ControlModifier,
                          onWindow(f, cellAt(f, 2, 3)));
        EXPECT_EQ(m.Board(2, 3), Cell::Untouched);
        // A click on row 1's first clue switches its look, read back from the canvas.
        const QPoint clue = QPointF((left(m.ColCount + 1) + 7) * peer(f).boardWidget()->zoom(),
                                    (top(1) + 7) * peer(f).boardWidget()->zoom())
                                .toPoint();
        // Read back in the clue's box, right of its number.
        const int boxX = left(m.ColCount + 1) + 13, boxY = top(1) + 3;
        ASSERT_EQ(peer(f).canvas().point(boxX, boxY), Colors::White);
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, onWindow(f, clue));
        EXPECT_EQ(peer(f).canvas().point(boxX, boxY), peer(f).board().backColor());
        QTest::mouseClick(f.windowHandle(), Qt::RightButton, {}, onWindow(f, clue));
        EXPECT_EQ(peer(f).canvas().point(boxX, boxY), Colors::White);
    }
    EXPECT_EQ(store->groupSetting("view", "zoom", "<absent>"), "400");
}

TEST_F(ZoomDragTest, KeysAndTheMenuZoomAndTheChoiceIsKept)
{
    Form1& f = showBoard(3, Plain);
    key(f, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(peer(f).boardWidget()->zoom(), 1.25);
    key(f, Qt::Key_Minus, Qt::ControlModifier);
    key(f, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(peer(f).boardWidget()->zoom(), 0.75);
    key(f, Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(peer(f).boardWidget()->zoom(), 1.0);
    peer(f).menu().zoomSteps[5]->trigger(); // 200 %
    EXPECT_DOUBLE_EQ(peer(f).boardWidget()->zoom(), 2.0);
    EXPECT_TRUE(peer(f).menu().zoomSteps[5]->isChecked());
    // A new window opens at the chosen zoom; the settings' group "start" keeps its six keys.
    Form1& g = showBoard(4, Plain);
    EXPECT_DOUBLE_EQ(peer(g).boardWidget()->zoom(), 2.0);
    EXPECT_EQ(setting("zoom"), "<absent>");
    EXPECT_EQ(peer(g).menu().zoom->title(), "Zoom");
}

TEST_F(ZoomDragTest, ALargePuzzleOpensAtTheLargestStepThatFitsTheScreen)
{
    platform->available = QSize(1366, 768);
    store->saveGroupSetting("view", "zoom", "100");
    Form1& f = showBoard(105, bandedPicture(40, 50, 6));
    const int zoom = int(std::lround(peer(f).boardWidget()->zoom() * 100));
    EXPECT_LT(zoom, 100);
    EXPECT_GE(zoom, 50);
    EXPECT_LE(peer(f).boardWidget()->height() + f.menuBar()->sizeHint().height(), 768);
    EXPECT_LE(peer(f).boardWidget()->width(), 1366);
    // The step above would not have fitted.
    const int next = zoom == 50 ? 75 : zoom == 75 ? 100 : 125;
    EXPECT_GT(peer(f).ScaleHeight() * next / 100 + f.menuBar()->sizeHint().height(), 768);
    // Fit to screen also grows a small board.
    Form1& g = showBoard(3, Plain);
    peer(g).menu().zoomFit->trigger();
    EXPECT_DOUBLE_EQ(peer(g).boardWidget()->zoom(), 4.0);
    EXPECT_EQ(store->groupSetting("view", "zoom", ""), "fit");
}

// Two-digit clues stand inside their boxes, clear of the green outline, at every zoom step: row
// clues (the outline left of a box is the one before it) and column clues alike.
TEST_F(ZoomDragTest, TwoDigitCluesStayClearOfTheirOutlinesAtEveryZoom)
{
    // Row 1 and column 1 hold runs of 10 to 14 beside single cells; the rest keeps ink everywhere.
    Picture p(16, std::string(16, '1'));
    for (int c = 0; c < 14; ++c)
        p[0][size_t(c)] = '0';
    p[0][15] = '0';
    for (int r = 0; r < 12; ++r)
        p[size_t(r)][0] = '0';
    p[14][0] = '0';
    for (int i = 1; i < 16; ++i)
        p[size_t(i)][size_t(i)] = '0';
    Form1& f = showBoard(3, p);
    ASSERT_EQ(m.RowClues.at(1, 1).length, 14);
    ASSERT_EQ(m.ColClues.at(1, 1).length, 12);
    for (int step : ZoomSteps) {
        SCOPED_TRACE(step);
        peer(f).setZoom(step);
        processEvents();
        const QImage& img = peer(f).canvas().image();
        const double d = img.devicePixelRatio();
        const QRgb ink = Canvas::pixelOf(Colors::Black);
        // Device columns of the box whose left line is at `boxLeft`, rows from `top` + 2 to + 14:
        // the two columns next to each line hold no ink, and the number has some.
        const auto check = [&](int boxLeft, int top, const char* what) {
            SCOPED_TRACE(what);
            const int y0 = int(std::ceil((top + 2) * d));
            const int y1 = int((top + 14) * d);
            const int firstInside = int(std::ceil((boxLeft + 1) * d));
            const int lastInside = int(std::ceil((boxLeft + 15) * d)) - 1;
            int inked = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = firstInside; x <= lastInside; ++x) {
                    const bool black = img.pixel(x, y) == ink;
                    inked += black;
                    if (x == firstInside || x == lastInside) {
                        EXPECT_FALSE(black) << "ink against the outline at " << x << "," << y;
                    }
                }
            EXPECT_GT(inked, 0);
        };
        check(left(16 + 1), top(1), "row 1's clue 14");
        check(left(1), top(16 + 1), "column 1's clue 12");
    }
}

TEST_F(ZoomDragTest, ADragAlongARowPaintsItsCellsWithOneUndoRecord)
{
    Form1& f = showBoard(3, Plain);
    peer(f).setZoom(150);
    // A mark made before, which the drag's undo keeps.
    QTest::mouseClick(f.windowHandle(), Qt::RightButton, {}, onWindow(f, cellAt(f, 2, 2)));
    const Picture before = boardRows(m);
    drag(f, cellAt(f, 4, 2), {cellAt(f, 4, 3), cellAt(f, 4, 5), cellAt(f, 4, 6)});
    EXPECT_EQ(boardRows(m)[3], "9000009999");
    EXPECT_FALSE(peer(f).panel().dragging());
    EXPECT_TRUE(peer(f).buttons().Back->isEnabled());
    QTest::mouseClick(peer(f).buttons().Back, Qt::LeftButton);
    // One undo takes back the whole drag, the pressed cell included, on the board and the canvas.
    EXPECT_EQ(boardRows(m), before);
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(peer(f).canvas().point(anchor(c) + 5, anchor(4) + 5), peer(f).board().backColor()) << c;

    // Over a cell marked blank, a drag's undo gives the blank mark back.
    QTest::mouseClick(f.windowHandle(), Qt::RightButton, {}, onWindow(f, cellAt(f, 6, 3)));
    const Picture marked = boardRows(m);
    drag(f, cellAt(f, 6, 3), {cellAt(f, 6, 5)});
    EXPECT_EQ(boardRows(m)[5].substr(2, 3), "000");
    QTest::mouseClick(peer(f).buttons().Back, Qt::LeftButton);
    EXPECT_EQ(boardRows(m), marked);

    // A right drag down a column marks it blank.
    drag(f, cellAt(f, 1, 9), {cellAt(f, 2, 9), cellAt(f, 3, 9)}, Qt::RightButton);
    EXPECT_EQ(m.Board(1, 9), Cell::Blank);
    EXPECT_EQ(m.Board(3, 9), Cell::Blank);
}

TEST_F(ZoomDragTest, AWanderingDragFollowsTheLongerAxisAndADragBackChangesNothing)
{
    Form1& f = showBoard(3, Plain);
    // Four columns right and one row down: the row wins.
    drag(f, cellAt(f, 2, 1), {cellAt(f, 3, 2), cellAt(f, 3, 5)});
    EXPECT_EQ(boardRows(m)[1], "0000099999");
    EXPECT_EQ(boardRows(m)[2], "9999999999");
    // One column right and three rows down: the column wins.
    drag(f, cellAt(f, 1, 8), {cellAt(f, 2, 9), cellAt(f, 4, 9)});
    EXPECT_EQ(m.Board(4, 8), Cell::Black);
    EXPECT_EQ(m.Board(4, 9), Cell::Untouched);
    // Out and back onto the pressed cell: only the press.
    const Picture before = boardRows(m);
    drag(f, cellAt(f, 6, 1), {cellAt(f, 6, 4), cellAt(f, 6, 1)});
    Picture after = before;
    after[5][0] = '0';
    EXPECT_EQ(boardRows(m), after);
}

TEST_F(ZoomDragTest, ADragShowsItsLineWithoutTouchingTheCanvasUntilRelease)
{
    Form1& f = showBoard(3, Plain);
    QTest::mousePress(f.windowHandle(), Qt::LeftButton, {}, onWindow(f, cellAt(f, 5, 2)));
    QTest::mouseMove(f.windowHandle(), onWindow(f, cellAt(f, 5, 7)));
    EXPECT_TRUE(peer(f).panel().dragging());
    EXPECT_EQ(peer(f).canvas().point(sample(5), sample(5)), peer(f).board().backColor()); // not yet painted
    EXPECT_TRUE(peer(f).panel().countReadout()->isVisible());
    EXPECT_EQ(peer(f).panel().countReadout()->text().trimmed(), "6");
    QTest::mouseRelease(f.windowHandle(), Qt::LeftButton, {}, onWindow(f, cellAt(f, 5, 7)));
    EXPECT_EQ(peer(f).canvas().point(sample(5), sample(5)), Colors::Black);
    // No drag begins on a clue.
    const QPoint clue((left(m.ColCount + 1) + 7), top(2) + 7);
    drag(f, clue, {clue + QPoint(30, 0)});
    EXPECT_FALSE(peer(f).panel().dragging());
}

} // namespace
} // namespace vemora::test
