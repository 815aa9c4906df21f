// Time of day, injected so that midnight and saved clocks can be tested.
#pragma once

namespace vemora {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since midnight, with the fraction.
    virtual double secondsSinceMidnight() const = 0;
};

// The machine's local time of day.
class SystemClock final : public Clock {
public:
    double secondsSinceMidnight() const override;
};

// A clock that tests (and benchmarks) set by hand.
class FixedClock final : public Clock {
public:
    explicit FixedClock(double seconds = 0) : seconds_(seconds) {}
    void set(double seconds) { seconds_ = seconds; }
    void set(int h, int m, int s) { seconds_ = h * 3600.0 + m * 60.0 + s; }
    double secondsSinceMidnight() const override { return seconds_; }

private:
    double seconds_;
};

inline constexpr double SecondsPerDay = 86400;

// Whole seconds from `start` to `now`; a reading before the start means midnight has passed.
long long elapsedSeconds(double start, double now);

} // namespace vemora
