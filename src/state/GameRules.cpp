/*
 * Compares the player's board with the picture, reads the puzzle number out of an identifier, and
 * turns clock readings into the shown seconds and their text. Each function stands alone and reads
 * only its arguments or the given state.
 */
#include "state/GameRules.h"

#include <cmath>

namespace vemora {

bool isSolved(const CellGrid& picture, const CellGrid& board)
{
    if (board.rows() != picture.rows() || board.cols() != picture.cols())
        return false;
    for (int c = 1; c <= picture.cols(); ++c) {
        for (int r = 1; r <= picture.rows(); ++r) {
            const uint8_t want = picture(r, c);
            const uint8_t have = board(r, c);
            // A cell the player never touched (9) matches an empty picture cell (1), and the other
            // way round.
            if (want != have && !(isEmptyCode(want) && isEmptyCode(have)))
                return false;
        }
    }
    return true;
}

bool isSolved(const Module1& m)
{
    return isSolved(m.Solution, m.Board);
}

int puzzleNumber(const std::string& PuzzleId)
{
    // The first four characters are skipped as the prefix. For "tolv 12 " the rest is " 12 ",
    // giving 12; "random" leaves "om", whose 'o' gives 0.
    if (PuzzleId.size() <= 4)
        return 0;
    const std::string text = PuzzleId.substr(4);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return 0;
    const size_t last = text.find_last_not_of(' ');
    int n = 0;
    for (size_t i = first; i <= last; ++i) {
        // Checking n before multiplying caps it at 999999, so a seventh digit or an inner blank
        // returns 0.
        if (text[i] < '0' || text[i] > '9' || n > 99999)
            return 0;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

bool isRandomPuzzle(const Module1& m)
{
    return m.PuzzleId == RandomPuzzleId;
}

long long clockSeconds(double startTime, long long loadTime, double now)
{
    const double base = startTime != 0 ? startTime : static_cast<double>(loadTime);
    // One day is added, so base 86390 and now 5 give floor(86405 - 86390) = 15 seconds.
    if (now < base)
        now += 86400; // the puzzle was started before midnight
    const double seconds = std::floor(now - base);
    return seconds < static_cast<double>(LongestSolveSeconds) ? static_cast<long long>(seconds)
                                                              : LongestSolveSeconds;
}

std::string timeText(long long seconds)
{
    if (seconds < 0)
        seconds = 0;
    const long long minutes = seconds / 60;
    const long long rest = seconds - 60 * minutes;
    // A rest below 10 gets a leading zero: 7 seconds shows as 0:07.
    return std::to_string(minutes) + (rest > 9 ? ":" : ":0") + std::to_string(rest);
}

} // namespace vemora
