/*
 * Drives the router without a window: a test sends a command with arguments, a window label and a
 * page origin, then compares the recorded answer. Names with the plugin: prefix stay within the
 * shell, where arguments, grants, window and origin are checked; other names go to the program's
 * handler first. The handler and the event sink record what reaches them, so a test can also show
 * that a call did not get through.
 */
#include "shell/ipc_router.h"

#include <gtest/gtest.h>

#include <mutex>

#include "router_fixture.h"

namespace quillon::shell {
namespace {

using json::Object;
using json::Value;
using test::Answer;

class Router : public ::testing::Test {
 protected:
  Router() : context_(test::small_context()) {
    // Each name is recorded before it is judged, so handled_ also lists unknown ones. Returning
    // false without a reply leaves the answer to the router, which then rejects the call.
    builder_.invoke_handler([this](const AppHandle&, Invoke& call) {
      handled_.push_back(call.cmd);
      if (call.cmd != "get_status") return false;
      call.reply.resolve("{\"running\":false}");
      return true;
    });
    builder_.app().set_event_sink([this](std::string_view event, std::string payload) {
      emitted_.emplace_back(std::string(event), std::move(payload));
    });
    router_ = std::make_unique<IpcRouter>(context_, builder_, nullptr);
  }

  Answer call(std::string cmd, Value args = Object{}, std::string_view label = "main",
              ExecutionContext from = ExecutionContext::Local) {
    Answer a;
    // The answer is read as soon as route returns, so these tests rely on replies given during the
    // call.
    router_->route(test::make_call(std::move(cmd), std::move(args), a), Caller{label, from});
    return a;
  }
  // The arguments as the text the page sends.
  Answer call_text(std::string cmd, std::string args) {
    Answer a;
    auto invoke = test::make_call(std::move(cmd), Object{}, a);
    // Swaps in raw text, so that broken JSON can be sent, which a Value can't express.
    invoke.args = CallArgs(std::move(args));
    router_->route(std::move(invoke), Caller{"main", ExecutionContext::Local});
    return a;
  }

  // Members are destroyed in reverse order, so router_ goes before the context and builder it was
  // made from.
  Context context_;
  Builder builder_;
  std::unique_ptr<IpcRouter> router_;
  std::vector<std::string> handled_;
  std::vector<std::pair<std::string, std::string>> emitted_;
};

TEST_F(Router, ProgramCommandsGoToTheHandlerUnchecked) {
  // No grant names get_status, and a window label or page origin doesn't matter.
  auto a = call("get_status", Object{}, "other", ExecutionContext::Remote);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.text, "{\"running\":false}");
  EXPECT_EQ(handled_, std::vector<std::string>{"get_status"});
}

TEST_F(Router, AnUnknownNameIsRejectedByTheShell) {
  auto a = call("no_such_command");
  EXPECT_TRUE(a.answered);
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "command no_such_command not found");
}

// With good arguments these names would fail in different ways: unknown to the program, unknown to
// the shell, and not granted. With bad ones they all give the arguments error, even
// no_such_command, which the handler has already declined by then.
TEST_F(Router, ArgumentsThatAreNoObjectComeBeforeTheName) {
  for (const char* cmd : {"no_such_command", "plugin:nobar", "plugin:window|set_title"}) {
    // The text stops after its 5 characters, where a value should start, hence column 5 in the
    // error.
    auto broken = call_text(cmd, "{\"a\":");
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.text, "invalid args for command " + std::string(cmd) +
                               ": EOF while parsing a value at line 1 column 5");
    auto array = call_text(cmd, "[1]");
    EXPECT_EQ(array.text, "invalid args for command " + std::string(cmd) + ": expected an object");
  }
  // The program's own commands read their arguments themselves.
  EXPECT_EQ(handled_, (std::vector<std::string>{"no_such_command", "no_such_command"}));
}

// The three calls end differently, as refused, carried out and not found, but none falls back to
// the handler.
TEST_F(Router, ShellCommandsNeverReachTheProgramsHandler) {
  call("plugin:window|set_title", Object{{"value", "x"}});
  call("plugin:event|listen", Object{{"event", "a"}, {"handler", Value::uint(1)}});
  call("plugin:nobar");
  EXPECT_TRUE(handled_.empty());
}

TEST_F(Router, RefusalsCarryTheShellsText) {
  struct Case {
    const char* cmd;
    const char* label;
    ExecutionContext from;
    const char* error;
  };
  // Each case breaks one rule: no grant for the command, a window the grant doesn't list, a page
  // outside the program, and a name without the bar between facility and command.
  const Case cases[] = {
      {"plugin:window|set_title", "main", ExecutionContext::Local,
       "plugin:window|set_title not allowed. Command not found"},
      {"plugin:event|listen", "settings", ExecutionContext::Local,
       "plugin:event|listen not allowed on window \"settings\", allowed windows: main"},
      {"plugin:event|listen", "main", ExecutionContext::Remote,
       "plugin:event|listen not allowed from a page outside the program"},
      {"plugin:nobar", "main", ExecutionContext::Local, "command plugin:nobar not found"},
  };
  for (const auto& c : cases) {
    auto a = call(c.cmd, Object{{"event", "a"}, {"handler", Value::uint(1)}}, c.label, c.from);
    EXPECT_FALSE(a.ok) << c.cmd;
    EXPECT_EQ(a.text, c.error);
  }
}

TEST_F(Router, ListenGivesIdsAndEmitReachesTheApp) {
  auto first =
      call("plugin:event|listen", Object{{"event", "macro_step"}, {"handler", Value::uint(7)}});
  auto second =
      call("plugin:event|listen", Object{{"event", "macro_step"}, {"handler", Value::uint(8)}});
  ASSERT_TRUE(first.ok);
  EXPECT_EQ(first.text, "1");
  EXPECT_EQ(second.text, "2");
  const QueuedEvent step[] = {{"macro_step", "3"}};
  auto script = router_->listeners().delivery_script(step);
  EXPECT_NE(script.find("__quillonEvent(7,"), std::string::npos);
  EXPECT_NE(script.find("__quillonEvent(8,"), std::string::npos);

  auto emit = call("plugin:event|emit",
                   Object{{"event", "ping"}, {"payload", Object{{"b", Value::uint(1)}}}});
  EXPECT_TRUE(emit.ok);
  ASSERT_EQ(emitted_.size(), 1u);
  EXPECT_EQ(emitted_[0].first, "ping");
  EXPECT_EQ(emitted_[0].second, "{\"b\":1}");

  // Listener ids and handler numbers are separate: eventId 1 belongs to handler 7, so only handler
  // 8 is left in the script.
  auto off =
      call("plugin:event|unlisten", Object{{"event", "macro_step"}, {"eventId", Value::uint(1)}});
  EXPECT_TRUE(off.ok);
  EXPECT_EQ(off.text, "null");
  script = router_->listeners().delivery_script(step);
  EXPECT_EQ(script.find("__quillonEvent(7,"), std::string::npos);
  EXPECT_NE(script.find("__quillonEvent(8,"), std::string::npos);
}

TEST_F(Router, EventArgumentsAreChecked) {
  struct Case {
    Value args;
    const char* error;
  };
  // Each case has one thing wrong. A handler must be a non-negative integer, so -1 and the string
  // "1" get the same error as a missing one.
  const Case cases[] = {
      {Object{{"handler", Value::uint(1)}}, "missing or invalid event name"},
      {Object{{"event", "bad name"}, {"handler", Value::uint(1)}},
       "invalid event name \"bad name\": only letters, digits, \"-\", \"/\", \":\" and \"_\" may "
       "be "
       "used"},
      {Object{{"event", "ok"}}, "missing or invalid handler"},
      {Object{{"event", "ok"}, {"handler", Value::neg_int(-1)}}, "missing or invalid handler"},
      {Object{{"event", "ok"}, {"handler", "1"}}, "missing or invalid handler"},
  };
  for (const auto& c : cases) {
    auto a = call("plugin:event|listen", c.args);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text, c.error);
  }
}

TEST_F(Router, AppQueriesAnswerFromTheContext) {
  // Answers are JSON texts, so a string arrives with its quotes.
  EXPECT_EQ(call("plugin:app|name").text, "\"Quillon\"");
  EXPECT_EQ(call("plugin:app|version").text, "\"0.1.0\"");
  EXPECT_EQ(call("plugin:app|identifier").text, "\"com.example.quillon\"");
  EXPECT_EQ(call("plugin:app|shell_version").text, "\"0.1.0\"");
}

TEST_F(Router, GrantedCommandsWithoutMeaningHereSaySo) {
  // This command passes the grant check, but nothing carries it out, so the error differs from a
  // refusal.
  auto a = call("plugin:tray|new");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "plugin:tray|new is not supported on this system");
}

TEST_F(Router, NativeQueriesAnswerWhatTheCoreDoesNot) {
  // The native function gets the name already split at the bar. A value it returns becomes the
  // answer; nullopt means it doesn't know the command, and the router then answers as it would
  // without the function.
  router_ = std::make_unique<IpcRouter>(context_, builder_,
                                        [](std::string_view facility, std::string_view command,
                                           const Value&) -> std::optional<Result<std::string>> {
                                          if (facility == "window" && command == "title")
                                            return std::string("\"Quillon\"");
                                          return std::nullopt;
                                        });
  EXPECT_EQ(call("plugin:window|title").text, "\"Quillon\"");
  EXPECT_EQ(call("plugin:tray|new").text, "plugin:tray|new is not supported on this system");
}

TEST_F(Router, PluginsAnswerTheirGrantedCommands) {
  std::vector<std::string> seen;
  // The plug-in is found by the part before the bar, opener, and sees only the rest, open_url. It
  // replies itself and returns true to say that the call is dealt with.
  builder_.plugin(Plugin{"opener", [&seen](PluginCall& pc) {
                           seen.emplace_back(pc.command);
                           pc.call.reply.resolve("null");
                           return true;
                         }});
  router_ = std::make_unique<IpcRouter>(context_, builder_, nullptr);
  EXPECT_TRUE(call("plugin:opener|open_url", Object{{"url", "https://x"}}).ok);
  // Not granted: the plug-in never sees it.
  EXPECT_FALSE(call("plugin:opener|open_path", Object{{"path", "/"}}).ok);
  EXPECT_EQ(seen, std::vector<std::string>{"open_url"});
}

}  // namespace
}  // namespace quillon::shell
