// The rules of a press, without a window: single cells, line fill and erase, the press record,
// drags, undo and its repeat, and the solved test after a press. Boards are rows of cell codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Grids.h"
#include "state/Play.h"

using namespace vemora;
using namespace vemora::testing;

namespace {

constexpr Button L = Button::Left;
constexpr Button R = Button::Right;
constexpr Button M = Button::Middle;
constexpr Modifiers None = Modifiers::None;
constexpr Modifiers Shift = Modifiers::Shift;
constexpr Modifiers Ctrl = Modifiers::Ctrl;
constexpr Modifiers ShiftCtrl = Modifiers::ShiftCtrl;

// A game on `board`, its picture all blank (so nothing is solved by accident) unless given. The
// board shows what Board holds, except where a test makes a cell show something else.
struct Game {
    explicit Game(const std::vector<std::string>& board, const std::vector<std::string>& picture = {})
    {
        m.Board = grid(board);
        m.RowCount = int16_t(m.Board.rows());
        m.ColCount = int16_t(m.Board.cols());
        m.Solution = picture.empty() ? CellGrid(m.Board.rows(), m.Board.cols(), Cell::Blank) : grid(picture);
    }
    // Shows `code` in a cell whatever Board holds, until a press or undo draws the cell.
    void showOnly(CellAt at, uint8_t code) { shownOnly.push_back({at, code}); }
    uint8_t shown(CellAt at) const
    {
        for (const CellCode& s : shownOnly)
            if (s.at == at)
                return s.code;
        return m.Board(at.row, at.col);
    }
    // The board draws what changed: those cells show their new codes from then on.
    void drawn(const std::vector<CellChange>& changes)
    {
        for (const CellChange& c : changes)
            std::erase_if(shownOnly, [&](const CellCode& s) { return s.at == c.at; });
    }
    PressOutcome press(CellAt at, Button b, Modifiers mods, uint8_t colour = Cell::Black)
    {
        PressOutcome out = play.press({at, b, mods, colour}, [this](CellAt a) { return shown(a); });
        drawn(out.changes);
        return out;
    }
    PressOutcome drag(CellAt from, CellAt to)
    {
        PressOutcome out = play.drag(from, to, [this](CellAt a) { return shown(a); });
        drawn(out.changes);
        return out;
    }
    void undo() { drawn(play.undo()); }
    std::vector<std::string> board() const { return rows(m.Board); }

    Module1 m;
    Play play{m};
    std::vector<CellCode> shownOnly;
};

} // namespace

TEST(Play, SingleCellMarksFollowTheButtonAndTheExactModifiers)
{
    struct Case {
        const char* what;
        const char* before;
        Button button;
        Modifiers mods;
        uint8_t colour;
        const char* after;
        Repaint repaint;
    } cases[] = {
        {"left paints the palette colour", "999", L, None, Cell::Red, "929", Repaint::None},
        {"right marks blank", "999", R, None, Cell::Red, "919", Repaint::None},
        {"Ctrl+left erases", "101", L, Ctrl, Cell::Black, "191", Repaint::WatermarkBack},
        {"Ctrl+right erases a blank mark", "010", R, Ctrl, Cell::Black, "090", Repaint::WatermarkBack},
        {"middle marks nothing", "999", M, None, Cell::Black, "999", Repaint::None},
        {"Ctrl+middle marks nothing but repaints", "000", M, Ctrl, Cell::Black, "000",
         Repaint::WatermarkBack},
        {"Ctrl+Alt is not Ctrl: it paints", "999", L, Modifiers::CtrlAlt, Cell::Black, "909", Repaint::None},
        {"Alt paints", "999", R, Modifiers::Alt, Cell::Black, "919", Repaint::None},
        {"Shift+Ctrl marks no single cell", "909", L, ShiftCtrl, Cell::Black, "909", Repaint::None},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Game g({k.before});
        const PressOutcome out = g.press({1, 2}, k.button, k.mods, k.colour);
        EXPECT_EQ(g.board(), std::vector<std::string>{k.after});
        EXPECT_EQ(out.repaint, k.repaint);
        // A first Shift+Ctrl press finds no erase anchor: it reaches no line step.
        EXPECT_FALSE(out.line);
        // Every grid press becomes the record the next one lines up with.
        EXPECT_EQ(g.play.last().cell, (CellAt{1, 2}));
        EXPECT_EQ(g.play.last().mods, k.mods);
        EXPECT_EQ(g.play.last().colour, k.colour);
    }
}

TEST(Play, ShiftPressFillsTheLineFromTheLastPressAndRecordsItForUndo)
{
    struct Case {
        const char* what;
        CellAt first;
        uint8_t firstColour;
        CellAt second;
        Button button;
        uint8_t colour;
        std::vector<std::string> after;
        bool line;
        std::vector<CellCode> record;
    } cases[] = {
        {"row, left to right",
         {2, 1},
         Cell::Black,
         {2, 4},
         L,
         Cell::Black,
         {"9999", "0000", "1999"},
         true,
         {{{2, 1}, 9}, {{2, 2}, 1}, {{2, 3}, 2}, {{2, 4}, 9}}},
        {"column, upwards: the pressed cell is the first entry",
         {3, 2},
         Cell::Black,
         {1, 2},
         L,
         Cell::Black,
         {"9099", "9029", "1099"},
         true,
         {{{1, 2}, 9}, {{2, 2}, 1}, {{3, 2}, 9}}},
        {"another palette colour since the last press: the pressed cell only",
         {2, 1},
         Cell::Black,
         {2, 4},
         L,
         Cell::Red,
         {"9999", "9122", "1999"},
         false,
         {}},
        {"right button: the whole line blank",
         {2, 1},
         Cell::Black,
         {2, 3},
         R,
         Cell::Black,
         {"9999", "1119", "1999"},
         true,
         // the pressed cell was red: kept by the rule of its own press, black and white only
         {{{2, 1}, 9}, {{2, 2}, 1}, {{2, 3}, 9}}},
        {"middle button: blank too, the pressed cell included",
         {2, 1},
         Cell::Black,
         {2, 4},
         M,
         Cell::Black,
         {"9999", "1111", "1999"},
         true,
         {{{2, 1}, 9}, {{2, 2}, 1}, {{2, 3}, 2}, {{2, 4}, 9}}},
        {"the anchor cell again: both lines, the record of one cell",
         {2, 3},
         Cell::Black,
         {2, 3},
         L,
         Cell::Black,
         {"9999", "9109", "1999"},
         true,
         {{{2, 3}, 9}}},
        {"no shared line: the pressed cell only, the record as it was",
         {1, 1},
         Cell::Black,
         {2, 3},
         L,
         Cell::Black,
         {"9999", "9109", "1999"},
         true,
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Game g({"9999", "9129", "1999"});
        // The first press paints its cell; a plain middle press keeps it, so the record below
        // shows the colour each cell had before the Shift press.
        g.press(k.first, M, None, k.firstColour);
        const PressOutcome out = g.press(k.second, k.button, Shift, k.colour);
        EXPECT_EQ(g.board(), k.after);
        EXPECT_EQ(out.line, k.line) << "a Shift press in the same palette colour makes undo available";
        EXPECT_EQ(g.play.undoRecord(), k.record);
    }
}

TEST(Play, FirstShiftPressOfAPuzzleFindsNoAnchor)
{
    Game g({"999", "999"});
    const PressOutcome out = g.press({1, 1}, L, Shift);
    EXPECT_EQ(g.board(), (std::vector<std::string>{"099", "999"}));
    EXPECT_TRUE(out.line);
    EXPECT_TRUE(g.play.undoRecord().empty());
}

TEST(Play, LineEraseNeedsAnAnchorPressedWithCtrlOrAltAndKeepsOnlyBlackAndWhite)
{
    struct Case {
        const char* what;
        Modifiers anchorMods;
        std::vector<std::string> after;
        bool line;
        std::vector<CellCode> record;
    } cases[] = {
        {"after a Ctrl press",
         Ctrl,
         {"99999"},
         true,
         {{{1, 1}, 0}, {{1, 2}, 0}, {{1, 3}, 9}, {{1, 4}, 1}, {{1, 5}, 9}}},
        {"after an Alt press",
         Modifiers::Alt,
         {"99999"},
         true,
         {{{1, 1}, 0}, {{1, 2}, 0}, {{1, 3}, 9}, {{1, 4}, 1}, {{1, 5}, 9}}},
        {"after a Shift press: no line, only a new anchor", Shift, {"00219"}, false, {}},
        {"after a plain press: no line", None, {"00219"}, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Game g({"00219"}); // black, black, red, white, untouched
        g.press({1, 1}, M, k.anchorMods);
        const PressOutcome out = g.press({1, 5}, L, ShiftCtrl);
        EXPECT_EQ(g.board(), k.after);
        EXPECT_EQ(out.line, k.line);
        EXPECT_EQ(out.repaint, k.line ? Repaint::GridAgain : Repaint::None);
        EXPECT_EQ(g.play.undoRecord(), k.record);
        EXPECT_EQ(g.play.last().mods, ShiftCtrl);
    }
}

TEST(Play, UndoPutsTheLineBackAndARepeatPutsItBackAgain)
{
    Game g({"00999", "99999"});
    g.press({1, 5}, M, None);
    g.press({1, 1}, L, Shift); // over two black cells and three untouched ones
    EXPECT_EQ(g.board(), (std::vector<std::string>{"00000", "99999"}));

    g.undo();
    EXPECT_EQ(g.board(), (std::vector<std::string>{"00999", "99999"}));
    // The pressed cell keeps its colour from before its own press.
    EXPECT_EQ(g.play.undoRecord().front(), (CellCode{{1, 1}, 0}));

    // A single press inside the line, then undo again: the same record applies once more.
    g.press({1, 3}, R, None);
    g.undo();
    EXPECT_EQ(g.board(), (std::vector<std::string>{"00999", "99999"}));
    // Undo leaves the press record: the next Shift press lines up with the last pressed cell.
    EXPECT_EQ(g.play.last().cell, (CellAt{1, 3}));
}

TEST(Play, UndoOfAnEraseBringsAColourBackUntouched)
{
    Game g({"0219"});
    g.press({1, 1}, M, Ctrl);
    g.press({1, 4}, L, ShiftCtrl);
    EXPECT_EQ(g.board(), std::vector<std::string>{"9999"});
    g.undo();
    EXPECT_EQ(g.board(), std::vector<std::string>{"0919"});
}

TEST(Play, UndoBeforeAnyLineChangesNothing)
{
    Game g({"09"});
    g.press({1, 1}, L, Shift);
    EXPECT_TRUE(g.play.undo().empty());
    EXPECT_EQ(g.board(), std::vector<std::string>{"09"});
}

TEST(Play, TheRecordKeepsWhatTheBoardShowsNotWhatItHolds)
{
    // Revealed without drawing: Board holds the picture while the board still shows the marks.
    Game g({"0000"});
    g.showOnly({1, 2}, Cell::Untouched);
    g.showOnly({1, 3}, Cell::Red);
    g.press({1, 1}, L, None);
    g.press({1, 4}, L, Shift);
    EXPECT_EQ(g.play.undoRecord(),
              (std::vector<CellCode>{{{1, 1}, 0}, {{1, 2}, 9}, {{1, 3}, 2}, {{1, 4}, 0}}));
    // A colour under an untouched cell that is not a mark colour counts as untouched.
    g.showOnly({1, 2}, 7);
    g.press({1, 1}, L, Shift);
    EXPECT_EQ(g.play.undoRecord().at(1), (CellCode{{1, 2}, 9}));
}

TEST(Play, DragIsOneLineWithOneUndoForTheWholeGesture)
{
    struct Case {
        const char* what;
        Button button;
        Modifiers mods;
        CellAt to;
        std::vector<std::string> after;
        std::vector<std::string> undone;
    } cases[] = {
        {"left along the row", L, None, {1, 4}, {"0000", "1999"}, {"2009", "1999"}},
        {"right down the column", R, None, {2, 1}, {"1009", "1999"}, {"2009", "1999"}},
        // An erase keeps black and white only: the red pressed cell comes back untouched.
        {"Ctrl erases the line", L, Ctrl, {1, 3}, {"9999", "1999"}, {"9009", "1999"}},
        {"back to the pressed cell: the press alone, nothing to undo",
         L,
         None,
         {1, 1},
         {"0009", "1999"},
         {"0009", "1999"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Game g({"2009", "1999"});
        // An anchor pressed with Ctrl, so an erase drag finds its line.
        g.press({1, 4}, M, Ctrl);
        g.press({1, 1}, k.button, k.mods);
        g.drag({1, 1}, k.to);
        EXPECT_EQ(g.board(), k.after);
        g.undo();
        EXPECT_EQ(g.board(), k.undone);
    }
}

TEST(Play, ADragFromAnotherCellThanTheLastPressDoesNothing)
{
    Game g({"999"});
    g.press({1, 1}, L, None);
    EXPECT_TRUE(g.drag({1, 2}, {1, 3}).changes.empty());
    EXPECT_EQ(g.board(), std::vector<std::string>{"099"});
}

TEST(Play, ThePressThatCompletesTheBoardSolvesItAndLaterPressesAsk)
{
    Game g({"99", "99"}, {"01", "10"});
    g.press({1, 1}, L, None);
    EXPECT_FALSE(g.play.endPress(false));
    // A press that also switched a clue's look runs no test, though the board is complete now.
    g.press({2, 2}, L, None);
    EXPECT_FALSE(g.play.endPress(true));
    EXPECT_FALSE(g.play.solved());
    // The next press anywhere finds it solved.
    EXPECT_TRUE(g.play.endPress(false));
    EXPECT_TRUE(g.play.asksLoadAnother());

    const PressOutcome asked = g.press({1, 2}, L, None);
    EXPECT_TRUE(asked.askLoadAnother);
    EXPECT_TRUE(asked.changes.empty());
    EXPECT_FALSE(g.play.endPress(false)) << "solved once, announced once";
    EXPECT_EQ(g.board(), (std::vector<std::string>{"09", "90"}));
}

TEST(Play, ADragThatCompletesTheBoardSolvesIt)
{
    Game g({"999"}, {"000"});
    g.press({1, 1}, L, None);
    EXPECT_TRUE(g.drag({1, 1}, {1, 3}).solvedNow);
    EXPECT_TRUE(g.play.solved());
}

TEST(Play, NothingIsSolvedWhileAuthoring)
{
    Game g({"9"}, {"0"});
    g.play.setAuthoring(true);
    g.press({1, 1}, L, None);
    EXPECT_FALSE(g.play.endPress(false));
    EXPECT_FALSE(g.play.solved());
    g.play.setAuthoring(false);
    EXPECT_TRUE(g.play.endPress(false));
}

// Every move taken back and made again in turn: scenarios of presses (p), drags (d), the one-level
// undo (u), steps back (b) and forward (f), each followed by the board it leaves.
TEST(History, StepsBackAndForwardThroughEveryMove)
{
    struct Act {
        char kind;
        CellAt at{};
        Button button = L;
        Modifiers mods = None;
        const char* board = "";
    };
    struct Scenario {
        const char* what;
        const char* start;
        std::vector<Act> acts;
    } scenarios[] = {
        {"single presses and a line, each one step, as far back as the start",
         "99999",
         {{'p', {1, 1}, L, None, "09999"},
          {'p', {1, 2}, R, None, "01999"},
          {'p', {1, 4}, L, Shift, "00009"},
          {'b', {}, L, None, "01999"},
          {'b', {}, L, None, "09999"},
          {'b', {}, L, None, "99999"},
          {'b', {}, L, None, "99999"},
          {'f', {}, L, None, "09999"},
          {'f', {}, L, None, "01999"},
          {'f', {}, L, None, "00009"},
          {'f', {}, L, None, "00009"}}},
        {"a new move drops what could be done again",
         "99999",
         {{'p', {1, 1}, L, None, "09999"},
          {'p', {1, 2}, L, None, "00999"},
          {'b', {}, L, None, "09999"},
          {'p', {1, 5}, R, None, "09991"},
          {'f', {}, L, None, "09991"},
          {'b', {}, L, None, "09999"},
          {'b', {}, L, None, "99999"}}},
        {"a drag is one step with its press",
         "99999",
         {{'p', {1, 5}, L, None, "99990"},
          {'p', {1, 1}, L, None, "09990"},
          {'d', {1, 3}, L, None, "00090"},
          {'b', {}, L, None, "99990"},
          {'f', {}, L, None, "00090"}}},
        {"a press that changes nothing is no move; its drag is one of its own",
         "09999",
         {{'p', {1, 4}, M, None, "09999"},
          {'p', {1, 1}, L, None, "09999"},
          {'d', {1, 3}, L, None, "00099"},
          {'b', {}, L, None, "09999"},
          {'b', {}, L, None, "09999"}}},
        {"the one-level undo is a move too",
         "99999",
         {{'p', {1, 1}, M, None, "99999"},
          {'p', {1, 3}, L, Shift, "00099"},
          {'u', {}, L, None, "99999"},
          {'b', {}, L, None, "00099"},
          {'b', {}, L, None, "99999"}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        Game g({s.start});
        int step = 0;
        for (const Act& a : s.acts) {
            SCOPED_TRACE(std::string(1, a.kind) + " #" + std::to_string(++step));
            switch (a.kind) {
            case 'p':
                g.press(a.at, a.button, a.mods);
                break;
            case 'd':
                g.drag(g.play.last().cell, a.at);
                break;
            case 'u':
                g.undo();
                break;
            case 'b':
                g.drawn(g.play.stepBack());
                break;
            case 'f':
                g.drawn(g.play.stepForward());
                break;
            }
            EXPECT_EQ(g.board(), std::vector<std::string>{a.board});
        }
    }
}

TEST(History, EveryPressThatChangesACellIsAMove)
{
    Game g({std::string(99, '9')});
    for (int i = 0; i < 10000; ++i)
        g.press({1, 1 + i % 99}, i % 2 ? R : L, None);
    EXPECT_EQ(g.play.history().moves(), 10000u);
}
