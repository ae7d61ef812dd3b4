#pragma once
// Registered global hotkeys, owned by the one thread that made the queue; only
// wake() is for other threads.

#include <cstdint>
#include <optional>

namespace quillon::platform {

// Modifier flags with the Windows values.
inline constexpr std::uint32_t kModAlt = 0x0001;
inline constexpr std::uint32_t kModControl = 0x0002;
inline constexpr std::uint32_t kModShift = 0x0004;
inline constexpr std::uint32_t kModNoRepeat = 0x4000;

class HotkeyQueue {
 public:
  virtual ~HotkeyQueue() = default;
  virtual bool register_hotkey(std::uint32_t id, std::uint32_t modifiers, std::uint32_t vk) = 0;
  virtual bool unregister_hotkey(std::uint32_t id) = 0;
  // The id of the next hotkey press waiting, without blocking.
  virtual std::optional<std::uint32_t> take_message() = 0;
  // Blocks until a press may be waiting or wake() is called; returns at once when
  // wake() was called since the last return. May return with nothing to take.
  virtual void wait() = 0;
  // Ends the owner's current or next wait(); safe from any thread.
  virtual void wake() = 0;
};

}  // namespace quillon::platform
