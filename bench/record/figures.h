#pragma once
// Median and 99th percentile of a set of durations, printed in microseconds.

#include <chrono>
#include <string>
#include <vector>

namespace quillon::bench {

void print_figures(const std::string& what, std::vector<std::chrono::nanoseconds> samples);

}  // namespace quillon::bench
