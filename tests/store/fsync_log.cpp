#include "store/fsync_log.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>

namespace quillon::test {

namespace {

struct Log {
  std::mutex lock;
  bool on = false;
  std::vector<Flushed> flushed;
};

Log& log() {
  static Log instance;
  return instance;
}

void note(int fd) {
  Log& l = log();
  std::lock_guard hold(l.lock);
  if (!l.on) return;
  struct stat info {};
  if (::fstat(fd, &info) != 0) return;
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
  l.flushed.push_back({path, S_ISDIR(info.st_mode), info.st_mode & 07777});
}

}  // namespace

FsyncLog::FsyncLog() {
  std::lock_guard hold(log().lock);
  log().on = true;
  log().flushed.clear();
}

FsyncLog::~FsyncLog() {
  std::lock_guard hold(log().lock);
  log().on = false;
}

std::vector<Flushed> FsyncLog::flushed() const {
  std::lock_guard hold(log().lock);
  return log().flushed;
}

std::vector<std::filesystem::path> FsyncLog::folders() const {
  std::vector<std::filesystem::path> paths;
  for (const Flushed& f : flushed()) {
    if (f.folder) paths.push_back(f.path);
  }
  return paths;
}

}  // namespace quillon::test

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  quillon::test::note(fd);
  return next(fd);
}
