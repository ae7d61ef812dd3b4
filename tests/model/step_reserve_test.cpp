// A call's steps array says how many values it holds, not how much room their steps
// take: a step is over a hundred bytes where "0," is two. The room reserved ahead is
// bounded, so that a call of small values can't ask for gigabytes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "json/document.h"
#include "model/json_read.h"

namespace quillon::model {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The address space this process holds now, in bytes.
rlim_t address_space_in_use() {
  std::ifstream statm("/proc/self/statm");
  unsigned long pages = 0;
  statm >> pages;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// In a child limited to 640 MiB more than it holds: six million zeros, whose steps
// would take 770 MB if room were reserved for all of them.
[[noreturn]] void read_many_zeros_under_a_limit() {
  std::string text = R"({"id":"p","name":"n","steps":[)";
  constexpr std::size_t kZeros = 6'000'000;
  text.reserve(text.size() + 2 * kZeros + 2);
  for (std::size_t i = 0; i < kZeros; ++i) text += i == 0 ? "0" : ",0";
  text += "]}";
  const rlimit limit{address_space_in_use() + (rlim_t{640} << 20), RLIM_INFINITY};
  setrlimit(RLIMIT_AS, &limit);
  auto doc = json::Document::parse(text);
  if (!doc) std::_Exit(2);
  auto p = profile_from_value(doc->root());
  const bool right = !p && p.error() == "invalid type: integer `0`, expected struct MacroStep";
  std::fputs(right ? "refused\n" : "read\n", stderr);
  std::_Exit(right ? 0 : 1);
}

TEST(StepReserve, ACallOfMillionsOfSmallValuesAsksForLittleRoom) {
  if (kSanitized) GTEST_SKIP() << "a sanitizer's shadow memory needs the address space";
  EXPECT_EXIT(read_many_zeros_under_a_limit(), ::testing::ExitedWithCode(0), "refused");
}

}  // namespace
}  // namespace quillon::model
