// The ring between the RECORD reading thread and the listening thread.
#include "platform/x11/event_ring.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

namespace quillon {
namespace {

using platform::x11::EventRing;

// With room for four, 0 to 3 fill the ring and 99 is refused. Taking three leaves 3 as the oldest,
// and 4, 5 and 6 then fill the freed places. The second pop must give 3, 4, 5, 6, which also shows
// that neither refused 99 got in.
TEST(EventRing, AFullRingRefusesAndKeepsWhatItHoldsInOrderAcrossTheWrap) {
  EventRing<int> ring(4);
  std::array<int, 8> out{};
  EXPECT_TRUE(ring.empty());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(ring.push(i));
  EXPECT_FALSE(ring.push(99));
  // The span's length is the limit of a pop, so first(3) leaves one value behind in the ring.
  ASSERT_EQ(ring.pop(std::span(out).first(3)), 3U);
  EXPECT_EQ((std::array<int, 3>{out[0], out[1], out[2]}), (std::array<int, 3>{0, 1, 2}));
  for (int i = 4; i < 7; ++i) EXPECT_TRUE(ring.push(i));
  EXPECT_FALSE(ring.push(99));
  ASSERT_EQ(ring.pop(out), 4U);
  EXPECT_EQ((std::array<int, 4>{out[0], out[1], out[2], out[3]}), (std::array<int, 4>{3, 4, 5, 6}));
  EXPECT_TRUE(ring.empty());
  EXPECT_EQ(ring.pop(out), 0U);
}

TEST(EventRing, EveryValueCrossesBetweenTwoThreadsOnceAndInOrder) {
  constexpr int kCount = 200'000;
  EventRing<int> ring(64);  // small, so that the writer often finds it full
  std::thread writer([&] {
    for (int i = 0; i < kCount; ++i) {
      while (!ring.push(i)) std::this_thread::yield();
    }
  });
  std::vector<int> got;
  got.reserve(kCount);
  std::array<int, 16> out{};
  while (got.size() < static_cast<std::size_t>(kCount)) {
    const std::size_t n = ring.pop(out);
    // Only the first n places were filled by this pop; the rest of out still holds values from
    // earlier rounds.
    got.insert(got.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n));
    if (n == 0) std::this_thread::yield();
  }
  // The join comes before the ASSERT below, which may leave the test early: destroying a thread
  // that is still joinable ends the whole process.
  writer.join();
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(got[static_cast<std::size_t>(i)], i);
  EXPECT_TRUE(ring.empty());
}

}  // namespace
}  // namespace quillon
