/*
 * Sorts its own copy of the samples and prints their count, median, 99th percentile and maximum on
 * one line.
 */
#include "figures.h"

#include <algorithm>
#include <cstdio>

namespace quillon::bench {

void print_figures(const std::string& what, std::vector<std::chrono::nanoseconds> samples) {
  if (samples.empty()) {
    std::printf("%-46s no samples\n", what.c_str());
    return;
  }
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) {
    // The rank rounds down: of 200 samples, 0.99 * 199 = 197.01 picks index 197.
    const auto i = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1));
    return static_cast<double>(samples[i].count()) / 1000.0;
  };
  std::printf("%-46s n=%zu  median %.2f us  p99 %.2f us  max %.2f us\n", what.c_str(),
              samples.size(), at(0.5), at(0.99), at(1.0));
}

}  // namespace quillon::bench
