// Playing a puzzle: the solved test and what follows it, the clock, the palette, the coordinate
// readouts and the hidden shortcuts, all driven by real mouse and key events.
#include "UiFixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "board/Board.h"
#include "board/BoardWidget.h"
#include "dialogs/kros_run.h"
#include "windows/Form1.h"
#include "windows/Form1TestPeer.h"

namespace vemora::test {
namespace {

using namespace BoardGeometry;

// The text counted after the completing press. count() matches a message only when its text is
// exactly this string.
const QString Congratulations = "Поздравляем! Вы разгадали головоломку!";
// The question asked on a press once the puzzle is solved, with OK and Cancel answers.
const QString LoadAnother = "Загрузить другую головоломку?";

class PlayTest : public UiTest {
protected:
    // Counts the messages the platform recorded with exactly this text. Every message shown since
    // the app was made stays in that list.
    int count(const QString& text) const
    {
        int n = 0;
        for (const auto& msg : platform->messages)
            n += msg.text == text;
        return n;
    }
    // A press in the empty margin left of the grid: it marks nothing but runs the solved test.
    static QPoint margin() { return {10, 60}; }
    // Each digit is sent as a keypad key with Ctrl and Alt. Qt numbers Key_0 to Key_9
    // consecutively, so adding the digit value gives the key.
    void typeRevealCode(Form1& f, const QString& digits)
    {
        for (QChar d : digits)
            key(f, Qt::Key(Qt::Key_0 + d.digitValue()),
                Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier);
    }
};

TEST_F(PlayTest, TheCompletingPressSolvesOnceThenEveryPressAsksToLoadAnother)
{
    setCollection({Ring});
    Form1& f = showBoard(1, Ring);
    // Set after the window is shown, so the board reports a collection of one puzzle.
    m.PuzzleCount = 1;
    click(f, cellPoint(1, 1));
    click(f, cellPoint(1, 4));
    click(f, cellPoint(2, 2));
    click(f, cellPoint(2, 3));
    click(f, cellPoint(3, 1));
    // The solution leaves (2,1) blank, so a blank mark there does not stop the puzzle being
    // solved.
    click(f, cellPoint(2, 1), Qt::RightButton); // a blank cell may be marked blank
    EXPECT_FALSE(peer(f).panel().solved());
    EXPECT_FALSE(peer(f).menu().printfr->isEnabled());
    // The last ink cell. This press completes the board, runs the solved test, and enables the
    // printfr item.
    click(f, cellPoint(3, 4));
    EXPECT_TRUE(peer(f).panel().solved());
    EXPECT_TRUE(peer(f).menu().printfr->isEnabled());
    EXPECT_EQ(count(Congratulations), 1);

    // Cancel: nothing marked, no second test.
    platform->answers = {MsgResult::Cancel};
    const CellGrid solved = m.Board;
    // On a solved puzzle this press only asks whether to load another. After Cancel, (1,2) stays
    // unmarked.
    click(f, cellPoint(1, 2));
    EXPECT_EQ(m.Board, solved);
    EXPECT_EQ(count(LoadAnother), 1);
    EXPECT_EQ(platform->messages.back().flags, MsgFlags::OkCancel);
    EXPECT_EQ(count(Congratulations), 1);
    EXPECT_EQ(app->selection(), nullptr);

    // OK opens the selection dialog over the board.
    platform->answers = {MsgResult::Ok};
    // The margin press asks again, and OK opens the selection dialog as a modal window.
    click(f, margin());
    ASSERT_NE(app->selection(), nullptr);
    EXPECT_TRUE(app->selection()->isVisible());
    EXPECT_TRUE(app->selection()->isModal());
}

TEST_F(PlayTest, WrongMarksKeepThePuzzleUnsolved)
{
    struct Case {
        const char* what;
        Picture picture;
        Picture board;
    };
    const Case cases[] = {
        {"a blank mark on ink", Ring, {"0110", "1001", "0111"}},
        {"ink on a blank cell", Ring, {"0010", "9009", "0990"}},
        {"the wrong colour", TwoColours, {"0330", "3993"}},
        {"black for a colour", TwoColours, {"0000", "3113"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Form1& f = showBoard(1, k.picture);
        // The board is written straight from the case's digits, with no presses. In the first case
        // row 3 reads "0111", a blank mark at (3,4) where the picture has ink.
        for (int r = 1; r <= m.RowCount; ++r)
            for (int c = 1; c <= m.ColCount; ++c)
                m.Board(r, c) = uint8_t(k.board[size_t(r - 1)][size_t(c - 1)] - '0');
        // A margin press marks nothing but runs the solved test on the written board.
        click(f, margin());
        EXPECT_FALSE(peer(f).panel().solved());
        EXPECT_EQ(count(Congratulations), 0);
        // Destroys the app, so the next case starts with new windows and no recorded messages.
        app.reset();
    }
}

TEST_F(PlayTest, UndoRunsNoSolvedTestTheNextPressDoes)
{
    Form1& f = showBoard(1, Ring);
    click(f, cellPoint(1, 1)); // the anchor of the line below
    // The code sets Board to Solution without drawing. The repaint below then puts the marks on
    // the canvas.
    typeRevealCode(f, "0213");
    peer(f).menu().mnlengengl->trigger(); // a repaint that draws the marks
    ASSERT_EQ(peer(f).canvas().point(sample(4), sample(1)), Colors::Black);
    // From the anchor at (1,1), Shift with the right button marks all of row 1 blank, over the
    // revealed ink too.
    click(f, cellPoint(1, 4), Qt::RightButton, Qt::ShiftModifier); // row 1 marked blank
    ASSERT_EQ(boardRows(m)[0], "1111");
    ASSERT_FALSE(peer(f).panel().solved());
    // Undo brings back the revealed row, so Board equals Solution again, but Undo runs no solved
    // test. Only the later margin press finds the puzzle solved.
    peer(f).Undo();
    EXPECT_EQ(m.Board, m.Solution);
    EXPECT_FALSE(peer(f).panel().solved());
    EXPECT_EQ(count(Congratulations), 0);
    click(f, margin());
    EXPECT_TRUE(peer(f).panel().solved());
    EXPECT_EQ(count(Congratulations), 1);
}

TEST_F(PlayTest, ClockTicksEverySecondFromStartTimeOrTheWindowsLoadAcrossMidnight)
{
    struct Case {
        const char* what;
        double start;  // StartTime; 0 for none
        double atLoad; // the clock when the window loads
        double now;
        const char* text;
    };
    const Case cases[] = {
        {"started at 23:59:30, read at 00:00:30", 86370, 86375, 30, "1:00"},
        {"seconds below ten", 43200, 43200, 43207.9, "0:07"},
        {"long games", 36000, 36000, 43500, "125:00"},
        {"no start: from the load", 0, 43199.6, 43325, "2:05"},
        {"no start, loaded before midnight", 0, 86399, 9, "0:10"},
        {"resumed after weeks", -1e6, 0, 100, "16668:20"},
        {"past what a table keeps", -3e6, 0, 0, "32767:59"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // StartTime and the platform clock are set before the app is made, so the window reads
        // both when it loads.
        loadPicture(1, Ring);
        m.StartTime = k.start;
        platform->clockValue.set(k.atLoad);
        makeApp().showMainWindow();
        Form1& f = *app->mainWindow();
        EXPECT_TRUE(peer(f).panel().clockTimer().isActive());
        EXPECT_EQ(peer(f).panel().clockTimer().interval(), 1000);
        // Moves the clock forward and calls the tick handler directly instead of waiting for the
        // timer. In the first case 30 + 86400 − 86370 = 60 seconds, shown as "1:00". In the "past
        // what a table keeps" case 3e6 seconds would be 50000 minutes, and the shown minutes stop
        // at 32767:59.
        platform->clockValue.set(k.now);
        peer(f).panel().Timer1_Timer();
        EXPECT_EQ(peer(f).panel().clockLabel()->text(), k.text);
        // The whole time shows, however long: the label widens to the left within the board.
        const QLabel* clock = peer(f).panel().clockLabel();
        // The label is wide enough for the whole text and does not reach past the board's left
        // edge.
        EXPECT_LE(clock->fontMetrics().horizontalAdvance(clock->text()), clock->contentsRect().width());
        EXPECT_GE(clock->geometry().left(), 0);
        app.reset();
    }
}

TEST_F(PlayTest, RevealCodeNeedsFourKeypadDigitsInARowWithCtrlAndAlt)
{
    struct Case {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        bool reveals;
    };
    // Ctrl, Alt and the keypad flag together. Every key of the code must carry all three.
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier;
    auto kp = [&](int d, Qt::KeyboardModifiers mods) { return std::pair{Qt::Key(Qt::Key_0 + d), mods}; };
    const Case cases[] = {
        {"the code", {kp(0, ctrlAlt), kp(2, ctrlAlt), kp(1, ctrlAlt), kp(3, ctrlAlt)}, true},
        {"the code after other digits",
         {kp(3, ctrlAlt), kp(0, ctrlAlt), kp(2, ctrlAlt), kp(1, ctrlAlt), kp(3, ctrlAlt)},
         true},
        {"another Ctrl+Alt key in between",
         {kp(0, ctrlAlt),
          kp(2, ctrlAlt),
          {Qt::Key_X, Qt::ControlModifier | Qt::AltModifier},
          kp(1, ctrlAlt),
          kp(3, ctrlAlt)},
         false},
        {"a key without Alt in between is not seen",
         {kp(0, ctrlAlt), kp(2, ctrlAlt), {Qt::Key_X, Qt::ControlModifier}, kp(1, ctrlAlt), kp(3, ctrlAlt)},
         true},
        {"digits of the main keyboard",
         {{Qt::Key_0, Qt::ControlModifier | Qt::AltModifier}, kp(2, ctrlAlt), kp(1, ctrlAlt), kp(3, ctrlAlt)},
         false},
        {"modifier and lock keys on the way are not keys of the code",
         {kp(0, ctrlAlt),
          {Qt::Key_NumLock, Qt::ControlModifier | Qt::AltModifier},
          {Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier},
          kp(2, ctrlAlt),
          kp(1, ctrlAlt),
          kp(3, ctrlAlt)},
         true},
        {"Shift held as well",
         {kp(0, ctrlAlt | Qt::ShiftModifier), kp(2, ctrlAlt), kp(1, ctrlAlt), kp(3, ctrlAlt)},
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Form1& f = showBoard(1, Ring);
        // Each case types its keys on a fresh board. The code is taken to have worked exactly when
        // Board then equals Solution.
        for (const auto& [k1, mods] : k.keys)
            key(f, k1, mods);
        EXPECT_EQ(m.Board == m.Solution, k.reveals);
        app.reset();
    }

    // The interrupted code typed again reveals; nothing is drawn until a repaint, and the next
    // press anywhere finds the puzzle solved.
    Form1& f = showBoard(1, Ring);
    // The four code keys are split by another Ctrl+Alt key, so typing "02" and then "13" reveals
    // nothing. Typing all four again in a row does reveal.
    typeRevealCode(f, "02");
    key(f, Qt::Key_X, Qt::ControlModifier | Qt::AltModifier);
    typeRevealCode(f, "13");
    EXPECT_NE(m.Board, m.Solution);
    typeRevealCode(f, "0213");
    EXPECT_EQ(m.Board, m.Solution);
    // The board now holds ink, but the canvas at (1,1) still shows the background until something
    // repaints it.
    EXPECT_EQ(peer(f).canvas().point(sample(1), sample(1)), peer(f).board().backColor());
    click(f, margin());
    EXPECT_TRUE(peer(f).panel().solved());
}

TEST_F(PlayTest, HiddenKeyShowsCommand1AndTheClockChordEnablesNewPuzzles)
{
    Form1& f = showBoard(1, Ring);
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Neither Ctrl+Alt+G nor H with Shift, Ctrl and Alt shows Command1. Only G with all three
    // does.
    key(f, Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    key(f, Qt::Key_H, all);
    EXPECT_FALSE(peer(f).buttons().Command1->isVisible());
    key(f, Qt::Key_G, all);
    EXPECT_TRUE(peer(f).buttons().Command1->isVisible());

    // A left click with all three modifiers and a right click with only Ctrl and Alt both leave
    // mnew disabled. The right click with all three enables it.
    clickOn(f, peer(f).panel().clockLabel(), Qt::LeftButton, all);
    clickOn(f, peer(f).panel().clockLabel(), Qt::RightButton, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(peer(f).menu().mnew->isEnabled());
    clickOn(f, peer(f).panel().clockLabel(), Qt::RightButton, all);
    EXPECT_TRUE(peer(f).menu().mnew->isEnabled());
    // The clock's presses are its own: no solved test ran on the board.
    EXPECT_TRUE(platform->messages.empty());
}

TEST_F(PlayTest, PaletteOpensOnHoverChoosesColoursAndClosesOverTheBoard)
{
    Form1& f = showBoard(1, TwoColours);
    ASSERT_TRUE(peer(f).panel().paletteLabel(0)->isVisible());
    EXPECT_FALSE(peer(f).panel().paletteLabel(1)->isVisible());
    hover(f, peer(f).panel().paletteLabel(0));
    // The y positions of the four opened labels, 18 apart below the swatch.
    const int tops[] = {58, 76, 94, 112};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(peer(f).panel().paletteLabel(size_t(i))->isVisible());
        EXPECT_EQ(peer(f).panel().paletteLabel(size_t(i))->y(), tops[i - 1]);
    }
    const Color chosen[] = {Colors::Black, Colors::Yellow, Colors::Red, Colors::Green, Colors::Blue};
    // Label i chooses chosen[i], and the swatch at label 0 then shows that colour.
    for (int i = 4; i >= 1; --i) {
        clickOn(f, peer(f).panel().paletteLabel(size_t(i)));
        EXPECT_EQ(m.CurrentColor, int32_t(chosen[i]));
        EXPECT_EQ(fromQColor(peer(f).panel().paletteLabel(0)->palette().color(QPalette::Window)), chosen[i]);
        EXPECT_TRUE(peer(f).panel().paletteLabel(1)->isVisible()); // the list stays open
    }
    // The swatch always chooses black, whatever it shows.
    clickOn(f, peer(f).panel().paletteLabel(0));
    // A CurrentColor of 0 is black, whatever colour the swatch shows.
    EXPECT_EQ(m.CurrentColor, 0);
    // Painting uses the chosen colour.
    clickOn(f, peer(f).panel().paletteLabel(3));
    click(f, cellPoint(1, 2));
    EXPECT_EQ(m.Board(1, 2), Cell::Green);

    // Hovering over the board closes the list, moves label 1 back to y 40, and keeps the swatch
    // shown.
    hover(f, peer(f).boardWidget(), cellPoint(2, 3));
    EXPECT_FALSE(peer(f).panel().paletteLabel(1)->isVisible());
    EXPECT_EQ(peer(f).panel().paletteLabel(1)->y(), 40);
    EXPECT_TRUE(peer(f).panel().paletteLabel(0)->isVisible());

    // A black-and-white puzzle has no palette.
    app.reset();
    Form1& g = showBoard(1, Ring);
    EXPECT_FALSE(peer(g).panel().paletteLabel(0)->isVisible());
}

TEST_F(PlayTest, ReadoutsShowTheCellAndTheLineLengthFromTheLastPress)
{
    const Picture wide = bandedPicture(8, 12, 2);
    Form1& f = showBoard(3, wide);
    peer(f).menu().mxya->trigger(); // absolute on; relative is on by default
    ASSERT_TRUE(peer(f).menu().mxya->isChecked());
    ASSERT_TRUE(peer(f).menu().mxyo->isChecked());
    QWidget* b = peer(f).boardWidget();

    // Before the first press only the absolute readout shows.
    hover(f, b, cellPoint(3, 7));
    EXPECT_TRUE(peer(f).panel().positionReadout()->isVisible());
    EXPECT_FALSE(peer(f).panel().countReadout()->isVisible());

    // This right press becomes the anchor that the count readout measures from.
    click(f, cellPoint(3, 2), Qt::RightButton);
    hover(f, b, cellPoint(3, 7));
    // The readout gives column then row, so cell (3,7) reads "7 : 3". It stands 15 units right of
    // and 25 below the pointer.
    EXPECT_EQ(peer(f).panel().positionReadout()->text(), "  7  :  3  ");
    EXPECT_EQ(peer(f).panel().positionReadout()->pos(), cellPoint(3, 7) + QPoint(15, 25));
    ASSERT_TRUE(peer(f).panel().countReadout()->isVisible());
    // The pointer is in the anchor's row, from column 2 to column 7: 7 − 2 + 1 = 6 cells.
    EXPECT_EQ(peer(f).panel().countReadout()->text(), "   6   ");
    // The count readout sits directly below the position readout, at the same width.
    EXPECT_EQ(peer(f).panel().countReadout()->geometry(),
              peer(f).panel().positionReadout()->geometry().translated(
                  0, peer(f).panel().positionReadout()->height()));

    struct Case {
        QPoint at;
        bool l1;
        const char* l2; // null: hidden
    };
    const Case cases[] = {
        {cellPoint(3, 2), true, "   1   "},                // the anchor cell itself
        {cellPoint(3, 1), true, "   2   "},                // left of it
        {cellPoint(7, 2), true, "   5   "},                // down its column
        {cellPoint(5, 7), true, nullptr},                  // neither its row nor its column
        {{left(4), cellPoint(3, 4).y()}, true, "   3   "}, // on a grid line inside the grid
        {{Origin, cellPoint(3, 4).y()}, false, nullptr},   // on the border
        {{10, 10}, false, nullptr},                        // outside the grid
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.at.x() << "," << k.at.y());
        hover(f, b, k.at);
        EXPECT_EQ(peer(f).panel().positionReadout()->isVisible(), k.l1);
        EXPECT_EQ(peer(f).panel().countReadout()->isVisible(), k.l2 != nullptr);
        if (k.l2) {
            EXPECT_EQ(peer(f).panel().countReadout()->text(), k.l2);
        }
    }

    // The relative readout alone stands where the absolute one would.
    peer(f).menu().mxya->trigger();
    hover(f, b, cellPoint(3, 5));
    EXPECT_FALSE(peer(f).panel().positionReadout()->isVisible());
    // With the absolute readout off, the count readout takes its place at the pointer plus
    // (15,25).
    EXPECT_EQ(peer(f).panel().countReadout()->pos(), cellPoint(3, 5) + QPoint(15, 25));
    // Over the save or the load button both go.
    hover(f, peer(f).buttons().c2);
    EXPECT_FALSE(peer(f).panel().countReadout()->isVisible());
    hover(f, b, cellPoint(3, 5));
    hover(f, peer(f).buttons().F1);
    EXPECT_FALSE(peer(f).panel().countReadout()->isVisible());
}

TEST_F(PlayTest, IconSettingAnimatesTheIconOnAGridPress)
{
    Form1& f = showBoard(1, Ring);
    // The icon setting is not yet stored, so a grid press does not start the animation.
    click(f, cellPoint(1, 1));
    EXPECT_FALSE(peer(f).iconTimer().isActive());
    // The setting is stored during the game and takes effect on the next press, with no reload.
    store->SaveSetting("Icon", "True");
    // A press in the margin does not start the animation. Only a press on the grid does.
    click(f, margin());
    EXPECT_FALSE(peer(f).iconTimer().isActive());
    click(f, cellPoint(1, 2));
    EXPECT_TRUE(peer(f).iconTimer().isActive());
}

} // namespace
} // namespace vemora::test
