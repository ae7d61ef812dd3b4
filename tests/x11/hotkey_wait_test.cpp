// The hotkey queue's wait against a real X server: it sleeps until a grabbed key is
// pressed or it is woken, and an idle waiter is never scheduled.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "support/thread_wakeups.h"
#include "xtest_injector.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

TEST(HotkeyQueueOnX11, AWaiterSleepsUntilAPressOrAWakeAndIsNeverWokenIdle) {
  ASSERT_EQ(test::shared_x11_backend(), "");
  test::Injector injector;
  ASSERT_TRUE(injector.ok());

  std::atomic<long> tid{0};
  std::atomic<int> presses{0};
  std::atomic<int> returns{0};
  std::atomic<bool> stop{false};
  std::atomic<bool> registered{false};
  // Made on the waiter's thread, which owns it, but outlives that thread so that a
  // last wake() can't find it gone.
  std::unique_ptr<platform::HotkeyQueue> queue;
  std::atomic<platform::HotkeyQueue*> shared{nullptr};
  std::thread waiter([&] {
    queue = platform::backend().new_hotkey_queue();
    if (queue == nullptr) return;
    registered = queue->register_hotkey(1, 0x0006, 0x77);  // Ctrl+Shift+F8
    tid = static_cast<long>(syscall(SYS_gettid));
    shared = queue.get();
    while (!stop) {
      while (queue->take_message()) ++presses;
      queue->wait();
      ++returns;
    }
  });
  if (!test::eventually([&] { return shared.load() != nullptr; })) {
    waiter.join();
    FAIL() << "no hotkey queue";
  }
  EXPECT_TRUE(registered);

  std::this_thread::sleep_for(100ms);
  const long idle_start = test::voluntary_switches(tid);
  const int returns_start = returns;
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(returns, returns_start);
  EXPECT_LE(test::voluntary_switches(tid) - idle_start, 1) << "the waiter was woken while idle";

  injector.key("Control_L", true);
  injector.key("Shift_L", true);
  injector.tap("F8");
  injector.key("Shift_L", false);
  injector.key("Control_L", false);
  EXPECT_TRUE(test::eventually([&] { return presses == 1; }));

  const int before_wake = returns;
  shared.load()->wake();
  EXPECT_TRUE(test::eventually([&] { return returns > before_wake; }));

  stop = true;
  shared.load()->wake();
  waiter.join();
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace quillon
