// save_profile of a 100,000-step profile from the call's text, as the main thread runs
// it, timed as a whole: the text read into a profile, the pretty file written, flushed
// and renamed, the map insert, the answer, and everything freed again. The dispatcher's
// path (the call's document) runs beside the path it replaced (a Value tree of the
// whole call, then the profile read from it). The data folder is a fresh temporary
// folder under $TMPDIR (default /tmp).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app_state.h"
#include "json/parse.h"
#include "lib/commands.h"
#include "lib/invoke_handler.h"
#include "model/json_read.h"
#include "model/json_write.h"
#include "store/temp_data_folder.h"
#include "support/large_profile.h"

namespace quillon {
namespace {

const std::string& save_call_text() {
  static const std::string text =
      R"({"profile":)" + model::profile_to_json(bench::large_profile()) + "}";
  return text;
}

void SaveCallValueTree(benchmark::State& run) {
  test::TempDataFolder data;
  auto state = engine::AppState::with_profiles({});
  const std::string& text = save_call_text();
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
BENCHMARK(SaveCallValueTree)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void SaveCallDocument(benchmark::State& run) {
  test::TempDataFolder data;
  auto app = shell::AppHandle::create();
  app.manage(engine::AppState::with_profiles({}));
  const std::string& text = save_call_text();
  bool ok = true;
  std::string error;
  for (auto _ : run) {
    // The shell hands the dispatcher its own copy of the text.
    run.PauseTiming();
    shell::Invoke call{"save_profile", shell::CallArgs(text),
                       shell::Reply([&](bool r, std::string t) {
                         ok = r;
                         error = std::move(t);
                       })};
    run.ResumeTiming();
    lib::invoke_handler(app, call);
    if (!ok) run.SkipWithError(error.c_str());
  }
  run.SetLabel(std::to_string(text.size()) + " bytes of call text");
}
BENCHMARK(SaveCallDocument)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace quillon
