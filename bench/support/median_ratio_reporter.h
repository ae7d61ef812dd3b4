#pragma once
// A console reporter that keeps each benchmark's median, so that a ratio of two
// benchmarks comes from the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace quillon::bench {

class MedianRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.aggregate_name == "median") {
        medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints "median: <a_label> A ms, <b_label> B ms, <b_label> / <a_label> = B/A" for
  // the benchmarks named a and b, when both ran.
  void print_ratio(const std::string& a, const char* a_label, const std::string& b,
                   const char* b_label) const {
    const auto first = medians_.find(a);
    const auto second = medians_.find(b);
    if (first == medians_.end() || second == medians_.end()) return;
    std::printf("median: %s %.2f ms, %s %.2f ms, %s / %s = %.2f\n", a_label, first->second, b_label,
                second->second, b_label, a_label, second->second / first->second);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace quillon::bench
