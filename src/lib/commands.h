#pragma once
// The bodies of the sixteen commands. Each returns its result in compact JSON
// ("null" for none) or its error text; the dispatcher has read the arguments.

#include <asio/awaitable.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "engine/app_state.h"
#include "model/types.h"
#include "shell/app_handle.h"

namespace quillon::lib {

using StatePtr = std::shared_ptr<engine::AppState>;
using Json = Result<std::string>;

// Profiles.
Json get_profiles(const StatePtr& state);
Json save_profile(const StatePtr& state, model::MacroProfile profile);
Json delete_profile(const StatePtr& state, const std::string& id);
Json new_profile(const StatePtr& state, const std::string& name);
Json get_presets(const StatePtr& state);
Json import_preset(const StatePtr& state, std::uint64_t preset_index);

// Playback, recording and status. start_macro runs on the async runtime.
asio::awaitable<Json> start_macro(shell::AppHandle app, std::string id);
Json stop_macro(const StatePtr& state);
Json get_status(const StatePtr& state);
Json start_recording(const StatePtr& state);
Json stop_recording(const StatePtr& state);

// Hotkeys.
Json set_hotkey(const StatePtr& state, const std::string& profile_id,
                std::optional<std::string> hotkey);

// The desktop.
Json get_pixel_color(const StatePtr& state, std::int32_t x, std::int32_t y);
Json get_screen_size(const StatePtr& state);
Json list_windows(const StatePtr& state);
Json get_foreground_window(const StatePtr& state);

}  // namespace quillon::lib
