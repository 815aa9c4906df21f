#include "tools/Progress.h"

#include <ostream>
#include <utility>

namespace vemora::tools {

std::string progressLine(const std::string& command, std::chrono::steady_clock::duration elapsed,
                         const solver::Stats& stats)
{
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    return "vemora-puzzles: " + command + ": " + std::to_string(seconds) +
           " s so far, decisions: " + std::to_string(stats.decisions) +
           ", conflicts: " + std::to_string(stats.conflicts) + "\n";
}

Progress::Progress(std::ostream& err, std::string command, Clock::time_point start, Clock::duration quiet,
                   Clock::duration period)
    : err_(err), command_(std::move(command)), start_(start), due_(start + quiet), period_(period)
{
}

void Progress::update(const solver::Stats& stats, Clock::time_point now)
{
    if (now < due_)
        return;
    err_ << progressLine(command_, now - start_, stats) << std::flush;
    // The next line falls on the next whole period from the start, so the seconds shown run on
    // evenly however late the solver asked.
    due_ += ((now - due_) / period_ + 1) * period_;
}

std::function<void(const solver::Stats&)> Progress::hook()
{
    return [this](const solver::Stats& stats) { update(stats, Clock::now()); };
}

} // namespace vemora::tools
