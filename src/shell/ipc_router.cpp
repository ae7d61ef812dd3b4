#include "shell/ipc_router.h"

#include "json/write.h"
#include "shell/core_commands.h"

namespace quillon::shell {

namespace {

constexpr std::string_view kPluginPrefix = "plugin:";

}  // namespace

void IpcRouter::route(Invoke call, const Caller& caller) {
  std::string_view cmd = call.cmd;
  if (cmd.substr(0, kPluginPrefix.size()) == kPluginPrefix) {
    auto parsed = call.args.parse(cmd);
    if (!parsed) {
      call.reply.reject(parsed.error());
      return;
    }
    auto bar = cmd.find('|');
    if (bar == cmd.npos) {
      call.reply.reject("command " + call.cmd + " not found");
      return;
    }
    auto granted = context_.authority.check(cmd, caller);
    if (!granted) {
      call.reply.reject(granted.error());
      return;
    }
    auto facility = cmd.substr(kPluginPrefix.size(), bar - kPluginPrefix.size());
    route_shell_command(call, facility, cmd.substr(bar + 1));
    return;
  }
  if (!builder_.handler() || !builder_.handler()(builder_.app(), call)) {
    // Arguments that are no object are the first fault, whatever the name.
    auto parsed = call.args.parse(cmd);
    call.reply.reject(parsed ? "command " + call.cmd + " not found" : parsed.error());
  }
}

void IpcRouter::route_shell_command(Invoke& call, std::string_view facility,
                                    std::string_view command) {
  if (facility == "event" && event_command(command, call)) return;
  for (const auto& plugin : builder_.plugins()) {
    if (plugin.name != facility) continue;
    PluginCall pc{command, call, builder_.app(), context_};
    if (plugin.handle(pc)) return;
  }
  auto answer = core_command(context_, facility, command, call.args.value());
  if (!answer && native_) answer = native_(facility, command, call.args.value());
  if (!answer) {
    call.reply.reject(call.cmd + " is not supported on this system");
  } else if (*answer) {
    call.reply.resolve(std::move(*answer).value());
  } else {
    call.reply.reject(answer->error());
  }
}

bool IpcRouter::event_command(std::string_view command, Invoke& call) {
  auto event_arg = [&]() -> Result<std::string> {
    const json::Value* e = call.args.find("event");
    if (e == nullptr || !e->is_string()) return fail("missing or invalid event name");
    if (!valid_event_name(e->as_string())) {
      return fail("invalid event name " + json::string_text(e->as_string()) +
                  ": only letters, digits, \"-\", \"/\", \":\" and \"_\" may be used");
    }
    return e->as_string();
  };
  auto number_arg = [&](std::string_view key) -> Result<std::uint64_t> {
    const json::Value* v = call.args.find(key);
    if (v == nullptr || v->kind() != json::Kind::UInt) {
      return fail("missing or invalid " + std::string(key));
    }
    return v->as_uint();
  };

  if (command == "listen") {
    auto event = event_arg();
    if (!event) return call.reply.reject(event.error()), true;
    auto handler = number_arg("handler");
    if (!handler) return call.reply.reject(handler.error()), true;
    call.reply.resolve(std::to_string(listeners_.listen(std::move(event).value(), *handler)));
    return true;
  }
  if (command == "unlisten") {
    auto event = event_arg();
    if (!event) return call.reply.reject(event.error()), true;
    auto id = number_arg("eventId");
    if (!id) return call.reply.reject(id.error()), true;
    // Ending a subscription that already ended is no fault of the page's.
    listeners_.unlisten(*event, *id);
    call.reply.resolve("null");
    return true;
  }
  if (command == "emit" || command == "emit_to") {
    auto event = event_arg();
    if (!event) return call.reply.reject(event.error()), true;
    const json::Value* payload = call.args.find("payload");
    builder_.app().emit(*event, payload ? json::to_compact(*payload) : "null");
    call.reply.resolve("null");
    return true;
  }
  return false;
}

}  // namespace quillon::shell
