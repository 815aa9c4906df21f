// The progress a long solve writes on standard error: quiet at first, then a line a second.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "tools/Progress.h"

using namespace vemora;
using namespace std::chrono_literals;

// Drives one Progress through a fixed timeline of updates and checks what each update writes.
// Nothing is written before two seconds have passed. After that, a line is written only when the
// whole-second count has moved on since the last line.
TEST(toolsProgress, QuietForTwoSecondsThenALineEachSecond)
{
    std::ostringstream err;
    // Every step time is an offset from this start. The hour keeps each instant clear of the
    // clock's zero point.
    const auto start = tools::Progress::Clock::time_point{} + 1h;
    tools::Progress progress(err, "solve", start);
    struct Step {
        std::chrono::milliseconds at;
        long long decisions, conflicts;
        std::string line;
    };
    // Traced through the table: 0 and 1999 ms stay quiet, and 2000 ms writes "2 s". 2500 and 2999
    // ms are still in second 2, so they stay quiet, while 3004 ms writes "3 s". The jump to 7400
    // ms writes a single "7 s" line, 7999 ms is still second 7, and 8000 ms writes "8 s".
    const Step steps[] = {
        {0ms, 0, 0, ""},
        {1999ms, 10, 5, ""},
        {2000ms, 12, 6, "vemora-puzzles: solve: 2 s so far, decisions: 12, conflicts: 6\n"},
        {2500ms, 20, 9, ""},
        {2999ms, 30, 15, ""},
        {3004ms, 40, 20, "vemora-puzzles: solve: 3 s so far, decisions: 40, conflicts: 20\n"},
        // A long step: one line, never the four it missed.
        {7400ms, 900, 450, "vemora-puzzles: solve: 7 s so far, decisions: 900, conflicts: 450\n"},
        {7999ms, 950, 470, ""},
        {8000ms, 990, 480, "vemora-puzzles: solve: 8 s so far, decisions: 990, conflicts: 480\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.at.count()) + " ms");
        // The stream is emptied before each update, so the comparison sees only this step's
        // output.
        err.str("");
        solver::Stats stats;
        stats.decisions = step.decisions;
        stats.conflicts = step.conflicts;
        progress.update(stats, start + step.at);
        EXPECT_EQ(err.str(), step.line);
    }
}

TEST(toolsProgress, ALineNamesTheCommandTheWholeSecondsAndTheEffort)
{
    solver::Stats stats;
    stats.linePasses = 7;
    stats.decisions = 123456789012;
    // 3 h + 59 s + 999 ms is 10800 + 59 = 10859 whole seconds, with the 999 ms dropped. linePasses
    // does not appear in the line, and the conflicts left unset print as 0.
    EXPECT_EQ(tools::progressLine("import", 3h + 59s + 999ms, stats),
              "vemora-puzzles: import: 10859 s so far, decisions: 123456789012, conflicts: 0\n");
}
