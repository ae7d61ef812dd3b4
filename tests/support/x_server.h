#pragma once
// A throwaway X server for one test program.
//
//   auto server = test::XServer::start({.window_manager = true});
//   ASSERT_TRUE(server.ok()) << server.error();
//   // DISPLAY now names the new server; windows and backends opened from here on
//   // use it. Destroying the XServer stops openbox and Xvfb and restores DISPLAY.
//
// Xvfb runs with "-displayfd -noreset -screen 0 1280x800x24" on a free display it
// picks itself, so tests may run in parallel. Both processes die with the test
// program (PR_SET_PDEATHSIG), so start the server from the main thread or from a
// thread that outlives it.

#include <sys/types.h>

#include <memory>
#include <string>

#include "base/result.h"

namespace quillon::test {

struct XServerOptions {
  // Also run openbox, and wait until it has announced itself
  // (_NET_SUPPORTING_WM_CHECK on the root window).
  bool window_manager = false;
};

class XServer {
 public:
  static Result<std::unique_ptr<XServer>> start(XServerOptions options = {});
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N"
  const std::string& display_name() const { return name_; }
  bool has_window_manager() const { return wm_pid_ > 0; }

  static constexpr unsigned kWidth = 1280;
  static constexpr unsigned kHeight = 800;

 private:
  XServer() = default;
  std::string name_;
  pid_t xvfb_pid_ = -1;
  pid_t wm_pid_ = -1;
  bool had_display_ = false;
  std::string old_display_;
};

}  // namespace quillon::test
