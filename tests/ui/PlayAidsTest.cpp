// The play aids the player turns on, each on and off, and playing by keyboard: real clicks and
// keys on the main window, asserted on Board, the controls, the widget's overlays and the canvas.
#include "UiFixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "board/Board.h"
#include "board/BoardPanel.h"
#include "board/BoardWidget.h"
#include "dialogs/kros_run.h"
#include "ui/Settings.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {
namespace {

using namespace BoardGeometry;

// Fixture for the play aids. Each aid's setting is written into the store, and clue boxes are read
// back from the canvas, so a test can check what the board drew rather than what the widget keeps.
class PlayAidsTest : public UiTest {
protected:
    // Writes "true" or "false" under the play group. Every test here calls it before showBoard, so
    // the window it shows starts with the aid as stored.
    void aid(const QString& key, bool on)
    {
        store->saveGroupSetting(Keys::PlayGroup, key, on ? "true" : "false");
    }
    // The board as rows of digit strings, to compare with Picture literals. In these expectations
    // 9 is untouched, 0 black and 1 blank.
    Picture board() const { return boardRows(m); }
    // The colour inside the box of clue k of row r (or of column c).
    Color rowClueBox(Form1& f, int r, int k)
    {
        // The clue box starts two units inside the clue cell's outline corner, so adding (3,3)
        // samples inside the box and off its border.
        const QPoint at = rowClueCorner(m.ColCount, r, k) + QPoint(3, 3);
        return peer(f).canvas().point(at.x(), at.y());
    }
    Color colClueBox(Form1& f, int c, int k)
    {
        // Column clues stand below the grid, so their corner depends on RowCount rather than
        // ColCount.
        const QPoint at = colClueCorner(m.RowCount, c, k) + QPoint(3, 3);
        return peer(f).canvas().point(at.x(), at.y());
    }
};

TEST_F(PlayAidsTest, UndoEveryMoveStepsBackThroughEachMoveAndRedoStepsForward)
{
    // The aid is stored before the window exists, so the history covers every move from the first
    // press.
    aid(Keys::UndoAll, true);
    Form1& f = showBoard(1, Ring);
    QToolButton* back = peer(f).buttons().Back;
    QToolButton* redo = peer(f).buttons().redo;
    EXPECT_TRUE(redo->isVisible());
    EXPECT_TRUE(peer(f).menu().mredo->isVisible());
    // Nothing has been played yet, so there is nothing to step back to.
    EXPECT_FALSE(back->isEnabled());

    click(f, cellPoint(1, 1));
    click(f, cellPoint(1, 2), Qt::RightButton);
    click(f, cellPoint(3, 1));
    // The last press was at (3,1), so Shift fills row 3 from column 1 to 3. The first Escape below
    // removes only columns 2 and 3 and keeps (3,1), because the line was a move of its own.
    click(f, cellPoint(3, 3), Qt::LeftButton, Qt::ShiftModifier); // a line: one move
    EXPECT_EQ(board(), (Picture{"0199", "9999", "0009"}));
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    // Each of the four ways back takes one move.
    key(f, Qt::Key_Escape);
    EXPECT_EQ(board(), (Picture{"0199", "9999", "0999"}));
    key(f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(board(), (Picture{"0199", "9999", "9999"}));
    clickOn(f, back);
    // The button removes the blank mark at (1,2), and the menu item then removes the first paint
    // at (1,1).
    EXPECT_EQ(board(), (Picture{"0999", "9999", "9999"}));
    peer(f).menu().mundo->trigger();
    EXPECT_EQ(board(), (Picture{"9999", "9999", "9999"}));
    EXPECT_FALSE(back->isEnabled()) << "back as far as the puzzle's start";
    EXPECT_FALSE(peer(f).menu().mundo->isEnabled());

    // And forward again, by both keys, the button and the menu.
    key(f, Qt::Key_Y, Qt::ControlModifier);
    // Ctrl+Y redoes the paint at (1,1), Ctrl+Shift+Z the blank mark at (1,2), and the button the
    // paint at (3,1). That gives the board before the line, with row 3 reading "0999".
    key(f, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    clickOn(f, redo);
    EXPECT_EQ(board(), (Picture{"0199", "9999", "0999"}));
    peer(f).menu().mredo->trigger();
    EXPECT_EQ(board(), (Picture{"0199", "9999", "0009"}));
    // The line was the last move, so nothing is left to redo.
    EXPECT_FALSE(redo->isEnabled());

    // A new move after an undo drops what could be done again.
    key(f, Qt::Key_Escape);
    // One Escape undoes the line, then this new blank mark drops it from the history. The Ctrl+Y
    // that follows therefore changes nothing, and row 3 stays "0999".
    click(f, cellPoint(2, 4), Qt::RightButton);
    EXPECT_FALSE(redo->isEnabled());
    key(f, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(board(), (Picture{"0199", "9991", "0999"}));
}

TEST_F(PlayAidsTest, ADragIsOneStepBack)
{
    aid(Keys::UndoAll, true);
    Form1& f = showBoard(1, Ring);
    QWidget* w = peer(f).boardWidget();
    // Pressing at (2,1), moving to (2,4) and releasing leaves all four cells of row 2 painted.
    // That is one move, so a single Escape clears the whole row.
    QTest::mousePress(w, Qt::LeftButton, {}, cellPoint(2, 1));
    QTest::mouseMove(w, cellPoint(2, 4));
    QTest::mouseRelease(w, Qt::LeftButton, {}, cellPoint(2, 4));
    EXPECT_EQ(board(), (Picture{"9999", "0000", "9999"}));
    key(f, Qt::Key_Escape);
    EXPECT_EQ(board(), (Picture{"9999", "9999", "9999"}));
}

TEST_F(PlayAidsTest, LoadingAnotherPuzzleClearsTheHistory)
{
    aid(Keys::UndoAll, true);
    // Two copies of the same picture, so the selection dialog can be asked for puzzle number 2.
    setCollection({Ring, Ring});
    Form1& f = showBoard(1, Ring);
    click(f, cellPoint(1, 1));
    ASSERT_TRUE(peer(f).buttons().Back->isEnabled());
    // The load button's handler opens the selection dialog. Typing 2 and confirming then loads the
    // second puzzle.
    peer(f).F1_Click();
    kros_run* d = app->selection();
    ASSERT_NE(d, nullptr);
    d->me1->setText("2");
    d->Command1_Click();
    // The main window is fetched again after the load, and the history is checked on that window.
    Form1* next = app->mainWindow();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(m.PuzzleId, "tolv2");
    EXPECT_FALSE(peer(*next).buttons().Back->isEnabled());
    // The paint made on the first puzzle is not in the new history, so Escape leaves the fresh
    // board untouched.
    key(*next, Qt::Key_Escape);
    EXPECT_EQ(board(), (Picture{"9999", "9999", "9999"}));
}

TEST_F(PlayAidsTest, WithTheAidOffUndoIsTheOneLineOperationAndRedoIsNowhere)
{
    Form1& f = showBoard(1, Ring);
    EXPECT_FALSE(peer(f).buttons().redo->isVisible());
    EXPECT_FALSE(peer(f).menu().mredo->isVisible());
    click(f, cellPoint(1, 1));
    EXPECT_FALSE(peer(f).buttons().Back->isEnabled()) << "a single press is not undone";
    // With the aid off, a single press leaves no undo record and redo has nothing, so neither key
    // changes the board.
    key(f, Qt::Key_Escape);
    key(f, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(board(), (Picture{"0999", "9999", "9999"}));
    // The default "<absent>" comes back only while no value is stored under the key.
    EXPECT_EQ(store->groupSetting(Keys::PlayGroup, Keys::UndoAll, "<absent>"), "<absent>")
        << "nothing stored until the player chooses";
}

TEST_F(PlayAidsTest, TheMenuItemsTurnTheAidsOnAndOffAndAreStored)
{
    Form1& f = showBoard(1, Ring);
    struct Item {
        QAction* action;
        QString key;
    } items[] = {{peer(f).menu().aidUndoAll, Keys::UndoAll},
                 {peer(f).menu().aidMistakes, Keys::Mistakes},
                 {peer(f).menu().aidFinished, Keys::Finished}};
    // Each aid starts unchecked. Two triggers store "true" and then "false", so the loop leaves
    // every aid off again.
    for (const Item& i : items) {
        SCOPED_TRACE(i.key.toStdString());
        EXPECT_FALSE(i.action->isChecked());
        i.action->trigger();
        EXPECT_EQ(store->groupSetting(Keys::PlayGroup, i.key, ""), "true");
        i.action->trigger();
        EXPECT_EQ(store->groupSetting(Keys::PlayGroup, i.key, ""), "false");
    }
    // Turned on in the middle of a game, undo reaches every move made so far.
    click(f, cellPoint(1, 1));
    // The paint at (1,1) was made before the aid was turned on, yet Back becomes enabled, so that
    // move was already recorded.
    peer(f).menu().aidUndoAll->trigger();
    EXPECT_TRUE(peer(f).buttons().Back->isEnabled());
    EXPECT_TRUE(peer(f).buttons().redo->isVisible());
    key(f, Qt::Key_Escape);
    EXPECT_EQ(board(), (Picture{"9999", "9999", "9999"}));
}

TEST_F(PlayAidsTest, ShowMistakesFramesTheCluesOfALineThatCannotFitOnTheWidgetOnly)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "aid on" : "aid off");
        aid(Keys::Mistakes, on);
        // A fresh window for each pass. The previous pass closed its own window at its end.
        Form1& f = showBoard(1, Ring);
        BoardWidget* w = peer(f).boardWidget();
        // Sampled before any mark. The frame for a mistake is an overlay on the widget and must
        // not change this pixel on the canvas.
        const Color clueBefore = rowClueBox(f, 1, 1);
        // Row 1's clue is 1 1: a run of three cannot fit it; the columns' clues still fit.
        click(f, cellPoint(1, 1));
        click(f, cellPoint(1, 2));
        click(f, cellPoint(1, 3));
        if (on) {
            ASSERT_EQ(w->mistakes().size(), 1u);
            EXPECT_EQ(w->mistakes()[0], QRect(rowClueCorner(4, 1, 1), QSize(31, 16)))
                << "both clues of the row";
        } else {
            EXPECT_TRUE(w->mistakes().empty());
        }
        EXPECT_EQ(rowClueBox(f, 1, 1), clueBefore) << "the canvas keeps the clue as it was";
        // Erasing the middle cell lets the line fit again.
        click(f, cellPoint(1, 2), Qt::LeftButton, Qt::ControlModifier);
        // Row 1 now holds ink at columns 1 and 3, two runs of one, which fits its clue 1 1, so no
        // frame remains.
        EXPECT_TRUE(w->mistakes().empty());
        // Column 3's clue is 1: a second cell of ink below the first breaks it.
        click(f, cellPoint(2, 3));
        if (on) {
            ASSERT_EQ(w->mistakes().size(), 1u);
            // Only column 3 is framed. Its cells at rows 1 and 2 form a run of two against a clue
            // of 1, while the single cell in row 2 still fits that row's clue of 2.
            EXPECT_EQ(w->mistakes()[0].topLeft(), colClueCorner(3, 3, 1));
        } else {
            EXPECT_TRUE(w->mistakes().empty());
        }
        // Closes this pass's window and runs its pending events before the next pass shows
        // another.
        f.close();
        processEvents();
    }
}

TEST_F(PlayAidsTest, MarkFinishedLinesGreysACompleteLineAndPlainAgainWhenItBreaks)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "aid on" : "aid off");
        aid(Keys::Finished, on);
        Form1& f = showBoard(1, Ring);
        const Color back = peer(f).board().backColor();
        // The clue's ordinary colour must differ from the background, since a greyed clue is read
        // back in the background colour.
        const Color plain = rowClueBox(f, 1, 1);
        ASSERT_NE(plain, back);
        // Row 1's clue is 1 1.
        click(f, cellPoint(1, 1));
        EXPECT_EQ(rowClueBox(f, 1, 1), plain) << "one run of two";
        click(f, cellPoint(1, 4));
        // Runs at columns 1 and 4 match the clue 1 1. The line is finished, so both boxes turn to
        // the background, but only while the aid is on.
        EXPECT_EQ(rowClueBox(f, 1, 1), on ? back : plain) << "both runs";
        EXPECT_EQ(rowClueBox(f, 1, 2), on ? back : plain);
        // Ink at (1,2) joins (1,1) into a run of two, which is too long, so both boxes go back to
        // plain.
        click(f, cellPoint(1, 2));
        EXPECT_EQ(rowClueBox(f, 1, 1), plain) << "a run too long";
        EXPECT_EQ(rowClueBox(f, 1, 2), plain);
        f.close();
        processEvents();
    }
}

TEST_F(PlayAidsTest, AClueSwitchedByHandStaysAsThePlayerLeftIt)
{
    aid(Keys::Finished, true);
    Form1& f = showBoard(1, Ring);
    const Color back = peer(f).board().backColor();
    const Color plain = colClueBox(f, 1, 1);
    // Column 1's clue is 1 1: its first clue greyed by hand.
    click(f, colClueCorner(m.RowCount, 1, 1) + QPoint(8, 8));
    EXPECT_EQ(colClueBox(f, 1, 1), back);
    click(f, cellPoint(1, 1));
    click(f, cellPoint(3, 1));
    // Ink at rows 1 and 3 of column 1 matches the clue 1 1. The aid greys the second clue, and the
    // first is already greyed by hand.
    EXPECT_EQ(colClueBox(f, 1, 2), back) << "the line finished";
    // Filling (2,1) joins column 1 into one run of three, which breaks the line.
    click(f, cellPoint(2, 1));
    EXPECT_EQ(colClueBox(f, 1, 2), plain) << "the line broken: the aid's clue back to plain";
    EXPECT_EQ(colClueBox(f, 1, 1), back) << "the player's stays";

    // Row 2's clue is 2: finished by the aid, restored by hand, then finished again.
    click(f, cellPoint(2, 1), Qt::LeftButton, Qt::ControlModifier);
    click(f, cellPoint(2, 2));
    click(f, cellPoint(2, 3));
    EXPECT_EQ(rowClueBox(f, 2, 1), back);
    // A right click on the greyed clue turns it back to plain by hand.
    click(f, rowClueCorner(m.ColCount, 2, 1) + QPoint(8, 8), Qt::RightButton);
    EXPECT_EQ(rowClueBox(f, 2, 1), plain);
    // Erasing and repainting (2,3) breaks and then finishes the row again. The clue the player
    // restored is not greyed a second time.
    click(f, cellPoint(2, 3), Qt::LeftButton, Qt::ControlModifier);
    click(f, cellPoint(2, 3));
    EXPECT_EQ(rowClueBox(f, 2, 1), plain);
}

TEST_F(PlayAidsTest, EveryKeyOfKeyboardPlay)
{
    Form1& f = showBoard(1, Ring);
    BoardPanel& panel = peer(f).panel();
    // No cursor exists until the first arrow key.
    EXPECT_FALSE(panel.cursor());
    EXPECT_TRUE(peer(f).boardWidget()->cursorBox().isEmpty()) << "no cursor before an arrow key";

    struct Step {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CellAt cursor;
        Picture board;
    } steps[] = {
        {"the first arrow shows the cursor", Qt::Key_Right, {}, {1, 1}, {"9999", "9999", "9999"}},
        {"right", Qt::Key_Right, {}, {1, 2}, {"9999", "9999", "9999"}},
        {"Space paints", Qt::Key_Space, {}, {1, 2}, {"9099", "9999", "9999"}},
        {"down", Qt::Key_Down, {}, {2, 2}, {"9099", "9999", "9999"}},
        {"X marks blank", Qt::Key_X, {}, {2, 2}, {"9099", "9199", "9999"}},
        {"End", Qt::Key_End, {}, {2, 4}, {"9099", "9199", "9999"}},
        {"Shift+X: a blank line from the last marked cell",
         Qt::Key_X,
         Qt::ShiftModifier,
         {2, 4},
         {"9099", "9111", "9999"}},
        {"Home", Qt::Key_Home, {}, {2, 1}, {"9099", "9111", "9999"}},
        {"Delete erases", Qt::Key_Delete, {}, {2, 1}, {"9099", "9111", "9999"}},
        {"left stays on the board", Qt::Key_Left, {}, {2, 1}, {"9099", "9111", "9999"}},
        {"up", Qt::Key_Up, {}, {1, 1}, {"9099", "9111", "9999"}},
        {"Space", Qt::Key_Space, {}, {1, 1}, {"0099", "9111", "9999"}},
        {"End", Qt::Key_End, {}, {1, 4}, {"0099", "9111", "9999"}},
        {"Shift+Space: a line from the last marked cell",
         Qt::Key_Space,
         Qt::ShiftModifier,
         {1, 4},
         {"0000", "9111", "9999"}},
        {"Delete", Qt::Key_Delete, {}, {1, 4}, {"0009", "9111", "9999"}},
        {"Home", Qt::Key_Home, {}, {1, 1}, {"0009", "9111", "9999"}},
        {"Shift+Delete: the line erased after an erase",
         Qt::Key_Delete,
         Qt::ShiftModifier,
         {1, 1},
         {"9999", "9111", "9999"}},
        {"a digit in a black-and-white puzzle does nothing", Qt::Key_2, {}, {1, 1}, {"9999", "9111", "9999"}},
    };
    // Each step sends one key. It then checks the cursor cell, the 16-unit box the widget draws at
    // that cell's grid-line corner, and the board.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        key(f, s.key, s.modifiers);
        ASSERT_TRUE(panel.cursor());
        EXPECT_EQ(*panel.cursor(), s.cursor);
        EXPECT_EQ(peer(f).boardWidget()->cursorBox(), QRect(left(s.cursor.col), top(s.cursor.row), 16, 16));
        EXPECT_EQ(board(), s.board);
    }
    // No key changed the palette colour. The digit 2 is ignored in a black-and-white puzzle.
    EXPECT_EQ(m.CurrentColor, int32_t(Colors::Black));

    // The X key on a Cyrillic layout types Ч, and marks blank all the same.
    QKeyEvent che(QEvent::KeyPress, 0x0427, Qt::NoModifier, QString(QChar(0x0427)));
    // The event is sent straight to the window with the character's code and text instead of
    // Qt::Key_X. It still marks the cursor cell (1,1) blank.
    QApplication::sendEvent(&f, &che);
    EXPECT_EQ(board(), (Picture{"1999", "9111", "9999"}));
}

TEST_F(PlayAidsTest, DigitsChooseThePaletteColourInAColourPuzzle)
{
    Form1& f = showBoard(1, TwoColours);
    // The digits 1 to 5 choose black, red, yellow, green and blue. Key 1 comes last, so the check
    // sees the colour change back to black.
    const struct {
        Qt::Key key;
        Color colour;
    } keys[] = {{Qt::Key_2, Colors::Red},
                {Qt::Key_3, Colors::Yellow},
                {Qt::Key_4, Colors::Green},
                {Qt::Key_5, Colors::Blue},
                {Qt::Key_1, Colors::Black}};
    for (const auto& k : keys) {
        key(f, k.key);
        EXPECT_EQ(m.CurrentColor, int32_t(k.colour));
    }
    // After 3 chooses yellow, the first arrow shows the cursor at (1,1), and Space paints that
    // cell in the chosen colour.
    key(f, Qt::Key_3);
    key(f, Qt::Key_Right);
    key(f, Qt::Key_Space);
    EXPECT_EQ(m.Board(1, 1), Cell::Yellow);
}

TEST_F(PlayAidsTest, TheKeyThatCompletesTheBoardSolvesIt)
{
    // The keys paint (1,1) and (2,2), the two ink cells. The other two cells stay untouched, and
    // the Space that paints the second one runs the solved test.
    Form1& f = showBoard(1, Picture{"01", "10"});
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Space, Qt::Key_Down, Qt::Key_Right, Qt::Key_Space})
        key(f, k);
    EXPECT_TRUE(peer(f).panel().solved());
}

} // namespace
} // namespace vemora::test
