// save_profile of a 10,000-step profile, end to end: the pretty text, the temporary
// file flushed to disk, the rename and the map insert. Run by hand:
//   build/ci/bench/store/bench_store [--benchmark_repetitions=N]
// The data folder is a fresh temporary folder under $TMPDIR (default /tmp).

#include <benchmark/benchmark.h>

#include "engine/app_state.h"
#include "lib/commands.h"
#include "store/sample_profile.h"
#include "store/temp_data_folder.h"

namespace quillon {
namespace {

void BM_SaveProfile10kSteps(benchmark::State& run) {
  test::TempDataFolder data;
  auto state = engine::AppState::with_profiles({});
  const auto profile = test::sample_profile("bench", "Ten thousand steps", 10000);
  for (auto _ : run) {
    auto answer = lib::save_profile(state, profile);
    if (!answer.ok()) run.SkipWithError(answer.error().c_str());
  }
  run.SetLabel(std::to_string(std::filesystem::file_size(data.profiles() / "bench.json")) +
               " bytes");
}
BENCHMARK(BM_SaveProfile10kSteps)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quillon

BENCHMARK_MAIN();
