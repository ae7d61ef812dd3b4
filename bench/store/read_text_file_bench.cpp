// read_text_file of the 100,000-step profile file (about 24 MB, in the page cache)
// beside the reader it replaced: 64 KB reads appended to a string never reserved, then
// a check of the UTF-8 one byte at a time. The last line gives the ratio of the two
// medians from this run. Run by hand:
//   build/ci/bench/store/bench_read_text_file
// The file goes to a fresh temporary folder under $TMPDIR (default /tmp).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "model/json_write.h"
#include "store/file_io.h"
#include "store/temp_data_folder.h"
#include "support/large_profile.h"
#include "support/median_ratio_reporter.h"

namespace quillon {
namespace {

// The reader as it was, kept as the baseline.
bool byte_at_a_time_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<std::uint8_t>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    std::uint8_t lo = 0x80;
    std::uint8_t hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (s.size() - i < len) return false;
    for (std::size_t k = 1; k < len; ++k) {
      auto c = static_cast<std::uint8_t>(s[i + k]);
      if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return false;
    }
    i += len;
  }
  return true;
}

bool appending_read(const std::filesystem::path& path, std::string& text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return byte_at_a_time_utf8(text);
}

class ProfileFile {
 public:
  ProfileFile() : path_(data_.root() / "large.json") {
    test::write_bytes(path_, model::profile_to_pretty_json(bench::large_profile()));
  }
  const std::filesystem::path& path() const { return path_; }
  std::int64_t size() const { return static_cast<std::int64_t>(std::filesystem::file_size(path_)); }

 private:
  test::TempDataFolder data_;
  std::filesystem::path path_;
};

const ProfileFile& profile_file() {
  static const ProfileFile file;
  return file;
}

void BM_AppendingReadByteCheck(benchmark::State& run) {
  const ProfileFile& file = profile_file();
  for (auto _ : run) {
    std::string text;
    if (!appending_read(file.path(), text)) run.SkipWithError("read failed");
    benchmark::DoNotOptimize(text);
  }
  run.SetBytesProcessed(run.iterations() * file.size());
}
BENCHMARK(BM_AppendingReadByteCheck)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_ReadTextFile(benchmark::State& run) {
  const ProfileFile& file = profile_file();
  for (auto _ : run) {
    auto text = store::read_text_file(file.path());
    if (!text) run.SkipWithError(text.error().c_str());
    benchmark::DoNotOptimize(text);
  }
  run.SetBytesProcessed(run.iterations() * file.size());
}
BENCHMARK(BM_ReadTextFile)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  quillon::bench::MedianRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratio("BM_AppendingReadByteCheck", "before", "BM_ReadTextFile", "now");
  benchmark::Shutdown();
  return 0;
}
