// What the puzzle tool says on standard error while a long solve works, so a person waiting sees
// that it has not hung.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

#include "solver/Solver.h"

namespace vemora::tools {

// One line of progress: "vemora-puzzles: solve: 3 s so far, decisions: 1200, conflicts: 340".
std::string progressLine(const std::string& command, std::chrono::steady_clock::duration elapsed,
                         const solver::Stats& stats);

// Writes a progress line once a period, after a quiet start in which a quick solve says nothing.
class Progress {
public:
    using Clock = std::chrono::steady_clock;

    Progress(std::ostream& err, std::string command, Clock::time_point start,
             Clock::duration quiet = std::chrono::seconds(2),
             Clock::duration period = std::chrono::seconds(1));

    // Given the effort at `now`; writes a line when one is due. After a long step the next line
    // is due at the next period, never a burst of lines that make up for the missed ones.
    void update(const solver::Stats& stats, Clock::time_point now);
    // The hook for solver::Limits::progress, reading the clock itself.
    std::function<void(const solver::Stats&)> hook();

private:
    std::ostream& err_;
    std::string command_;
    Clock::time_point start_, due_;
    Clock::duration period_;
};

} // namespace vemora::tools
