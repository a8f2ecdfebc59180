#pragma once

#include <QtGlobal>
#include <algorithm>
#include <vector>

// The one clock of the benchmark, and the statistics taken of its readings.
namespace ProcessClock {

// CLOCK_MONOTONIC in nanoseconds: one time line for every process.
qint64 nowNs();

// The q-quantile (0.5: the median) of a non-empty sample, interpolated
// between the two nearest values.
template <typename T>
double quantile(std::vector<T> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return double(values[below]) + (at - double(below)) * (double(values[above]) - double(values[below]));
}

template <typename T>
double median(std::vector<T> values)
{
    return quantile(std::move(values), 0.5);
}

} // namespace ProcessClock
