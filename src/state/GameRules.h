// Rules of play that need no window: the solved test and the clock's reading and text.
#pragma once

#include <string>

#include "state/Module1.h"

namespace vemora {

// True when every cell of the board carries the picture's code; the empty codes 1 and 9 count as
// one.
bool isSolved(const CellGrid& picture, const CellGrid& board);
bool isSolved(const Module1& m);

// The longest time the game keeps: solving minutes are 16-bit, so every time past 32767:59 is
// stored, told and shown as that.
inline constexpr long long LongestSolveSeconds = 32767LL * 60 + 59;

// Seconds the clock shows: from StartTime when one is recorded, else from the window's load time.
// A reading before its base means midnight has passed, for either base. At most
// LongestSolveSeconds.
long long clockSeconds(double startTime, long long loadTime, double now);

// The number that follows "tolv" in a puzzle identifier, blanks around it ignored; 0 when there
// is none.
int puzzleNumber(const std::string& PuzzleId);

// The identifier of a puzzle made by the random generator: it has no number and no place in the
// collection, and it is never timed.
inline constexpr const char* RandomPuzzleId = "random";
bool isRandomPuzzle(const Module1& m);
// The sides of a random puzzle: nothing else is one, also in a saved game.
inline constexpr int MinGeneratedSide = 5;
inline constexpr int MaxGeneratedSide = 50;

// Whole minutes, ":" or ":0", seconds: 0:07, 3:45, 125:00.
std::string timeText(long long seconds);

} // namespace vemora
