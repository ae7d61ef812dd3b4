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

using namespace std::chrono_literals;
using Clock = EventQueue::Clock;

TEST(EventQueue, TakesEverythingInOrderAndAsksForOneTakePerBurst) {
  EventQueue q(16ms);
  const Clock::time_point t0{};
  // Nothing delivered yet: the first event may go at once.
  EXPECT_EQ(q.push("a", "1"), t0 + 16ms);
  EXPECT_EQ(q.push("b", "2"), std::nullopt);
  EXPECT_EQ(q.push("a", "3"), std::nullopt);
  auto batch = q.take(t0 + 100ms);
  ASSERT_EQ(batch.size(), 3u);
  EXPECT_EQ(batch[0].name, "a");
  EXPECT_EQ(batch[0].payload_json, "1");
  EXPECT_EQ(batch[1].name, "b");
  EXPECT_EQ(batch[2].payload_json, "3");
  // The next delivery waits a frame from the last one, even with nothing queued.
  EXPECT_TRUE(q.take(t0 + 104ms).empty());
  EXPECT_EQ(q.push("c", "4"), t0 + 120ms);
  EXPECT_EQ(q.push("c", "5"), std::nullopt);
  EXPECT_EQ(q.take(t0 + 120ms).size(), 2u);
}

// A main loop that runs each delivery when it was asked for, fed by a steady stream
// of events: every event arrives once, in order, and deliveries are a frame apart.
TEST(EventQueue, AStreamOfEventsIsDeliveredWholeAtMostOnceAFrame) {
  struct Case {
    Clock::duration gap;  // between two events
    int events;
  };
  for (const Case c : {Case{10us, 10000}, Case{1ms, 200}, Case{40ms, 5}}) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap.count() << " ns");
    EventQueue q(16ms);
    Clock::time_point now{};
    std::optional<Clock::time_point> due;
    std::vector<Clock::time_point> deliveries;
    std::vector<std::string> received;
    auto deliver = [&] {
      deliveries.push_back(*due);
      for (auto& e : q.take(*due)) received.push_back(std::move(e.payload_json));
      due.reset();
    };
    for (int i = 0; i < c.events; ++i, now += c.gap) {
      if (due && *due <= now) deliver();
      if (auto when = q.push("macro_step", std::to_string(i))) {
        ASSERT_FALSE(due) << "a second delivery asked for while one is pending";
        due = std::max(*when, now);
      }
    }
    if (due) deliver();

    ASSERT_EQ(received.size(), static_cast<std::size_t>(c.events));
    for (int i = 0; i < c.events; ++i)
      ASSERT_EQ(received[static_cast<std::size_t>(i)], std::to_string(i));
    for (std::size_t i = 1; i < deliveries.size(); ++i) {
      EXPECT_GE(deliveries[i] - deliveries[i - 1], 16ms);
    }
    const auto span = c.gap * (c.events - 1);
    EXPECT_LE(deliveries.size(), static_cast<std::size_t>(span / 16ms) + 2);
  }
}

// Producers emit as a playback does, while a consumer takes only when asked, as the
// main loop does: nothing is lost, each producer's events stay in order, and no take
// that was asked for finds the queue empty.
TEST(EventQueue, ConcurrentEmitsArriveWholeAndInOrder) {
  constexpr int kProducers = 4;
  constexpr int kEach = 5000;
  EventQueue q(0ms);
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
