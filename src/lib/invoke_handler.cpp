#include "lib/invoke_handler.h"

#include <array>
#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <string_view>

#include "engine/app_state.h"
#include "lib/args.h"
#include "lib/commands.h"

namespace quillon::lib {

namespace {

// Runs one body after its arguments were read; a failed read answers the call.
using Handler = Json (*)(const StatePtr&, const Args&);

Json h_get_profiles(const StatePtr& s, const Args&) {
  return get_profiles(s);
}
Json h_save_profile(const StatePtr& s, const Args& a) {
  auto p = a.profile("profile");
  if (!p) return std::move(p).take_error();
  return save_profile(s, std::move(p).value());
}
Json h_delete_profile(const StatePtr& s, const Args& a) {
  auto id = a.text("id");
  if (!id) return std::move(id).take_error();
  return delete_profile(s, *id);
}
Json h_new_profile(const StatePtr& s, const Args& a) {
  auto name = a.text("name");
  if (!name) return std::move(name).take_error();
  return new_profile(s, *name);
}
Json h_stop_macro(const StatePtr& s, const Args&) {
  return stop_macro(s);
}
Json h_get_status(const StatePtr& s, const Args&) {
  return get_status(s);
}
Json h_start_recording(const StatePtr& s, const Args&) {
  return start_recording(s);
}
Json h_stop_recording(const StatePtr& s, const Args&) {
  return stop_recording(s);
}
Json h_get_pixel_color(const StatePtr& s, const Args& a) {
  auto x = a.i32("x");
  if (!x) return std::move(x).take_error();
  auto y = a.i32("y");
  if (!y) return std::move(y).take_error();
  return get_pixel_color(s, *x, *y);
}
Json h_get_screen_size(const StatePtr& s, const Args&) {
  return get_screen_size(s);
}
Json h_list_windows(const StatePtr& s, const Args&) {
  return list_windows(s);
}
Json h_get_foreground_window(const StatePtr& s, const Args&) {
  return get_foreground_window(s);
}
Json h_get_presets(const StatePtr& s, const Args&) {
  return get_presets(s);
}
Json h_import_preset(const StatePtr& s, const Args& a) {
  auto index = a.u64("presetIndex");
  if (!index) return std::move(index).take_error();
  return import_preset(s, *index);
}
Json h_set_hotkey(const StatePtr& s, const Args& a) {
  auto id = a.text("profileId");
  if (!id) return std::move(id).take_error();
  auto hotkey = a.text_or_null("hotkey");
  if (!hotkey) return std::move(hotkey).take_error();
  return set_hotkey(s, *id, std::move(hotkey).value());
}

struct Entry {
  std::string_view name;
  Handler handler;  // nullptr for start_macro, which runs on the runtime
  // Reads the call's text itself instead of the parsed arguments.
  bool reads_text = false;
};

constexpr std::array<Entry, 16> kCommands{{
    {"get_profiles", h_get_profiles},
    {"save_profile", h_save_profile, true},
    {"delete_profile", h_delete_profile},
    {"new_profile", h_new_profile},
    {"start_macro", nullptr},
    {"stop_macro", h_stop_macro},
    {"get_status", h_get_status},
    {"start_recording", h_start_recording},
    {"stop_recording", h_stop_recording},
    {"get_pixel_color", h_get_pixel_color},
    {"get_screen_size", h_get_screen_size},
    {"list_windows", h_list_windows},
    {"get_foreground_window", h_get_foreground_window},
    {"get_presets", h_get_presets},
    {"import_preset", h_import_preset},
    {"set_hotkey", h_set_hotkey},
}};

void answer(const shell::Reply& reply, Json result) {
  if (result) {
    reply.resolve(std::move(result).value());
  } else {
    reply.reject(result.error());
  }
}

}  // namespace

bool invoke_handler(const shell::AppHandle& app, shell::Invoke& call) {
  const Entry* entry = nullptr;
  for (const auto& e : kCommands) {
    if (e.name == call.cmd) entry = &e;
  }
  if (entry == nullptr) return false;
  if (!entry->reads_text) {
    auto parsed = call.args.parse(call.cmd);
    if (!parsed) {
      call.reply.reject(parsed.error());
      return true;
    }
  }

  if (entry->handler == nullptr) {
    // The whole call moves into a detached task; its arguments are read there.
    asio::co_spawn(
        app.executor(),
        [app, call = std::move(call)]() -> asio::awaitable<void> {
          Args args(call.cmd, call.args);
          auto id = args.text("id");
          if (!id) {
            call.reply.reject(id.error());
            co_return;
          }
          answer(call.reply, co_await start_macro(app, std::move(id).value()));
        },
        asio::detached);
    return true;
  }

  auto state = app.state<engine::AppState>();
  Args args(call.cmd, call.args);
  answer(call.reply, entry->handler(state, args));
  return true;
}

}  // namespace quillon::lib
