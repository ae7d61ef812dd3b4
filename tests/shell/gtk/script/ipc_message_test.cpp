#include "shell/gtk/ipc_message.h"

#include <gtest/gtest.h>

#include "js_context.h"
#include "json/write.h"
#include "shell/invoke.h"

namespace quillon::shell::gtk {
namespace {

using namespace std::string_literals;

struct Read {
  bool ok;
  std::string cmd;   // or the error text
  std::string args;  // compact JSON of the parsed args, or the parse's error text
};

// Reads the message as the window does, then its args as a command would.
Read read(const std::string& message_script) {
  JsContext js;
  JSCValue* message = js.eval("(" + message_script + ")");
  auto r = read_ipc_message(message);
  g_object_unref(message);
  if (!r) return {false, r.error(), ""};
  const CallArgs args(r->second);
  auto parsed = args.parse(r->first);
  if (!parsed) return {false, parsed.error(), ""};
  return {true, r->first, json::to_compact(**parsed)};
}

TEST(IpcMessage, ReadsNameAndArgsInEveryFormThePageSends) {
  struct Case {
    const char* message;
    const char* cmd;
    const char* args;
  };
  const Case cases[] = {
      {R"({cmd: "get_status"})", "get_status", "{}"},
      {R"({cmd: "get_status", args: null})", "get_status", "{}"},
      {R"({cmd: "get_status", args: "{}"})", "get_status", "{}"},
      {R"({cmd: "new_profile", args: '{"name":"a","b":1}'})", "new_profile",
       R"({"b":1,"name":"a"})"},
      {R"({cmd: "new_profile", args: {name: "a"}})", "new_profile", R"({"name":"a"})"},
      // A whole surrogate pair, raw and escaped.
      {R"({cmd: "new_profile", args: '{"name":"\uD83D\uDE00"}'})", "new_profile",
       "{\"name\":\"\xf0\x9f\x98\x80\"}"},
      {R"({cmd: "new_profile", args: '{"name":"\\uD83D\\uDE00"}'})", "new_profile",
       "{\"name\":\"\xf0\x9f\x98\x80\"}"},
  };
  for (const auto& c : cases) {
    auto r = read(c.message);
    ASSERT_TRUE(r.ok) << c.message << ": " << r.cmd;
    EXPECT_EQ(r.cmd, c.cmd);
    EXPECT_EQ(r.args, c.args);
  }
}

TEST(IpcMessage, NulInsideTextsIsKept) {
  // The name keeps what follows its NUL, so it names no command.
  auto name = read(R"({cmd: "get_status\u0000x"})");
  ASSERT_TRUE(name.ok);
  EXPECT_EQ(name.cmd, "get_status\0x"s);

  // Inside a string value of the args text, as the page's JSON.stringify escapes
  // it, and also raw.
  for (const char* message : {R"({cmd: "set_hotkey", args: '{"hotkey":"Ctrl+\\u0000A"}'})",
                              R"({cmd: "set_hotkey", args: {hotkey: "Ctrl+\u0000A"}})"}) {
    auto r = read(message);
    ASSERT_TRUE(r.ok) << message << ": " << r.cmd;
    EXPECT_EQ(r.args, R"({"hotkey":"Ctrl+\u0000A"})") << message;
  }
}

TEST(IpcMessage, RefusesWhatIsNoCall) {
  struct Case {
    const char* message;
    std::string error;
  };
  const Case cases[] = {
      // Whatever follows the object after a NUL is part of the args text.
      {R"({cmd: "get_status", args: "{}\u0000garbage"})", "invalid args for command get_status: "},
      {R"({cmd: "get_status", args: '{"a":1}\u0000'})", "invalid args for command get_status: "},
      {R"({cmd: "a\u0000b", args: "[1]"})", "invalid args for command a\0b: expected an object"s},
      {R"({cmd: "get_status", args: "[]"})",
       "invalid args for command get_status: expected an object"},
      {R"({cmd: "get_status", args: 5})",
       "invalid args for command get_status: expected an object"},
      {R"({cmd: 5})", "invalid IPC message: cmd must be a string"},
      {R"({args: "{}"})", "invalid IPC message: cmd must be a string"},
      {R"("get_status")", "invalid IPC message: expected {cmd, args}"},
      // Half a surrogate pair, raw: WebKit's UTF-8 copy would end at it.
      {R"({cmd: "delete_profile" + "\uD800" + "xyz", args: '{"id":"x"}'})",
       "invalid IPC message: cmd holds half of a surrogate pair"},
      {R"({cmd: "\uDC00get_status"})", "invalid IPC message: cmd holds half of a surrogate pair"},
      {R"({cmd: "new_profile", args: '{"name":"ab"}' + "\uDC00" + ',"name":"evil"}'})",
       "invalid IPC message: args hold half of a surrogate pair"},
      {R"({cmd: "new_profile", args: '{"name":"a\uD83D"}'})",
       "invalid IPC message: args hold half of a surrogate pair"},
      // As an object, its JSON text escapes the half pair, and the parse refuses that.
      {R"({cmd: "new_profile", args: {name: "a\uD83D"}})",
       "invalid args for command new_profile: lone leading surrogate in hex escape"},
  };
  for (const auto& c : cases) {
    auto r = read(c.message);
    ASSERT_FALSE(r.ok) << c.message;
    EXPECT_EQ(r.cmd.substr(0, c.error.size()), c.error) << c.message;
  }
}

}  // namespace
}  // namespace quillon::shell::gtk
