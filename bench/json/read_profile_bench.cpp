// Reading and writing a profile of 100,000 steps, and saving it from a page call, in
// one run: the call's scan alone; the file reader beside simdjson's on-demand parser
// read straight into a profile and nlohmann::json's DOM parse of the same text; the
// value path (through a Value tree and through a call's document); the writers; and
// save_profile's whole call (save_call_bench.cpp). The last lines give the ratios of
// the medians from this run. Run by hand: build/ci/bench/json/bench_json
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "json/document.h"
#include "json/parse.h"
#include "model/json_read.h"
#include "model/json_write.h"
#include "simdjson_profile.h"
#include "support/large_profile.h"
#include "support/median_ratio_reporter.h"

namespace {

using namespace quillon::model;

const MacroProfile& profile() {
  static const MacroProfile p = quillon::bench::large_profile();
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
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ParseProfileJson)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The yardstick: simdjson's on-demand parser, read straight into a profile.
void SimdjsonOnDemandProfile(benchmark::State& state) {
  const simdjson::padded_string text(pretty_text());
  simdjson::ondemand::parser parser;
  for (auto _ : state) {
    MacroProfile p = quillon::bench::simdjson_profile(parser, text);
    benchmark::DoNotOptimize(p);
  }
  if (!(quillon::bench::simdjson_profile(parser, text) == profile())) {
    state.SkipWithError("simdjson read another profile");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(SimdjsonOnDemandProfile)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void NlohmannDomParse(benchmark::State& state) {
  const std::string& text = pretty_text();
  for (auto _ : state) {
    auto doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(NlohmannDomParse)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void CallParseThenProfileFromValue(benchmark::State& state) {
  const std::string& text = pretty_text();
  for (auto _ : state) {
    auto v = quillon::json::parse(text);
    auto p = profile_from_value(*v);
    if (!p) state.SkipWithError(p.error().c_str());
    benchmark::DoNotOptimize(p);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(CallParseThenProfileFromValue)->Unit(benchmark::kMillisecond);

const std::string& call_text() {
  static const std::string text = R"({"profile":)" + profile_to_json(profile()) + "}";
  return text;
}

// The call's scan alone: its text into a document, nothing read from it.
void CallScan(benchmark::State& state) {
  const std::string& text = call_text();
  for (auto _ : state) {
    auto doc = quillon::json::Document::parse(text);
    if (!doc) state.SkipWithError(doc.error().c_str());
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(CallScan)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What save_profile does with a call's text: its document, and the profile read from it.
void CallDocumentThenProfileFromValue(benchmark::State& state) {
  const std::string& text = pretty_text();
  for (auto _ : state) {
    auto doc = quillon::json::Document::parse(text);
    auto p = profile_from_value(doc->root());
    if (!p) state.SkipWithError(p.error().c_str());
    benchmark::DoNotOptimize(p);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(CallDocumentThenProfileFromValue)->Unit(benchmark::kMillisecond);

void ProfileToPrettyJson(benchmark::State& state) {
  const MacroProfile& p = profile();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = profile_to_pretty_json(p);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(ProfileToPrettyJson)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void ProfileToJson(benchmark::State& state) {
  const MacroProfile& p = profile();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = profile_to_json(p);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(ProfileToJson)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  quillon::bench::MedianRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratio("SimdjsonOnDemandProfile", "simdjson", "ParseProfileJson", "file reader");
  reporter.print_ratio("SimdjsonOnDemandProfile", "simdjson", "NlohmannDomParse", "nlohmann");
  reporter.print_ratio("SaveCallValueTree", "Value tree", "SaveCallDocument", "document");
  reporter.print_ratio("ProfileToJson", "compact", "ProfileToPrettyJson", "pretty");
  benchmark::Shutdown();
  return 0;
}
