/*
 * Reads CLOCK_MONOTONIC as one nanosecond count that all processes share.
 */
#include "processclock.h"

#include <ctime>

namespace ProcessClock {

qint64 nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

} // namespace ProcessClock
