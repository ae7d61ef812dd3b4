#pragma once
// The hotkey thread: it owns every global hotkey registration, carries out the
// commands of set_hotkey and reports each press as hotkey_triggered.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/emitter.h"
#include "engine/hotkey_command.h"
#include "platform/hotkeys.h"

namespace quillon::engine {

// One stored hotkey that the setup step hands to the thread.
struct HotkeyBinding {
  std::string profile_id;
  std::string hotkey;  // the text as stored, not yet parsed
  std::uint32_t hotkey_id = 0;
  bool operator==(const HotkeyBinding&) const = default;
};

// Starts the detached hotkey thread and returns its channel's sending end.
HotkeySender spawn_hotkey_thread(std::vector<HotkeyBinding> bindings,
                                 std::shared_ptr<Emitter> emitter);

// The thread's body; never returns.
[[noreturn]] void hotkey_thread(const std::vector<HotkeyBinding>& bindings, HotkeyReceiver receiver,
                                std::shared_ptr<Emitter> emitter);

// The thread's work between waits, on a queue made on the calling thread.
class HotkeyLoop {
 public:
  HotkeyLoop(std::unique_ptr<platform::HotkeyQueue> queue, HotkeyReceiver receiver,
             std::shared_ptr<Emitter> emitter);
  ~HotkeyLoop();
  HotkeyLoop(const HotkeyLoop&) = delete;
  HotkeyLoop& operator=(const HotkeyLoop&) = delete;
  // Registers the valid bindings, in list order; invalid texts are dropped silently.
  void register_bindings(const std::vector<HotkeyBinding>& bindings);
  // Carries out every queued command, then reports every waiting press.
  void run_once();
  // Blocks until a command is sent or a press may be waiting; no timer wakes it.
  void wait();

 private:
  void apply(const HotkeyCommand& command);
  std::unique_ptr<platform::HotkeyQueue> queue_;
  HotkeyReceiver receiver_;
  std::shared_ptr<Emitter> emitter_;
  // Hotkey id to profile id; this thread's alone.
  std::unordered_map<std::uint32_t, std::string> profiles_;
};

}  // namespace quillon::engine
