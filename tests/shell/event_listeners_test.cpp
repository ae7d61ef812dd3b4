#include "shell/event_listeners.h"

#include <gtest/gtest.h>

namespace quillon::shell {
namespace {

TEST(EventListeners, DeliversToEveryListenerOfTheEventOnly) {
  EventListeners l;
  auto a = l.listen("macro_step", 4);
  auto b = l.listen("macro_stopped", 5);
  auto c = l.listen("macro_step", 6);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(c, 3u);
  auto scripts = l.delivery_scripts("macro_step", "2");
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_EQ(scripts[0],
            "window.__quillonEvent&&window.__quillonEvent(4,{\"event\":\"macro_step\",\"id\":1,"
            "\"payload\":2})");
  EXPECT_EQ(scripts[1],
            "window.__quillonEvent&&window.__quillonEvent(6,{\"event\":\"macro_step\",\"id\":3,"
            "\"payload\":2})");
  EXPECT_TRUE(l.delivery_scripts("window_not_found", "\"x\"").empty());
}

TEST(EventListeners, UnlistenNeedsTheEventAndTheId) {
  EventListeners l;
  auto id = l.listen("a", 1);
  EXPECT_FALSE(l.unlisten("b", id));
  EXPECT_FALSE(l.unlisten("a", id + 1));
  EXPECT_TRUE(l.unlisten("a", id));
  EXPECT_FALSE(l.unlisten("a", id));
  EXPECT_TRUE(l.delivery_scripts("a", "null").empty());
}

TEST(EventListeners, IdsAreNotReusedAfterClear) {
  EventListeners l;
  l.listen("a", 1);
  l.clear();
  EXPECT_TRUE(l.delivery_scripts("a", "null").empty());
  EXPECT_EQ(l.listen("a", 1), 2u);
}

TEST(EventName, Rules) {
  for (const char* ok : {"macro_step", "a-b", "a/b", "ns:ev", "X9"})
    EXPECT_TRUE(valid_event_name(ok));
  for (const char* bad : {"", "a b", "a\"b", "a)b", "ü"}) EXPECT_FALSE(valid_event_name(bad));
}

}  // namespace
}  // namespace quillon::shell
