// A process that used the X11 backend from several threads ends with status 0 when
// main returns, with the backend still installed and a detached hotkey thread still
// polling its queue.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_window.h"
#include "support/x_server.h"

namespace quillon {
namespace {

// The probe's exit status, or -1 when a signal ended it. Spawned, not forked: a fork
// copies the page tables of this whole process, which under ThreadSanitizer's shadow
// memory takes seconds each time.
int run_probe() {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char* const argv[] = {const_cast<char*>(QUILLON_EXIT_PROBE), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, QUILLON_EXIT_PROBE, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return 127;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExitStatus, ReturningFromMainAfterThreadsUsedTheBackendExitsZero) {
  auto server = test::XServer::start({.window_manager = true});
  ASSERT_TRUE(server.ok()) << server.error();
  // Windows to list and read.
  auto first = test::TestWindow::open({.caption = "One", .x = 20, .y = 20});
  ASSERT_TRUE(first.ok()) << first.error();
  auto second = test::TestWindow::open({.caption = "Two", .x = 300, .y = 200});
  ASSERT_TRUE(second.ok()) << second.error();
  for (int run = 0; run < 20; ++run) EXPECT_EQ(run_probe(), 0) << "run " << run;
}

}  // namespace
}  // namespace quillon
