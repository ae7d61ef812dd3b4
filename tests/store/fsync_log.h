#pragma once
// What this test program flushes to disk. The program's own fsync stands in for the C
// library's (it is found first), notes what the descriptor is, and passes the call on.
// Notes are taken only while a FsyncLog is alive.

#include <sys/types.h>

#include <filesystem>
#include <vector>

namespace quillon::test {

struct Flushed {
  std::filesystem::path path;
  bool folder = false;
  mode_t mode = 0;  // the permission bits at the moment of the flush
};

class FsyncLog {
 public:
  FsyncLog();
  ~FsyncLog();
  FsyncLog(const FsyncLog&) = delete;
  FsyncLog& operator=(const FsyncLog&) = delete;

  std::vector<Flushed> flushed() const;
  std::vector<std::filesystem::path> folders() const;
};

}  // namespace quillon::test
