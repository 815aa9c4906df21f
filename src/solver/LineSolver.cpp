// The exact line solver: for every cell of one line, the codes that some arrangement of the clue
// gives it, by two reachability sweeps (from the left and from the right).
#include "solver/Solver.h"

#include <algorithm>

namespace vemora::solver {

namespace {

// State of a prefix [0, j) holding the first i runs. The two kinds are kept apart because the
// next run may follow a run at once only when its colour differs.
enum : uint8_t {
    EndsRun = 1,   // cell j-1 is the last cell of run i
    EndsEmpty = 2, // cell j-1 is empty, or the prefix is empty
};

constexpr int CodeCount = 10;

// Fills `table` ((k+1) x (n+1), row-major by run count) with the reachable prefix states.
// `streak` receives, per colour used by the clue, the number of consecutive cells ending at j
// that may take that colour, so a run's fit is one comparison.
void sweep(const LineClue& clue, std::span<const Mask> cells, std::vector<int>& streak,
           std::vector<uint8_t>& table)
{
    const int n = static_cast<int>(cells.size());
    const int k = static_cast<int>(clue.size());
    streak.assign(static_cast<size_t>(CodeCount) * n, 0);
    Mask done = 0;
    for (const ClueRun& run : clue) {
        if (done & bitOf(run.code))
            continue;
        done |= bitOf(run.code);
        int* s = streak.data() + static_cast<size_t>(run.code) * n;
        const Mask bit = bitOf(run.code);
        for (int j = 0; j < n; ++j)
            s[j] = (cells[j] & bit) ? (j > 0 ? s[j - 1] : 0) + 1 : 0;
    }

    const int w = n + 1;
    table.assign(static_cast<size_t>(k + 1) * w, 0);
    table[0] = EndsEmpty;
    for (int j = 0; j < n; ++j) {
        const bool mayBeEmpty = cells[j] & EmptyBit;
        for (int i = 0; i <= k; ++i) {
            const uint8_t state = table[static_cast<size_t>(i) * w + j];
            if (!state)
                continue;
            if (mayBeEmpty)
                table[static_cast<size_t>(i) * w + j + 1] |= EndsEmpty;
            if (i == k)
                continue;
            const ClueRun& run = clue[i];
            const bool mayStart = (state & EndsEmpty) || ((state & EndsRun) && clue[i - 1].code != run.code);
            const int end = j + run.length;
            if (mayStart && end <= n && streak[static_cast<size_t>(run.code) * n + end - 1] >= run.length)
                table[static_cast<size_t>(i + 1) * w + end] |= EndsRun;
        }
    }
}

} // namespace

bool LineSolver::solve(const LineClue& clue, std::span<Mask> cells)
{
    const int n = static_cast<int>(cells.size());
    const int k = static_cast<int>(clue.size());
    const int w = n + 1;

    sweep(clue, cells, lack_, fwd_);
    if (!fwd_[static_cast<size_t>(k) * w + n])
        return false;

    // The same sweep on the mirrored line gives, for every suffix, which runs can fill it.
    reversed_.assign(cells.rbegin(), cells.rend());
    reversedClue_.assign(clue.rbegin(), clue.rend());
    sweep(reversedClue_, reversed_, lack_, bwd_);

    // bwd(m, len): the last m runs fit into the last len cells.
    auto fwd = [&](int i, int j) { return fwd_[static_cast<size_t>(i) * w + j]; };
    auto bwd = [&](int m, int len) { return bwd_[static_cast<size_t>(m) * w + len]; };

    std::vector<Mask> result(n, 0);
    for (int j = 0; j < n; ++j) {
        if (!(cells[j] & EmptyBit))
            continue;
        for (int i = 0; i <= k; ++i) {
            if (fwd(i, j) && bwd(k - i, n - 1 - j)) {
                result[j] |= EmptyBit;
                break;
            }
        }
    }

    cover_.assign(n + 1, 0);
    for (int i = 0; i < k; ++i) {
        const ClueRun& run = clue[i];
        std::fill(cover_.begin(), cover_.end(), 0);
        bool any = false;
        for (int end = run.length; end <= n; ++end) {
            // Run i in [end - length, end): the prefix side already checked the cells and the
            // gap before it; the suffix must take the remaining runs and allow the colour change.
            if (!(fwd(i + 1, end) & EndsRun))
                continue;
            const uint8_t after = bwd(k - 1 - i, n - end);
            const bool fits = (after & EndsEmpty) || ((after & EndsRun) && clue[i + 1].code != run.code);
            if (!fits)
                continue;
            ++cover_[end - run.length];
            --cover_[end];
            any = true;
        }
        if (!any)
            return false;
        int depth = 0;
        const Mask bit = bitOf(run.code);
        for (int j = 0; j < n; ++j) {
            depth += cover_[j];
            if (depth > 0)
                result[j] |= bit;
        }
    }

    for (int j = 0; j < n; ++j) {
        if (!result[j])
            return false;
        cells[j] = result[j];
    }
    return true;
}

} // namespace vemora::solver
