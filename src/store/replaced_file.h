#pragma once
// A file that a save renamed its new content over, still held open. Freeing a large
// file's blocks and cached pages takes milliseconds; holding the old file until this is
// dropped moves that out of the rename, to wherever the holder is let go.

namespace quillon::store {

class ReplacedFile {
 public:
  ReplacedFile() = default;
  explicit ReplacedFile(int fd) : fd_(fd) {}
  ReplacedFile(ReplacedFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  ReplacedFile& operator=(ReplacedFile&& other) noexcept;
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;
  ~ReplacedFile() { release(); }

  bool held() const { return fd_ >= 0; }
  // Lets the old file go now.
  void release();

 private:
  int fd_ = -1;
};

}  // namespace quillon::store
