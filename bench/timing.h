/*
 * Times work on a clock that never steps back, and takes medians so that one disturbed run does
 * not distort a result.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace kestrune {

// Needs at least one value. An even number of them gives the upper middle: {1, 2, 3, 4} yields 3.
inline double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

template <typename Work>
double Milliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

template <typename Work>
double MedianMilliseconds(int runs, Work&& work) {
    std::vector<double> times(runs);
    std::ranges::generate(times, [&] { return Milliseconds(work); });
    return Median(times);
}

}  // namespace kestrune
