// The time a command of the puzzle tool may take: counted from a start, asked in every phase of
// the work (reading, line logic, building the search formula, the search). A limit of 0 is none.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace vemora::tools {

class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    explicit Deadline(std::chrono::microseconds limit)
        : limit_(limit), end_(limit.count() > 0 ? Clock::now() + limit : Clock::time_point::max())
    {
    }

    bool passed() const { return Clock::now() >= end_; }
    // The question the readers and the solver ask.
    std::function<bool()> stop() const
    {
        return [end = end_] { return Clock::now() >= end; };
    }
    // The limit as a person reads it: "limit 10 s", "limit 0.25 s", "no time limit".
    std::string limitText() const { return limit_.count() > 0 ? "limit " + text() : "no time limit"; }
    // The limit alone: "10 s", "0.25 s".
    std::string text() const
    {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.6f", static_cast<double>(limit_.count()) / 1e6);
        std::string s = digits;
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
        return s + " s";
    }

private:
    std::chrono::microseconds limit_;
    Clock::time_point end_;
};

} // namespace vemora::tools
