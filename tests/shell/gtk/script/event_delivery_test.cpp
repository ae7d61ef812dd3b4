// What the page sees when a batch of events is delivered as one script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "js_context.h"
#include "shell/event_listeners.h"

namespace quillon::shell::gtk {
namespace {

// A page whose bridge records each delivery as [handler, event, id, payload].
constexpr const char* kPage =
    "var seen = [];"
    "window = this;"
    "window.__quillonEvent = (h, e) => { seen.push([h, e.event, e.id, e.payload]); };";

TEST(EventDelivery, ABatchArrivesWholeAndInOrder) {
  EventListeners l;
  l.listen("macro_step", 1);
  l.listen("macro_stopped", 2);
  l.listen("macro_step", 3);
  std::vector<QueuedEvent> batch;
  for (int i = 0; i < 1000; ++i) batch.push_back({"macro_step", std::to_string(i)});
  batch.push_back({"hotkey_triggered", "\"ignored\""});
  batch.push_back({"macro_stopped", "null"});

  JsContext js;
  g_object_unref(js.eval(kPage));
  g_object_unref(js.eval(l.delivery_script(batch)));
  EXPECT_EQ(js.exception(), "");

  std::string expected = "[";
  for (int i = 0; i < 1000; ++i) {
    expected += "[1,\"macro_step\",1," + std::to_string(i) + "],";
    expected += "[3,\"macro_step\",3," + std::to_string(i) + "],";
  }
  expected += "[2,\"macro_stopped\",2,null]]";
  EXPECT_EQ(js.json("seen"), expected);
}

TEST(EventDelivery, AThrowingHandlerStopsNoLaterDelivery) {
  EventListeners l;
  l.listen("e", 1);
  l.listen("e", 2);
  const QueuedEvent batch[] = {{"e", "1"}, {"e", "2"}};
  JsContext js;
  // No timers in a bare context: keep the errors handed on to be thrown later.
  g_object_unref(
      js.eval(std::string(kPage) +
              "var later = [];"
              "var setTimeout = (f) => later.push(f);"
              "var inner = window.__quillonEvent;"
              "window.__quillonEvent = (h, e) => {"
              "  if (h === 1) throw new Error('handler ' + e.payload); inner(h, e); };"));
  g_object_unref(js.eval(l.delivery_script(batch)));
  EXPECT_EQ(js.exception(), "");
  EXPECT_EQ(js.json("seen"), "[[2,\"e\",2,1],[2,\"e\",2,2]]");
  EXPECT_EQ(js.json("later.map((f) => { try { f(); } catch (e) { return e.message; } })"),
            "[\"handler 1\",\"handler 2\"]");
}

TEST(EventDelivery, PayloadTextsThatAreAwkwardInAScript) {
  EventListeners l;
  l.listen("e", 1);
  // Line and paragraph separators, a closing tag and quotes: JSON text that must
  // still read as one value inside the script.
  const QueuedEvent batch[] = {
      {"e",
       "\"a\xe2\x80\xa8"
       "b\xe2\x80\xa9"
       "c\""},
      {"e", "\"</script><!--\""},
      {"e", R"({"k":"\"})\\"})"},
  };
  JsContext js;
  g_object_unref(js.eval(kPage));
  g_object_unref(js.eval(l.delivery_script(batch)));
  EXPECT_EQ(js.exception(), "");
  EXPECT_EQ(js.json("seen.length === 3 && seen[0][3] === 'a\\u2028b\\u2029c' && "
                    "seen[1][3] === '</script><!--' && seen[2][3].k === '\"})\\\\'"),
            "true");
}

TEST(EventDelivery, ABridgeNotYetDefinedIsNoError) {
  EventListeners l;
  l.listen("e", 1);
  const QueuedEvent batch[] = {{"e", "1"}};
  JsContext js;
  g_object_unref(js.eval("var window = this;"));
  g_object_unref(js.eval(l.delivery_script(batch)));
  EXPECT_EQ(js.exception(), "");
}

}  // namespace
}  // namespace quillon::shell::gtk
