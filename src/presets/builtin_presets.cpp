/*
 * Builds the ready-made macro profiles from code. Each preset has a function that returns its
 * steps, written with small helpers for clicks, keys and pauses. builtin_presets joins those steps
 * with a name, a game and humanization values through make_preset. The profiles run until stopped,
 * so each step list is one pass of a loop, and its last pause separates it from the next pass.
 */
#include "presets/builtin_presets.h"

#include "model/json_write.h"

namespace quillon::presets {

namespace {

using model::Delay;
using model::HumanizationSettings;
using model::KeyPress;
using model::MacroStep;
using model::MouseButton;
using model::MouseClick;
using model::MouseDown;
using model::MouseMove;
using model::MouseUp;
using model::new_step;
using model::new_step_with_comment;

constexpr MouseButton kLeft = MouseButton::Left;
constexpr MouseButton kRight = MouseButton::Right;

// Every mouse button of the presets acts at the centre of a 1920x1080 screen.
MouseClick click(MouseButton b) {
  return {960, 540, b};
}
MouseDown down(MouseButton b) {
  return {960, 540, b};
}
MouseUp up(MouseButton b) {
  return {960, 540, b};
}
KeyPress key(const char* k) {
  return {k};
}
// Pauses are in milliseconds: wait(25000) is 25 seconds.
Delay wait(std::uint64_t ms) {
  return {ms};
}

// The leading true switches humanization on for each preset. The values are positional, and jitter
// and variance share a type, so swapping them would still compile.
HumanizationSettings humanized(std::uint32_t jitter, std::uint32_t variance, bool bezier,
                               std::uint64_t speed) {
  return {true, jitter, variance, bezier, speed};
}

// The pauses of one pass add up to 800 + 400 + 600 + 300 + 700 + 500 + 8000 = 11300 ms, before any
// humanization. The keys press w against s and d against a, and the two mouse moves end 20 pixels
// right of the centre and 5 above it.
std::vector<MacroStep> afk_movement_loop() {
  return {
      new_step_with_comment(key("w"), "walk forward"),
      new_step(wait(800)),
      new_step(key("space")),
      new_step(wait(400)),
      new_step(key("d")),
      new_step(wait(600)),
      new_step(key("space")),
      new_step(wait(300)),
      new_step(key("s")),
      new_step(wait(700)),
      new_step(key("a")),
      new_step(wait(500)),
      new_step(MouseMove{960, 540}),
      new_step(MouseMove{980, 535}),
      new_step_with_comment(wait(8000), "long idle pause"),
  };
}

// An 80 ms pause allows at most 1000 / 80 = 12.5 clicks a second.
std::vector<MacroStep> auto_clicker() {
  return {
      new_step_with_comment(click(kLeft),
                            "click at center \u2014 move cursor to target before running"),
      new_step(wait(80)),
  };
}

// Three clicks 120 ms apart, then a collecting key; the pauses total 120 + 120 + 1500 + 500 = 2240
// ms a pass.
std::vector<MacroStep> simulator_farm() {
  return {
      new_step_with_comment(click(kLeft), "primary action click"),
      new_step(wait(120)),
      new_step(click(kLeft)),
      new_step(wait(120)),
      new_step(click(kLeft)),
      new_step_with_comment(wait(1500), "wait for animation / collect"),
      new_step(key("e")),
      new_step(wait(500)),
  };
}

// Both jumps are followed by the same 180 ms, so their rhythm stays even across the loop's seam.
std::vector<MacroStep> obby_jump_spam() {
  return {
      new_step(key("w")),     new_step(key("space")), new_step(wait(180)),
      new_step(key("space")), new_step(wait(180)),
  };
}

// The same button casts and reels in, so the two clicks have to stay paired: an odd number would
// swap their roles on the next pass. The pauses total 12600 ms.
std::vector<MacroStep> afk_fisher() {
  return {
      new_step_with_comment(click(kRight), "cast fishing rod"),
      new_step_with_comment(wait(12000), "wait for fish to bite (avg ~12s)"),
      new_step_with_comment(click(kRight), "reel in"),
      new_step(wait(600)),
  };
}

// The idle pause comes first, so nothing is pressed for 25 seconds after the start. The s key then
// counters the nudge from w.
std::vector<MacroStep> anti_afk() {
  return {
      new_step_with_comment(wait(25000), "idle for 25 seconds"),
      new_step_with_comment(key("w"), "nudge forward"),
      new_step(wait(200)),
      new_step(key("s")),
      new_step(wait(200)),
      new_step(key("space")),
      new_step(wait(400)),
  };
}

// Each press needs its release within the same pass, or the button would still be down when the
// loop starts over. The button is held for 1200 of the 1300 ms.
std::vector<MacroStep> auto_mine() {
  return {
      new_step_with_comment(down(kLeft), "hold to mine"),
      new_step(wait(1200)),
      new_step_with_comment(up(kLeft), "release"),
      new_step(wait(100)),
  };
}

// Built like auto_mine with the right button: 1800 ms held, then 400 ms released.
std::vector<MacroStep> auto_eat() {
  return {
      new_step_with_comment(down(kRight), "hold to eat"),
      new_step(wait(1800)),
      new_step_with_comment(up(kRight), "done eating"),
      new_step(wait(400)),
  };
}

std::vector<MacroStep> mob_grinder_afk() {
  return {
      new_step_with_comment(click(kLeft), "swing sword"),
      new_step_with_comment(wait(620), "wait for attack cooldown"),
  };
}

}  // namespace

// Callers pick a preset by its index, so inserting or reordering entries changes what an existing
// index means.
std::vector<model::MacroProfile> builtin_presets() {
  // The game names serve twice in make_preset: as the prefix of the profile's name and as its
  // target window.
  const std::string roblox = "Roblox";
  const std::string minecraft = "Minecraft";
  std::vector<model::MacroProfile> list;
  // Matches the number of presets below; a wrong figure would cost only a reallocation or some
  // spare room.
  list.reserve(9);
  // Each preset's steps are built before its profile, so ids are taken in list order.
  list.push_back(
      make_preset("AFK Movement Loop", roblox, afk_movement_loop(), humanized(2, 35, true, 10)));
  // From here on the presets pass false for bezier and 5 for speed; the movement loop above is the
  // one that differs, with true and 10.
  list.push_back(make_preset("Auto Clicker", roblox, auto_clicker(), humanized(4, 25, false, 5)));
  list.push_back(
      make_preset("Simulator Farm", roblox, simulator_farm(), humanized(6, 20, false, 5)));
  list.push_back(
      make_preset("Obby Jump Spam", roblox, obby_jump_spam(), humanized(0, 15, false, 5)));
  list.push_back(make_preset("AFK Fisher", minecraft, afk_fisher(), humanized(0, 40, false, 5)));
  list.push_back(make_preset("Anti-AFK", minecraft, anti_afk(), humanized(0, 30, false, 5)));
  list.push_back(make_preset("Auto Mine", minecraft, auto_mine(), humanized(2, 10, false, 5)));
  list.push_back(make_preset("Auto Eat", minecraft, auto_eat(), humanized(0, 5, false, 5)));
  list.push_back(
      make_preset("Mob Grinder AFK", minecraft, mob_grinder_afk(), humanized(5, 15, false, 5)));
  return list;
}

}  // namespace quillon::presets
