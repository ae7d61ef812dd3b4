#pragma once
// Input injected with XTest on a connection of its own, synchronised with the server
// after every event so that recorded data and key grabs see it. Keys are named as
// keysyms ("a", "F5", "Control_L"). No Xlib header here: its macros (KeyPress, None,
// Bool) clash with the model's and gtest's names.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace quillon::test {

class Injector {
 public:
  Injector();
  ~Injector();
  Injector(const Injector&) = delete;
  Injector& operator=(const Injector&) = delete;

  bool ok() const;

  void move(int x, int y);
  // count moves as fast as XTest sends them, synchronised once at the end.
  void flood_moves(int count);
  void button(unsigned button, bool down);
  void click(unsigned button);
  void key(const std::string& keysym, bool down);
  void tap(const std::string& keysym);
  // A passive grab of Ctrl+Shift+key on the root window, held by this client.
  void grab_ctrl_shift(const std::string& keysym);
  // The pointer's position as the server knows it.
  std::pair<int, int> pointer();

 private:
  struct Connection;
  std::unique_ptr<Connection> connection_;
};

// An X server for the whole test program with the x11 backend installed on it, both
// made on the first call. Neither is replaced or stopped (the server dies with the
// program): the hotkey thread runs until the process ends, a listener thread may still
// be winding down after its test, and Xlib ends a process whose connection breaks.
// Empty on success, else why the server could not start.
std::string shared_x11_backend();

// Polls until done() holds or the time is up; returns done()'s last answer.
bool eventually(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace quillon::test
