// The solved test and the clock's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Grids.h"
#include "state/GameRules.h"

using namespace vemora;
using namespace vemora::testing;

TEST(SolvedTest, EmptyCodesCountAsOneEveryInkMustMatch)
{
    Module1 m;
    m.Solution = grid({"0129", "2339"});
    struct Case {
        std::vector<std::string> board;
        bool solved;
    } cases[] = {
        {{"0929", "2339"}, true},                             // blank cells left untouched
        {{"0121", "2331"}, true},                             // some marked white
        {{"0129", "2339"}, true},  {{"1929", "2339"}, false}, // a white mark on a painted cell
        {{"0029", "2339"}, false},                            // painted where the picture is empty
        {{"0939", "2339"}, false},                            // wrong colour
        {{"0929", "0339"}, false},                            // black for red
    };
    for (const Case& c : cases) {
        m.Board = grid(c.board);
        EXPECT_EQ(isSolved(m), c.solved) << c.board[0] << "/" << c.board[1];
    }
}

TEST(Clock, TextAndMidnight)
{
    EXPECT_EQ(timeText(7), "0:07");
    EXPECT_EQ(timeText(225), "3:45");
    EXPECT_EQ(timeText(7500), "125:00");
    EXPECT_EQ(timeText(70), "1:10");
    EXPECT_EQ(timeText(69), "1:09");

    const double start = 23 * 3600 + 59 * 60 + 30;
    EXPECT_EQ(timeText(clockSeconds(start, 0, 30)), "1:00");
    EXPECT_EQ(clockSeconds(0, 36000, 36065.9), 65);
    // The load time as base gets the same correction across midnight.
    EXPECT_EQ(clockSeconds(0, 86390, 5), 15);
}
