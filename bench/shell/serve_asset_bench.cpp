// What one page request costs: the embedded files are decompressed each time they
// are served.
#include <benchmark/benchmark.h>

#include "config/context.h"

namespace {

void serve(benchmark::State& state, const char* kind) {
  auto assets = quillon::config::embedded_assets();
  std::string key;
  for (auto k : assets.keys()) {
    // Compares the key's ending: app.js has 6 characters, less 3 leaves .js. The length test keeps
    // the subtraction from wrapping for kinds of up to 5 characters, such as .html; a longer kind
    // needs a higher limit. With several matches the last key wins.
    if (k.size() > 4 && k.substr(k.size() - std::string_view(kind).size()) == kind) key = k;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto served = assets.serve(key);
    // Each pass serves the same key, so the last size stands for all.
    bytes = served->bytes.size();
    benchmark::DoNotOptimize(served);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.SetLabel(key);
}

void BM_ServeScript(benchmark::State& state) {
  serve(state, ".js");
}
void BM_ServeStyleSheet(benchmark::State& state) {
  serve(state, ".css");
}
void BM_ServeStartDocument(benchmark::State& state) {
  serve(state, ".html");
}

BENCHMARK(BM_ServeScript);
BENCHMARK(BM_ServeStyleSheet);
BENCHMARK(BM_ServeStartDocument);

}  // namespace

BENCHMARK_MAIN();
