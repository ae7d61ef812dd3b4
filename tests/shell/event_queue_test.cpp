#include "shell/event_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillon::shell {
namespace {

TEST(EventQueue, TakesEverythingInOrderAndAsksForOneTakePerBurst) {
  EventQueue q;
  EXPECT_TRUE(q.push("a", "1"));
  EXPECT_FALSE(q.push("b", "2"));
  EXPECT_FALSE(q.push("a", "3"));
  auto batch = q.take();
  ASSERT_EQ(batch.size(), 3u);
  EXPECT_EQ(batch[0].name, "a");
  EXPECT_EQ(batch[0].payload_json, "1");
  EXPECT_EQ(batch[1].name, "b");
  EXPECT_EQ(batch[2].payload_json, "3");
  EXPECT_TRUE(q.take().empty());
  // Emptied, the next event asks for a take again.
  EXPECT_TRUE(q.push("c", "4"));
  EXPECT_EQ(q.take().size(), 1u);
}

// Producers emit as a playback does, while a consumer takes only when asked, as the
// main loop does: nothing is lost, each producer's events stay in order, and no take
// that was asked for finds the queue empty.
TEST(EventQueue, ConcurrentEmitsArriveWholeAndInOrder) {
  constexpr int kProducers = 4;
  constexpr int kEach = 5000;
  EventQueue q;
  std::mutex m;
  std::condition_variable cv;
  int asked = 0;
  std::atomic<bool> producing{true};

  std::vector<QueuedEvent> received;
  int empty_takes = 0;
  std::thread consumer([&] {
    std::unique_lock lock(m);
    while (true) {
      cv.wait(lock, [&] { return asked > 0 || !producing; });
      if (asked == 0) break;
      --asked;
      lock.unlock();
      auto batch = q.take();
      if (batch.empty()) ++empty_takes;
      for (auto& e : batch) received.push_back(std::move(e));
      lock.lock();
    }
  });

  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) {
        if (q.push("p" + std::to_string(p), std::to_string(i))) {
          std::lock_guard lock(m);
          ++asked;
          cv.notify_one();
        }
      }
    });
  }
  for (auto& t : producers) t.join();
  {
    std::lock_guard lock(m);
    producing = false;
    cv.notify_one();
  }
  consumer.join();

  EXPECT_EQ(empty_takes, 0);
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kProducers * kEach));
  std::map<std::string, int> next;
  for (const auto& e : received) {
    EXPECT_EQ(e.payload_json, std::to_string(next[e.name]++)) << e.name;
  }
  for (const auto& [name, n] : next) EXPECT_EQ(n, kEach) << name;
}

}  // namespace
}  // namespace quillon::shell
