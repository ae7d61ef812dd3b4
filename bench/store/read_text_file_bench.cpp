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
#include "store/utf8_reference.h"
#include "support/large_profile.h"
#include "support/median_ratio_reporter.h"

namespace quillon {
namespace {

// The reader as it was, kept as the baseline.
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
  return test::is_utf8_by_bytes(text);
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
