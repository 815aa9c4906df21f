// Marking by real mouse presses on the board: single cells, line fill and erase, their undo
// record and undo, clue clicks. Asserted on Board, the undo list and the canvas read-back.
#include "UiFixture.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "board/Board.h"
#include "board/BoardWidget.h"
#include "board/Marking.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {
namespace {

using namespace BoardGeometry;

// 6 rows of 10 columns, black and white.
// A colour picture: red, yellow, green and blue runs.
const Picture Colour{
    "2233014455", "1122330055", "0000222211", "5544332200", "0101010101", "2222233333",
};

class MarkingTest : public UiTest {
protected:
    uint8_t cell(int row, int col) const { return m.Board(row, col); }
    Color drawn(Form1& f, int row, int col) { return peer(f).canvas().point(sample(col), sample(row)); }
    void chooseColour(Form1& f, int index)
    {
        hover(f, peer(f).panel().paletteLabel(0));
        ASSERT_TRUE(peer(f).panel().paletteLabel(size_t(index))->isVisible());
        clickOn(f, peer(f).panel().paletteLabel(size_t(index)));
    }
    static UndoEntry entry(int row, int col, Color c)
    {
        return {int16_t(anchor(col)), int16_t(anchor(row)), c};
    }
};

TEST_F(MarkingTest, SingleCellMarksByButtonAndModifier)
{
    Form1& f = showBoard(3, Plain);
    const Color back = peer(f).board().backColor();
    struct Case {
        const char* what;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        uint8_t before, after;
    };
    const Case cases[] = {
        {"left paints the palette colour", Qt::LeftButton, {}, 9, 0},
        {"right marks blank", Qt::RightButton, {}, 9, 1},
        {"Ctrl+right erases a blank mark", Qt::RightButton, Qt::ControlModifier, 1, 9},
        {"Ctrl+left erases paint", Qt::LeftButton, Qt::ControlModifier, 0, 9},
        {"middle marks nothing", Qt::MiddleButton, {}, 9, 9},
        {"Ctrl+Alt is not exactly Ctrl: it paints", Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, 9,
         0},
        {"Alt+right marks blank", Qt::RightButton, Qt::AltModifier, 0, 1},
        {"Shift+Ctrl marks no single cell", Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, 9, 9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Color beforeColour = k.before == 9 ? back : k.before == 0 ? Colors::Black : Colors::White;
        m.Board(3, 4) = k.before;
        peer(f).Rek();
        peer(f).board().RedrawCells();
        ASSERT_EQ(drawn(f, 3, 4), beforeColour);
        click(f, cellPoint(3, 4), k.button, k.modifiers);
        EXPECT_EQ(cell(3, 4), k.after);
        EXPECT_EQ(codeOfColor(drawn(f, 3, 4)), k.after);
        EXPECT_EQ(peer(f).marking().LastX, anchor(4));
        EXPECT_EQ(peer(f).marking().LastY, anchor(3));
    }
}

TEST_F(MarkingTest, ColumnBoundaryLiesHalfAUnitPastTheGridLineAndTheBorderHalfUnitIsIgnored)
{
    Form1& f = showBoard(3, Plain);
    const double y = cellPoint(2, 1).y();
    pressAt(f, {left(4) + 0.4, y});
    EXPECT_EQ(cell(2, 3), Cell::Black);
    EXPECT_EQ(cell(2, 4), Cell::Untouched);
    pressAt(f, {left(4) + 0.6, y});
    EXPECT_EQ(cell(2, 4), Cell::Black);
    // Rows alike.
    pressAt(f, {double(cellPoint(1, 6).x()), top(3) + 0.4});
    EXPECT_EQ(cell(2, 6), Cell::Black);
    EXPECT_EQ(cell(3, 6), Cell::Untouched);

    // Within half a unit of the left or top border the press names column (row) 0: ignored,
    // the press record included.
    const Module1 before = m;
    const int lastX = peer(f).marking().LastX;
    pressAt(f, {Origin + 0.3, y});
    pressAt(f, {double(cellPoint(1, 5).x()), Origin + 0.4});
    EXPECT_EQ(m.Board, before.Board);
    EXPECT_EQ(peer(f).marking().LastX, lastX);
    pressAt(f, {Origin + 0.6, y});
    EXPECT_EQ(cell(2, 1), Cell::Black);
}

TEST_F(MarkingTest, LineFillPaintsTheRunAndRecordsEachCellsEarlierColour)
{
    Form1& f = showBoard(3, Plain);
    const Color back = peer(f).board().backColor();
    click(f, cellPoint(2, 7), Qt::RightButton); // white before the line
    click(f, cellPoint(2, 5));                  // black before the line
    click(f, cellPoint(2, 3));                  // the anchor
    EXPECT_FALSE(peer(f).buttons().Back->isEnabled());
    click(f, cellPoint(2, 7), Qt::LeftButton, Qt::ShiftModifier);

    EXPECT_EQ(boardRows(m)[1], "9900000999");
    EXPECT_EQ(peer(f).marking().Undo1, 5);
    // The pressed cell, painted before the line step, keeps its colour from before the press.
    const std::vector<UndoEntry> want{entry(2, 3, Colors::Black), entry(2, 4, back),
                                      entry(2, 5, Colors::Black), entry(2, 6, back),
                                      entry(2, 7, Colors::White)};
    EXPECT_EQ(peer(f).marking().UndoList, want);
    EXPECT_TRUE(peer(f).buttons().Back->isEnabled());
    EXPECT_TRUE(peer(f).menu().mundo->isEnabled());

    // Pressed above its anchor, the pressed cell is the first entry of a column line.
    click(f, cellPoint(1, 9), Qt::RightButton);
    click(f, cellPoint(4, 9));
    click(f, cellPoint(1, 9), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(peer(f).marking().Undo1, 4);
    EXPECT_EQ(peer(f).marking().UndoList.front(), entry(1, 9, Colors::White));
    EXPECT_EQ(peer(f).marking().UndoList.back(), entry(4, 9, Colors::Black));
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(cell(r, 9), Cell::Black) << r;

    // The same cell again: both lines are found and the list ends with that one cell.
    click(f, cellPoint(1, 9), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(peer(f).marking().Undo1, 1);
}

TEST_F(MarkingTest, UndoRestoresTheLineTwiceOverAndOnlyThroughTheEnabledButtons)
{
    Form1& f = showBoard(3, Plain);
    click(f, cellPoint(5, 2));
    click(f, cellPoint(5, 3));
    click(f, cellPoint(5, 2));
    click(f, cellPoint(5, 6), Qt::LeftButton, Qt::ShiftModifier); // over two black, three untouched
    ASSERT_EQ(boardRows(m)[4], "9000009999");

    clickOn(f, peer(f).buttons().Back);
    EXPECT_EQ(boardRows(m)[4], "9009999999");
    EXPECT_FALSE(peer(f).buttons().Back->isEnabled());
    EXPECT_TRUE(peer(f).menu().mundo->isEnabled());
    // Undo leaves the press record: the next Shift press lines up with the last pressed cell.
    EXPECT_EQ(peer(f).marking().LastX, anchor(6));
    // Restored cells show the background, not a box.
    EXPECT_EQ(peer(f).canvas().point(sample(5), sample(5)), peer(f).board().backColor());

    // A single paint inside the line, then Esc: the cancel button is disabled, nothing happens.
    click(f, cellPoint(5, 4), Qt::RightButton);
    key(f, Qt::Key_Escape);
    EXPECT_EQ(cell(5, 4), Cell::Blank);
    // Ctrl+Z applies the same list again.
    key(f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(5, 4), Cell::Untouched);

    // Esc presses the cancel button while it is enabled.
    click(f, cellPoint(5, 9), Qt::LeftButton, Qt::ShiftModifier); // row 5 from column 4 to 9
    ASSERT_EQ(boardRows(m)[4], "9000000009");
    key(f, Qt::Key_Escape);
    EXPECT_EQ(boardRows(m)[4], "9009999999");
}

TEST_F(MarkingTest, MiddleButtonShiftLinePaintsWhiteThoughAPlainMiddleClickMarksNothing)
{
    Form1& f = showBoard(3, Plain);
    click(f, cellPoint(3, 3), Qt::MiddleButton);
    EXPECT_EQ(cell(3, 3), Cell::Untouched);
    click(f, cellPoint(3, 6), Qt::MiddleButton, Qt::ShiftModifier);
    EXPECT_EQ(boardRows(m)[2], "9911119999");
    EXPECT_EQ(drawn(f, 3, 6), Colors::White);
}

TEST_F(MarkingTest, ChangingThePaletteColourTurnsTheShiftPressIntoASingleCell)
{
    Form1& f = showBoard(3, Colour);
    ASSERT_EQ(m.ColorFlag, 255);
    click(f, cellPoint(1, 1));
    chooseColour(f, 2); // red
    EXPECT_EQ(m.CurrentColor, int32_t(Colors::Red));
    click(f, cellPoint(1, 4), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(boardRows(m)[0], "0992999999");
    EXPECT_EQ(drawn(f, 1, 4), Colors::Red);
    EXPECT_FALSE(peer(f).buttons().Back->isEnabled());
    EXPECT_EQ(peer(f).marking().Undo1, 0);
    // With the colour unchanged since the last press the line is filled.
    click(f, cellPoint(1, 7), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(boardRows(m)[0], "0992222999");
}

TEST_F(MarkingTest, LineEraseRecordsColoursBlackAndWhiteOnlyWhileLineFillKeepsThemAll)
{
    Form1& f = showBoard(3, Colour);
    const Color back = peer(f).board().backColor();
    chooseColour(f, 2);
    click(f, cellPoint(1, 2));
    chooseColour(f, 0);
    click(f, cellPoint(1, 3));
    click(f, cellPoint(1, 4), Qt::RightButton);
    ASSERT_EQ(boardRows(m)[0], "9201999999");

    click(f, cellPoint(1, 1), Qt::LeftButton, Qt::ControlModifier);
    click(f, cellPoint(1, 5), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(boardRows(m)[0], "9999999999");
    const std::vector<UndoEntry> erased{entry(1, 1, back), entry(1, 2, back), entry(1, 3, Colors::Black),
                                        entry(1, 4, Colors::White), entry(1, 5, back)};
    EXPECT_EQ(peer(f).marking().UndoList, erased);
    EXPECT_EQ(peer(f).canvas().point(left(3) + 7, top(1)), Colors::Black); // the grid is drawn again
    peer(f).Undo();
    EXPECT_EQ(boardRows(m)[0], "9901999999"); // the red cell comes back untouched

    // A line fill over a red cell records it red, so undo brings the red back.
    chooseColour(f, 2);
    click(f, cellPoint(2, 2));
    chooseColour(f, 0);
    click(f, cellPoint(2, 1));
    click(f, cellPoint(2, 3), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(peer(f).marking().UndoList[1], entry(2, 2, Colors::Red));
    peer(f).Undo();
    EXPECT_EQ(cell(2, 2), Cell::Red);
    EXPECT_EQ(drawn(f, 2, 2), Colors::Red);
}

TEST_F(MarkingTest, LineEraseNeedsAnAnchorPressedWithCtrlOrAlt)
{
    Form1& f = showBoard(3, Plain);
    for (int c = 1; c <= 6; ++c)
        click(f, cellPoint(1, c));
    click(f, cellPoint(1, 1));
    // After a plain press Shift+Ctrl changes nothing and only becomes the anchor.
    click(f, cellPoint(1, 3), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(boardRows(m)[0], "0000009999");
    EXPECT_FALSE(peer(f).buttons().Back->isEnabled());
    EXPECT_EQ(peer(f).marking().LastShift, 3);
    // Now the anchor was pressed with Ctrl held: the next Shift+Ctrl press erases.
    click(f, cellPoint(1, 5), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(boardRows(m)[0], "0099909999");
    EXPECT_TRUE(peer(f).buttons().Back->isEnabled());

    // An Alt press paints and serves as an erase anchor too.
    click(f, cellPoint(3, 1), Qt::LeftButton, Qt::AltModifier);
    click(f, cellPoint(3, 2));
    click(f, cellPoint(3, 3), Qt::LeftButton, Qt::AltModifier);
    click(f, cellPoint(3, 1), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(boardRows(m)[2], "9999999999");
}

TEST_F(MarkingTest, TheFirstShiftPressOfAPuzzleFindsNoAnchor)
{
    Form1& f = showBoard(3, Plain);
    click(f, cellPoint(4, 4), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(boardRows(m)[3], "9990999999");
    EXPECT_EQ(peer(f).marking().Undo1, 0);
    EXPECT_TRUE(peer(f).buttons().Back->isEnabled());
    peer(f).Back_Click();
    EXPECT_EQ(cell(4, 4), Cell::Black);
    EXPECT_FALSE(peer(f).buttons().Back->isEnabled());
}

TEST_F(MarkingTest, ClueClicksSwitchTheLookAndSkipTheSolvedTest)
{
    Form1& f = showBoard(3, Plain);
    Canvas& c = peer(f).canvas();
    const Color back = peer(f).board().backColor();
    const int C = 10, R = 6;
    m.Board = m.Solution; // solved, but no press has tested it yet

    // Row 1's first clue (a black run of 2): white box, done after a left click.
    const QPoint rowClue(left(C + 1) + 7, top(1) + 7);
    click(f, rowClue);
    EXPECT_EQ(c.point(left(C + 1) + 3, top(1) + 13), back);
    EXPECT_FALSE(peer(f).panel().solved());
    click(f, rowClue, Qt::RightButton);
    EXPECT_EQ(c.point(left(C + 1) + 3, top(1) + 13), Colors::White);

    // Column 2's second clue.
    const QPoint colClue(left(2) + 7, top(R + 2) + 7);
    ASSERT_GT(m.ColClues.at(2, 2).length, 0);
    click(f, colClue, Qt::MiddleButton);
    EXPECT_EQ(c.point(left(2) + 3, top(R + 2) + 13), back);
    EXPECT_TRUE(platform->messages.empty());

    // Beyond the last clue of a line there is nothing to switch: the solved test runs.
    ASSERT_EQ(m.RowClues.runCount(4), 1);
    click(f, {left(C + 2) + 7, top(4) + 7});
    EXPECT_TRUE(peer(f).panel().solved());
}

} // namespace
} // namespace vemora::test
