#pragma once

#include "clock/Clock.h"

// A time limit on the seconds-since-midnight clock for the instrument exchanges. The clock wraps
// to 0 at midnight; a limit that runs past midnight is reached only after midnight, so an
// exchange started at 23:59:59.9 waits its full time.
class SerialDeadline
{
public:
    explicit SerialDeadline(double seconds)
        : m_start(platform::clock().secondsSinceMidnight())
        , m_limit(seconds)
    {
    }
    // Seconds still to go; 0 or less once the limit has passed.
    double left() const
    {
        double elapsed = platform::clock().secondsSinceMidnight() - m_start;
        if (elapsed < 0)
            elapsed += 86400.0;
        const double left = m_limit - elapsed;
        // The clock reads to the microsecond: less than that left is no time to wait for.
        return left < 1e-6 ? 0.0 : left;
    }
    bool passed() const { return left() <= 0; }

private:
    double m_start;
    double m_limit;
};
