// The changes the windows make to the game state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Grids.h"
#include "state/Moves.h"

using namespace vemora;
using namespace vemora::testing;

namespace {

// A puzzle of the given size with every board cell Untouched and every picture cell Blank.
Module1 untouched(int rows, int cols)
{
    Module1 m;
    m.RowCount = int16_t(rows);
    m.ColCount = int16_t(cols);
    m.Board.reset(rows, cols, Cell::Untouched);
    m.Solution.reset(rows, cols, Cell::Blank);
    return m;
}

} // namespace

TEST(Moves, LinesRunEitherWayAlongOneRowOrColumnAndStayOnTheBoard)
{
    struct Case {
        const char* what;
        CellAt from, to;
        std::vector<std::string> board;
    } cases[] = {
        {"row, left to right", {2, 1}, {2, 3}, {"9999", "0009", "9999"}},
        {"row, right to left", {2, 4}, {2, 2}, {"9999", "9000", "9999"}},
        {"column, upwards", {3, 4}, {1, 4}, {"9990", "9990", "9990"}},
        {"one cell", {1, 1}, {1, 1}, {"0999", "9999", "9999"}},
        {"no shared line", {1, 1}, {3, 4}, {"9999", "9999", "9999"}},
        {"runs past the board", {3, 3}, {3, 9}, {"9999", "9999", "9900"}},
    };
    // applyLine paints from `from` to `to` in either direction only when both share a row or
    // column; with neither shared it changes nothing, and cells past the edge are skipped, so
    // (3,3) to (3,9) paints columns 3 and 4 only.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Module1 m = untouched(3, 4);
        applyLine(m, k.from, k.to, Cell::Black);
        EXPECT_EQ(rows(m.Board), k.board);
    }
}

TEST(Moves, TakeBackPutsEachCellsOwnCodeBack)
{
    Module1 m = untouched(2, 3);
    applyLine(m, {1, 1}, {1, 3}, Cell::Red);
    // Each entry gets its own code back: (1,1) Untouched, (1,2) Blank, (1,3) Black, giving "910";
    // the entry at (5,5) lies off the 2x3 board and changes nothing.
    takeBack(m, {{{1, 1}, Cell::Untouched}, {{1, 2}, Cell::Blank}, {{1, 3}, Cell::Black}, {{5, 5}, 0}});
    EXPECT_EQ(rows(m.Board), (std::vector<std::string>{"910", "999"}));
}

TEST(Moves, NewPictureIsAllBlackNumberedAfterTheCollectionWithNoOldClues)
{
    Module1 m = untouched(3, 4);
    m.PuzzleCount = 12;
    m.RowClues.reset(3);
    m.RowClues.at(1, 1) = {4, Cell::Black};
    m.MaxRowClues = 5;
    // With PuzzleCount 12 the id here ends in 13; the old clue tables are resized to the new 11
    // rows and 2 columns with no runs, and both maxima go back to 1.
    newPicture(m, 11, 2);
    EXPECT_EQ(m.PuzzleId, "tolv13");
    EXPECT_EQ(m.RowCount, 11);
    EXPECT_EQ(m.ColCount, 2);
    EXPECT_EQ(m.Solution, CellGrid(11, 2, Cell::Black));
    EXPECT_EQ(m.Board, m.Solution);
    EXPECT_EQ(m.RowClues.lineCount(), 11);
    EXPECT_EQ(m.RowClues.runCount(1), 0);
    EXPECT_EQ(m.ColClues.lineCount(), 2);
    EXPECT_EQ(m.MaxRowClues, 1);
    EXPECT_EQ(m.MaxColClues, 1);
}

TEST(Moves, RevealCopiesThePictureAndClueRoomOnlyGrows)
{
    Module1 m = untouched(2, 2);
    m.Solution(1, 2) = Cell::Blue;
    revealPicture(m);
    EXPECT_EQ(m.Board, m.Solution);

    struct Case {
        uint8_t row, col, wantRow, wantCol;
    } cases[] = {{1, 1, 3, 2}, {4, 1, 4, 2}, {2, 7, 3, 7}};
    for (const Case& k : cases) {
        m.MaxRowClues = k.row;
        m.MaxColClues = k.col;
        reserveClueRoom(m);
        EXPECT_EQ(m.MaxRowClues, k.wantRow);
        EXPECT_EQ(m.MaxColClues, k.wantCol);
    }
}
