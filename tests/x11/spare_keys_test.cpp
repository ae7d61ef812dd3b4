// Keys bound to type characters off the layout are given back: the keyboard map
// after a run of the program is the one it found, whether the run ended or was
// killed (then the next run gives them back), and typing off the layout keeps
// working run after run.
#include <gtest/gtest.h>
// After gtest: Xlib defines None, Bool and KeyPress as macros.
// clang-format off
#include <X11/Xlib.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/x_server.h"
// clang-format on

namespace quillon {
namespace {

// Every keycode's keysyms, as xmodmap -pke prints them (but with every level).
std::vector<std::vector<KeySym>> keyboard_map() {
  ::Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) return {};
  int min = 0;
  int max = 0;
  int per = 0;
  XDisplayKeycodes(d, &min, &max);
  KeySym* syms = XGetKeyboardMapping(d, static_cast<KeyCode>(min), max - min + 1, &per);
  std::vector<std::vector<KeySym>> out;
  for (int kc = min; kc <= max; ++kc) {
    const KeySym* row = syms + static_cast<std::ptrdiff_t>(kc - min) * per;
    out.emplace_back(row, row + per);
  }
  XFree(syms);
  XCloseDisplay(d);
  return out;
}

// UTF-8 of count Cyrillic letters from first on, none of them on the US layout.
std::string cyrillic(char32_t first, int count) {
  std::string text;
  for (char32_t c = first; c < first + static_cast<char32_t>(count); ++c) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// A run of the type probe.
class ProbeRun {
 public:
  ProbeRun(const std::string& text, const char* mode) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      execl(QUILLON_TYPE_PROBE, QUILLON_TYPE_PROBE, text.c_str(), mode,
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    out_ = out[0];
  }
  ~ProbeRun() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }
  // Waits for a holding run to say it has typed.
  bool typed() {
    char line[16] = {};
    return read(out_, line, sizeof line - 1) > 0 && std::string(line) == "typed\n";
  }
  // The exit status, or -1 when a signal ended the run.
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }
  void kill_hard() {
    kill(pid_, SIGKILL);
    wait();
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = -1;
};

class SpareKeys : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    auto server = test::XServer::start();
    ASSERT_TRUE(server.ok()) << server.error();
    server_ = std::move(server).value();
  }
  std::unique_ptr<test::XServer> server_;
};

// Parameter: whether the first run is killed instead of ending.
TEST_P(SpareKeys, TheMapAfterTwoRunsIsTheMapFound) {
  const bool killed = GetParam();
  const auto before = keyboard_map();
  ASSERT_FALSE(before.empty());
  {
    // More characters than the server has free keys.
    ProbeRun first(cyrillic(U'\u0410', 40), killed ? "hold" : "end");
    if (killed) {
      ASSERT_TRUE(first.typed());
      ASSERT_NE(keyboard_map(), before);
      first.kill_hard();
    } else {
      ASSERT_EQ(first.wait(), 0);
      EXPECT_EQ(keyboard_map(), before);
    }
  }
  ProbeRun second(cyrillic(U'\u0436', 3), "end");
  EXPECT_EQ(second.wait(), 0) << "typing off the layout failed in the next run";
  EXPECT_EQ(keyboard_map(), before);
}

INSTANTIATE_TEST_SUITE_P(EndedOrKilled, SpareKeys, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "killed" : "ended"; });

// A run that starts while another still runs leaves that one's keys bound.
TEST(SpareKeysOfRuns, ALiveRunKeepsItsKeys) {
  auto server = test::XServer::start();
  ASSERT_TRUE(server.ok()) << server.error();
  const auto before = keyboard_map();
  ProbeRun holding(cyrillic(U'\u0410', 5), "hold");
  ASSERT_TRUE(holding.typed());
  const auto held = keyboard_map();
  ASSERT_NE(held, before);

  ProbeRun other(cyrillic(U'\u0436', 3), "end");
  ASSERT_EQ(other.wait(), 0);
  EXPECT_EQ(keyboard_map(), held);

  holding.kill_hard();
  ProbeRun next("", "end");
  ASSERT_EQ(next.wait(), 0);
  EXPECT_EQ(keyboard_map(), before);
}

}  // namespace
}  // namespace quillon
