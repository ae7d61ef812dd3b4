#include "engine/status.h"

#include "json/write.h"

namespace quillon::engine {

MacroStatus get_status_core(AppState& state) {
  MacroStatus s;
  s.running = state.flags->running.load();
  s.paused = state.flags->paused.load();
  s.recording = state.flags->recording.load();
  state.current_macro_id.with([&](const std::optional<std::string>& id) {
    s.current_macro_id = id;
    s.current_step = state.flags->current_step.load();
  });
  return s;
}

std::string status_to_json(const MacroStatus& s) {
  std::string out = "{\"running\":";
  out += s.running ? "true" : "false";
  out += ",\"paused\":";
  out += s.paused ? "true" : "false";
  out += ",\"recording\":";
  out += s.recording ? "true" : "false";
  out += ",\"current_macro_id\":";
  if (s.current_macro_id) {
    json::append_string(out, *s.current_macro_id);
  } else {
    out += "null";
  }
  out += ",\"current_step\":";
  out += s.current_step ? std::to_string(*s.current_step) : "null";
  out += '}';
  return out;
}

}  // namespace quillon::engine
