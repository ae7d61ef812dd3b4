#include "shell/assets.h"

#include <brotli/decode.h>

#include <array>
#include <memory>

namespace quillon::shell {

namespace {

constexpr std::string_view kStartDocument = "/index.html";

struct Decoder {
  void operator()(BrotliDecoderState* s) const { BrotliDecoderDestroyInstance(s); }
};

}  // namespace

Result<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> data) {
  std::unique_ptr<BrotliDecoderState, Decoder> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
  if (!state) return fail("out of memory");
  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, 65536> chunk{};
  std::size_t avail_in = data.size();
  const std::uint8_t* next_in = data.data();
  while (true) {
    std::size_t avail_out = chunk.size();
    std::uint8_t* next_out = chunk.data();
    auto r = BrotliDecoderDecompressStream(state.get(), &avail_in, &next_in, &avail_out, &next_out,
                                           nullptr);
    out.insert(out.end(), chunk.data(), next_out);
    if (r == BROTLI_DECODER_RESULT_SUCCESS) return out;
    if (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) continue;
    if (r == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) return fail("truncated brotli stream");
    return fail(std::string("brotli: ") +
                BrotliDecoderErrorString(BrotliDecoderGetErrorCode(state.get())));
  }
}

std::optional<Result<std::vector<std::uint8_t>>> Assets::get(std::string_view key) const {
  for (const auto& e : entries_) {
    if (e.key == key) return brotli_decompress(e.brotli);
  }
  return std::nullopt;
}

Result<ServedAsset> Assets::serve(std::string_view path) const {
  std::string base(path);
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty() || base.front() != '/') base.insert(base.begin(), '/');
  for (const std::string& key :
       {base, base + "/index.html", base + ".html", std::string(kStartDocument)}) {
    auto found = get(key);
    if (!found) continue;
    if (!*found) return std::move(*found).take_error();
    ServedAsset asset{key, std::move(*found).value(), content_type_for(key)};
    return asset;
  }
  return fail("no start document among the page files");
}

std::vector<std::string_view> Assets::keys() const {
  std::vector<std::string_view> out;
  for (const auto& e : entries_) out.push_back(e.key);
  return out;
}

std::string_view content_type_for(std::string_view key) {
  struct Type {
    std::string_view ext, type;
  };
  static constexpr std::array<Type, 10> kTypes{{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".json", "application/json"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain"},
  }};
  for (const auto& t : kTypes) {
    if (key.size() >= t.ext.size() && key.substr(key.size() - t.ext.size()) == t.ext) return t.type;
  }
  return "application/octet-stream";
}

}  // namespace quillon::shell
