#pragma once
// The page files stored inside the program: one brotli-compressed file per key, and
// how a request path finds its file.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace quillon::shell {

struct AssetEntry {
  std::string_view key;  // the request path, beginning with "/"
  std::span<const std::uint8_t> brotli;
};

struct ServedAsset {
  std::string key;  // the entry that answered
  std::vector<std::uint8_t> bytes;
  std::string_view content_type;
};

class Assets {
 public:
  Assets() = default;
  // The entries' bytes stay where they lie; script_hash is the CSP source form of
  // the script's SHA-256 digest.
  Assets(std::span<const AssetEntry> entries, std::string script_hash)
      : entries_(entries), script_hash_(std::move(script_hash)) {}

  // The decompressed file under exactly this key.
  std::optional<Result<std::vector<std::uint8_t>>> get(std::string_view key) const;
  // The file for a request path: the exact key, then with "/index.html", then with
  // ".html" added; otherwise the start document. An error only for a file that does
  // not decompress.
  Result<ServedAsset> serve(std::string_view path) const;

  std::vector<std::string_view> keys() const;
  const std::string& script_hash() const { return script_hash_; }

 private:
  std::span<const AssetEntry> entries_;
  std::string script_hash_;
};

// The response type for a key, by its extension.
std::string_view content_type_for(std::string_view key);

// RFC 7932 decompression.
Result<std::vector<std::uint8_t>> brotli_decompress(std::span<const std::uint8_t> data);

}  // namespace quillon::shell
