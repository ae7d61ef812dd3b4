#include "engine/stop_signal.h"

#include <gtest/gtest.h>

#include <optional>

namespace quillon::engine {
namespace {

TEST(StopSignal, PendingUntilFired) {
  auto [sender, receiver] = make_stop_signal();
  EXPECT_EQ(receiver.state(), StopState::Pending);
  EXPECT_TRUE(sender.fire());
  EXPECT_EQ(receiver.state(), StopState::Fired);
  EXPECT_TRUE(receiver.fired());
}

TEST(StopSignal, ADroppedSenderIsNoStop) {
  auto [sender, receiver] = make_stop_signal();
  { StopSender gone = std::move(sender); }
  EXPECT_EQ(receiver.state(), StopState::Dropped);
  EXPECT_FALSE(receiver.fired());
}

// start_macro puts a new sender in the slot over an old one: the old run must not
// take that for a stop.
TEST(StopSignal, ReplacingASenderDropsTheOldOneUnfired) {
  auto [first, first_receiver] = make_stop_signal();
  auto [second, second_receiver] = make_stop_signal();
  std::optional<StopSender> slot = std::move(first);
  slot = std::move(second);
  EXPECT_EQ(first_receiver.state(), StopState::Dropped);
  EXPECT_EQ(second_receiver.state(), StopState::Pending);
  EXPECT_TRUE(slot->fire());
  EXPECT_EQ(second_receiver.state(), StopState::Fired);
}

TEST(StopSignal, FiringAfterTheReceiverWentIsHarmless) {
  auto [sender, receiver] = make_stop_signal();
  { StopReceiver gone = std::move(receiver); }
  EXPECT_FALSE(sender.fire());
  // A sender fires once; after that it is spent.
  EXPECT_FALSE(sender.fire());
}

TEST(StopSignal, AFiredSignalStaysFiredWhenTheSenderGoes) {
  auto signal = make_stop_signal();
  StopReceiver& receiver = signal.second;
  {
    StopSender sender = std::move(signal.first);
    EXPECT_TRUE(sender.fire());
  }
  EXPECT_EQ(receiver.state(), StopState::Fired);
}

}  // namespace
}  // namespace quillon::engine
