/*
 * Checks the listener table, the script it makes for a batch of queued events, and the character
 * rule for event names. Ids count up from 1 across all names, and the script holds one guarded
 * call for each pair of event and listener.
 */
#include "shell/event_listeners.h"

#include <gtest/gtest.h>

namespace quillon::shell {
namespace {

TEST(EventListeners, DeliversEventByEventToEveryListenerOfEach) {
  EventListeners l;
  auto a = l.listen("macro_step", 4);
  auto b = l.listen("macro_stopped", 5);
  auto c = l.listen("macro_step", 6);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(c, 3u);
  const QueuedEvent events[] = {
      {"macro_step", "2"}, {"window_not_found", "\"x\""}, {"macro_stopped", "null"}};
  // A missing bridge is skipped, and a handler's error is rethrown from a timer, so the calls
  // after it still run.
  auto call = [](const char* args) {
    return std::string("try{window.__quillonEvent&&window.__quillonEvent(") + args +
           ")}catch(e){setTimeout(()=>{throw e})}\n";
  };
  // Events set the order first, then registration: handlers 4 and 6 come before 5, although 5 was
  // registered second.
  EXPECT_EQ(l.delivery_script(events),
            call("4,{\"event\":\"macro_step\",\"id\":1,\"payload\":2}") +
                call("6,{\"event\":\"macro_step\",\"id\":3,\"payload\":2}") +
                call("5,{\"event\":\"macro_stopped\",\"id\":2,\"payload\":null}"));
  const QueuedEvent unheard[] = {{"window_not_found", "\"x\""}};
  EXPECT_EQ(l.delivery_script(unheard), "");
}

TEST(EventListeners, UnlistenNeedsTheEventAndTheId) {
  EventListeners l;
  auto id = l.listen("a", 1);
  EXPECT_FALSE(l.unlisten("b", id));
  EXPECT_FALSE(l.unlisten("a", id + 1));
  EXPECT_TRUE(l.unlisten("a", id));
  EXPECT_FALSE(l.unlisten("a", id));
  const QueuedEvent a[] = {{"a", "null"}};
  EXPECT_EQ(l.delivery_script(a), "");
}

TEST(EventListeners, IdsAreNotReusedAfterClear) {
  EventListeners l;
  l.listen("a", 1);
  l.clear();
  const QueuedEvent a[] = {{"a", "null"}};
  EXPECT_EQ(l.delivery_script(a), "");
  // The cleared listener had id 1, so a late unlisten with that id can't remove this one.
  EXPECT_EQ(l.listen("a", 1), 2u);
}

TEST(EventName, Rules) {
  for (const char* ok : {"macro_step", "a-b", "a/b", "ns:ev", "X9"})
    EXPECT_TRUE(valid_event_name(ok));
  for (const char* bad : {"", "a b", "a\"b", "a)b", "ü"}) EXPECT_FALSE(valid_event_name(bad));
}

}  // namespace
}  // namespace quillon::shell
