#pragma once
// Where a call from the page goes. Shell commands ("plugin:<facility>|<command>")
// pass the authority first and are then answered by the event facility, a plug-in or
// the native queries; every other name goes to the program's command handler
// unchecked. Lives on the main loop.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "shell/builder.h"
#include "shell/context.h"
#include "shell/event_listeners.h"

namespace quillon::shell {

class IpcRouter {
 public:
  // Answers a granted core command that needs the window system; nullopt when it
  // has no meaning here.
  using NativeQuery = std::function<std::optional<Result<std::string>>(
      std::string_view facility, std::string_view command, const json::Value& args)>;

  IpcRouter(const Context& context, const Builder& builder, NativeQuery native)
      : context_(context), builder_(builder), native_(std::move(native)) {}

  void route(Invoke call, const Caller& caller);

  EventListeners& listeners() { return listeners_; }

 private:
  void route_shell_command(Invoke& call, std::string_view facility, std::string_view command);
  bool event_command(std::string_view command, Invoke& call);

  const Context& context_;
  const Builder& builder_;
  NativeQuery native_;
  EventListeners listeners_;
};

// The shell's own version, as the app facility reports it.
inline constexpr std::string_view kShellVersion = "0.1.0";

}  // namespace quillon::shell
