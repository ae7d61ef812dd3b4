/*
 * Runs the global hotkeys on one detached thread, which alternates between run_once and wait.
 * Commands arrive over the channel and change both the registrations and the map from hotkey id to
 * profile id; presses are looked up in that map and emitted. Without a platform queue the commands
 * still update the map, but no press is reported.
 */
#include "engine/hotkey_thread.h"

#include <thread>
#include <type_traits>

#include "engine/hotkey_parse.h"
#include "json/write.h"
#include "platform/backend.h"

namespace quillon::engine {

HotkeySender spawn_hotkey_thread(std::vector<HotkeyBinding> bindings,
                                 std::shared_ptr<Emitter> emitter) {
  auto [sender, receiver] = make_hotkey_channel();
  std::thread(hotkey_thread, std::move(bindings), std::move(receiver), std::move(emitter)).detach();
  return sender;
}

void hotkey_thread(const std::vector<HotkeyBinding>& bindings, HotkeyReceiver receiver,
                   std::shared_ptr<Emitter> emitter) {
  // The queue is made here: its registrations belong to this thread.
  HotkeyLoop loop(platform::backend().new_hotkey_queue(), std::move(receiver), std::move(emitter));
  loop.register_bindings(bindings);
  for (;;) {
    // Comes before the first wait, because a command sent before the constructor set the wake
    // callback hasn't woken the queue and would otherwise sit there until something else did.
    loop.run_once();
    loop.wait();
  }
}

HotkeyLoop::HotkeyLoop(std::unique_ptr<platform::HotkeyQueue> queue, HotkeyReceiver receiver,
                       std::shared_ptr<Emitter> emitter)
    : queue_(std::move(queue)), receiver_(std::move(receiver)), emitter_(std::move(emitter)) {
  // wait() blocks on the platform queue, not on the channel, so a send has to wake that queue. The
  // callback holds a raw pointer, valid only while this loop lives.
  if (queue_) receiver_.on_send([q = queue_.get()] { q->wake(); });
}

// The body runs before queue_ is destroyed, so no later send can reach a freed queue through the
// callback.
HotkeyLoop::~HotkeyLoop() {
  // Senders outlive the loop; the queue goes with it.
  receiver_.on_send({});
}

void HotkeyLoop::wait() {
  if (queue_) {
    queue_->wait();
  } else {
    receiver_.wait();
  }
}

void HotkeyLoop::register_bindings(const std::vector<HotkeyBinding>& bindings) {
  for (const auto& b : bindings) {
    const auto parsed = parse_hotkey(b.hotkey);
    // A binding that can't be parsed gets no map entry either.
    if (!parsed) continue;
    // A refused registration is reported to no one; the id stays mapped.
    if (queue_) (void)queue_->register_hotkey(b.hotkey_id, parsed->modifiers, parsed->vk);
    profiles_[b.hotkey_id] = b.profile_id;
  }
}

void HotkeyLoop::apply(const HotkeyCommand& command) {
  std::visit(
      [&](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, HotkeyCommand::Register>) {
          if (queue_) {
            (void)queue_->unregister_hotkey(m.hotkey_id);
            (void)queue_->register_hotkey(m.hotkey_id, m.modifiers, m.vk);
          }
          profiles_[m.hotkey_id] = m.profile_id;
        } else {
          if (queue_) (void)queue_->unregister_hotkey(m.hotkey_id);
          profiles_.erase(m.hotkey_id);
        }
      },
      command.message);
}

void HotkeyLoop::run_once() {
  while (auto command = receiver_.try_take()) apply(*command);
  if (!queue_) return;
  while (auto id = queue_->take_message()) {
    const auto it = profiles_.find(*id);
    // Commands were applied first, so a press still waiting for an id just unregistered finds no
    // profile and is dropped; after a rebind it is reported under the new profile.
    if (it == profiles_.end()) continue;
    std::string payload;
    json::append_string(payload, it->second);
    emitter_->emit("hotkey_triggered", std::move(payload));
  }
}

}  // namespace quillon::engine
