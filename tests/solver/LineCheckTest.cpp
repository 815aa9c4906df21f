// Broken and finished lines, from a clue and the player's marks alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/LineCheck.h"

using namespace vemora;
using namespace vemora::solver;

namespace {

std::vector<uint8_t> marksOf(const std::string& digits)
{
    std::vector<uint8_t> marks;
    for (char d : digits)
        marks.push_back(uint8_t(d - '0'));
    return marks;
}

} // namespace

TEST(LineCheck, MarksFitOrBreakAndFinishTheClue)
{
    struct Case {
        const char* what;
        LineClue clue;
        const char* marks;
        bool fits, finished;
    } cases[] = {
        {"nothing marked", {{3, 0}}, "99999", true, false},
        {"the run, the rest untouched", {{3, 0}}, "90009", true, true},
        {"the run, the rest marked blank", {{3, 0}}, "10001", true, true},
        {"part of the run", {{3, 0}}, "99099", true, false},
        {"a run too long", {{3, 0}}, "00009", false, false},
        {"a blank mark where the run must pass", {{4, 0}}, "99199", false, false},
        {"two runs of one colour touching", {{1, 0}, {1, 0}}, "00999", false, false},
        {"two runs of one colour apart", {{1, 0}, {1, 0}}, "09990", true, true},
        {"runs of two colours touching", {{2, 2}, {1, 0}}, "99220", true, true},
        {"runs of two colours in the wrong order", {{2, 2}, {1, 0}}, "02299", false, false},
        {"a colour the clue does not use", {{1, 0}}, "93999", false, false},
        {"ink of the wrong colour on the only run", {{2, 4}}, "55999", false, false},
    };
    LineSolver solver;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<uint8_t> marks = marksOf(k.marks);
        EXPECT_EQ(marksFit(k.clue, marks, solver), k.fits);
        EXPECT_EQ(marksFinish(k.clue, marks), k.finished);
    }
}

TEST(LineCheck, TheCheckerFollowsTheLinesOfChangedCells)
{
    // The picture: row 1 one ink cell in the middle, row 2 all ink. Its clues: rows 1 and 3,
    // columns 1, 2 and 1.
    CellGrid picture(2, 3, Cell::Blank);
    picture(1, 2) = Cell::Black;
    for (int c = 1; c <= 3; ++c)
        picture(2, c) = Cell::Black;
    LineChecker checker(cluesFromPicture(picture));
    CellGrid board(2, 3, Cell::Untouched);
    checker.checkAll(board);
    EXPECT_FALSE(checker.rowBroken(1));
    EXPECT_FALSE(checker.rowFinished(1));

    // A wrong cell that the clues alone cannot tell from a right one: nothing is broken.
    board(1, 1) = Cell::Black;
    const std::vector<CellAt> first{{1, 1}};
    checker.check(board, first);
    EXPECT_FALSE(checker.rowBroken(1));
    EXPECT_TRUE(checker.rowFinished(1));
    EXPECT_FALSE(checker.colBroken(1));
    EXPECT_TRUE(checker.colFinished(1));

    // Now row 1 holds a run of two against its clue of 1.
    board(1, 2) = Cell::Black;
    const std::vector<CellAt> second{{1, 2}};
    checker.check(board, second);
    EXPECT_TRUE(checker.rowBroken(1));
    EXPECT_FALSE(checker.rowFinished(1));
    EXPECT_FALSE(checker.colBroken(2));
    EXPECT_FALSE(checker.colFinished(2)) << "column 2 needs both cells";
    EXPECT_TRUE(checker.colFinished(1)) << "a line no change touched keeps its state";
}
