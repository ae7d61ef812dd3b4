// save_profile of a 100,000-step profile from the call's text, as the main thread runs
// it: the text read into a profile, the pretty file written, flushed and renamed, the
// map insert, and everything freed again. The dispatcher's path (the call's document)
// runs beside the path it replaced (a Value tree of the whole call, then the profile
// read from it), in one run; the last line gives their ratio. Run by hand:
//   build/ci/bench/store/bench_save_profile_call
// The data folder is a fresh temporary folder under $TMPDIR (default /tmp).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/app_state.h"
#include "json/parse.h"
#include "lib/commands.h"
#include "lib/heap_tuning.h"
#include "lib/invoke_handler.h"
#include "model/json_read.h"
#include "model/json_write.h"
#include "store/temp_data_folder.h"
#include "support/large_profile.h"
#include "support/median_ratio_reporter.h"

namespace quillon {
namespace {

const std::string& call_text() {
  static const std::string text =
      R"({"profile":)" + model::profile_to_json(bench::large_profile()) + "}";
  return text;
}

void BM_SaveProfileCall_ValueTree(benchmark::State& run) {
  test::TempDataFolder data;
  auto state = engine::AppState::with_profiles({});
  const std::string& text = call_text();
  for (auto _ : run) {
    auto args = json::parse(text);
    if (!args) run.SkipWithError(args.error().c_str());
    auto profile = model::profile_from_value(*args->find("profile"));
    if (!profile) run.SkipWithError(profile.error().c_str());
    auto saved = lib::save_profile(state, std::move(profile).value());
    if (!saved) run.SkipWithError(saved.error().c_str());
  }
  run.SetLabel(std::to_string(text.size()) + " bytes of call text");
}

// The time until the call is answered, which the page waits for; what the save let go
// of is freed after that, and the whole call's time is given beside it.
void BM_SaveProfileCall_Document(benchmark::State& run) {
  test::TempDataFolder data;
  auto app = shell::AppHandle::create();
  app.manage(engine::AppState::with_profiles({}));
  const std::string& text = call_text();
  bool ok = true;
  std::string error;
  double whole = 0;
  for (auto _ : run) {
    // The shell hands the dispatcher its own copy of the text.
    const auto start = std::chrono::steady_clock::now();
    auto answered = start;
    {
      shell::Invoke call{"save_profile", shell::CallArgs(text),
                         shell::Reply([&](bool r, std::string t) {
                           answered = std::chrono::steady_clock::now();
                           ok = r;
                           error = std::move(t);
                         })};
      const auto copied = std::chrono::steady_clock::now();
      lib::invoke_handler(app, call);
      const auto end = std::chrono::steady_clock::now();
      run.SetIterationTime(std::chrono::duration<double>(answered - copied).count());
      whole += std::chrono::duration<double, std::milli>(end - copied).count();
    }
    if (!ok) run.SkipWithError(error.c_str());
  }
  run.counters["whole_call_ms"] = benchmark::Counter(whole / static_cast<double>(run.iterations()));
  run.SetLabel(std::to_string(text.size()) + " bytes of call text");
}

BENCHMARK(BM_SaveProfileCall_ValueTree)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveProfileCall_Document)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
  // As the program runs.
  quillon::lib::keep_large_blocks_for_reuse();
  benchmark::Initialize(&argc, argv);
  quillon::bench::MedianRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratio("BM_SaveProfileCall_ValueTree", "Value tree", "BM_SaveProfileCall_Document",
                       "document");
  return 0;
}
