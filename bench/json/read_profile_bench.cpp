// Read throughput of a profile file of 100,000 steps: parse_profile_json beside
// nlohmann::json's DOM parse of the same text, and the value path and the writers
// for scale. Run by hand: build/ci/bench/json/bench_json
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "json/parse.h"
#include "model/json_read.h"
#include "model/json_write.h"

namespace {

using namespace quillon::model;

MacroProfile large_profile() {
  const std::vector<ActionType> kinds = {
      MouseMove{1920, -1080},
      MouseClick{640, 480, MouseButton::Left},
      MouseDown{10, 20, MouseButton::Right},
      MouseUp{10, 20, MouseButton::Right},
      Scroll{100, 200, ScrollDir::Down, 3},
      KeyPress{"Enter"},
      KeyDown{"Shift"},
      KeyUp{"Shift"},
      TypeText{"Hello, world \xe2\x80\x94 \"quoted\"\n"},
      Delay{250},
      WaitForPixel{300, 400, "#FFAA00", 5000},
      WaitForImage{"iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk", 0.85F, 10000},
      LoopStart{10},
      LoopEnd{},
  };
  MacroProfile p;
  p.id = "0b6f2c1e-8d1a-4c7e-9b3f-2a5d6e7f8a9b";
  p.name = "Large";
  p.hotkey = "Ctrl+Shift+F5";
  p.loop_count = 1;
  p.created_at = 1767139200;
  p.updated_at = 1767139200;
  p.steps.reserve(100'000);
  for (std::size_t i = 0; i < 100'000; ++i) {
    p.steps.push_back(new_step_with_comment(kinds[i % kinds.size()], i % 7 == 0 ? "note" : ""));
  }
  return p;
}

const MacroProfile& profile() {
  static const MacroProfile p = large_profile();
  return p;
}

const std::string& pretty_text() {
  static const std::string text = profile_to_pretty_json(profile());
  return text;
}

void ParseProfileJson(benchmark::State& state) {
  const std::string& text = pretty_text();
  for (auto _ : state) {
    auto p = parse_profile_json(text);
    if (!p) state.SkipWithError(p.error().c_str());
    benchmark::DoNotOptimize(p);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ParseProfileJson)->Unit(benchmark::kMillisecond);

void NlohmannDomParse(benchmark::State& state) {
  const std::string& text = pretty_text();
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(NlohmannDomParse)->Unit(benchmark::kMillisecond);

void CallParseThenProfileFromValue(benchmark::State& state) {
  const std::string& text = pretty_text();
  for (auto _ : state) {
    auto v = quillon::json::parse(text);
    auto p = profile_from_value(*v);
    if (!p) state.SkipWithError(p.error().c_str());
    benchmark::DoNotOptimize(p);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(CallParseThenProfileFromValue)->Unit(benchmark::kMillisecond);

void ProfileToPrettyJson(benchmark::State& state) {
  const MacroProfile& p = profile();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = profile_to_pretty_json(p);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(ProfileToPrettyJson)->Unit(benchmark::kMillisecond);

void ProfileToJson(benchmark::State& state) {
  const MacroProfile& p = profile();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = profile_to_json(p);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(ProfileToJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
