// The machine's time of day and the elapsed-time rule shared by the clock and the puzzle files.
#include "data/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace vemora {

double SystemClock::secondsSinceMidnight() const
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    const double fraction = duration<double>(now.time_since_epoch()).count() -
                            std::floor(duration<double>(now.time_since_epoch()).count());
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

long long elapsedSeconds(double start, double now)
{
    if (now < start)
        now += SecondsPerDay; // started before midnight
    return static_cast<long long>(std::floor(now - start));
}

} // namespace vemora
