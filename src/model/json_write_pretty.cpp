// The pretty form of a profile, for its file. Profiles have a fixed shape, so all the
// whitespace, punctuation and keys between two values are known in advance and go down
// as one constant piece; only strings are looked at byte by byte, to escape them.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>
#include <string_view>
#include <variant>

#include "json/write.h"
#include "model/action_fields.h"
#include "model/confidence_text.h"
#include "model/json_write.h"

namespace quillon::model {

namespace {

using namespace std::string_view_literals;

// A number's longest text: 20 digits, or a sign and 19 digits.
constexpr std::size_t kMaxNumberSize = 20;
// More than the constant pieces and numbers of any one step or of the profile's own
// members take.
constexpr std::size_t kMaxPiecesSize = 512;

// Writes into a string whose capacity is reserved once. Its length runs a little ahead
// of what is written, so that each step checks for room once and the string's bytes are
// zeroed just before they are written, while still in cache, instead of all up front.
// Handed a taker, it holds one piece at a time instead: each full piece goes to the
// taker and the same bytes are written again. A step larger than a piece is handed over
// on its own as soon as it is written, and the buffer shrinks back to a piece.
class Buffer {
 public:
  using Taker = std::function<void(std::string_view)>;

  Buffer(std::string& s, std::size_t capacity, const Taker* take = nullptr) : s_(s), take_(take) {
    s_.clear();
    s_.reserve(capacity);
    if (take_ != nullptr) s_.resize(capacity);
    piece_ = capacity;
    p_ = s_.data();
    end_ = p_ + s_.size();
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  ~Buffer() = default;

  // The place to write up to n bytes; the caller hands back the end of what it wrote.
  char* room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - p_) < n) [[unlikely]]
      extend(n);
    return p_;
  }
  void commit(char* end) {
    p_ = end;
    if (oversized_) [[unlikely]]
      hand_over_oversized();
  }

  // Ends the text: the string holds it whole, or the taker has had its last piece.
  void finish() {
    const auto used = static_cast<std::size_t>(p_ - s_.data());
    if (take_ == nullptr) {
      s_.resize(used);
    } else if (used > 0) {
      (*take_)(std::string_view(s_.data(), used));
      p_ = s_.data();
    }
  }

 private:
  static constexpr std::size_t kAhead = std::size_t{256} * 1024;

  [[gnu::noinline]] void extend(std::size_t n) {
    auto used = static_cast<std::size_t>(p_ - s_.data());
    if (take_ != nullptr) {
      if (used > 0) (*take_)(std::string_view(s_.data(), used));
      used = 0;
      if (n > s_.size()) {
        s_.resize(n);
        oversized_ = true;
      }
    } else {
      std::size_t size = used + std::max(n, kAhead);
      if (size > s_.capacity() && used + n <= s_.capacity()) size = s_.capacity();
      s_.resize(size);
    }
    p_ = s_.data() + used;
    end_ = s_.data() + s_.size();
  }

  [[gnu::noinline]] void hand_over_oversized() {
    (*take_)(std::string_view(s_.data(), static_cast<std::size_t>(p_ - s_.data())));
    s_.resize(piece_);
    s_.shrink_to_fit();
    oversized_ = false;
    p_ = s_.data();
    end_ = p_ + s_.size();
  }

  std::string& s_;
  const Taker* take_;
  std::size_t piece_;
  bool oversized_ = false;
  char* p_;
  char* end_;
};

char* put(char* p, std::string_view piece) {
  std::memcpy(p, piece.data(), piece.size());
  return p + piece.size();
}
char* put_string(char* p, std::string_view s) {
  return json::write_string(p, s);
}
template <class Int>
char* put_number(char* p, Int n) {
  return std::to_chars(p, p + kMaxNumberSize, n).ptr;
}
char* put_bool(char* p, bool b) {
  return b ? put(p, "true"sv) : put(p, "false"sv);
}
char* put_name(char* p, std::string_view n) {
  *p++ = '"';
  p = put(p, n);
  *p++ = '"';
  return p;
}

char* put_value(char* p, std::int32_t n) {
  return put_number(p, n);
}
char* put_value(char* p, std::uint32_t n) {
  return put_number(p, n);
}
char* put_value(char* p, std::uint64_t n) {
  return put_number(p, n);
}
char* put_value(char* p, float f) {
  return write_confidence(p, f);
}
char* put_value(char* p, const std::string& s) {
  return put_string(p, s);
}
char* put_value(char* p, MouseButton b) {
  return put_name(p, mouse_button_name(b));
}
char* put_value(char* p, ScrollDir d) {
  return put_name(p, scroll_dir_name(d));
}

// The constant piece before field I of an action's data, ten spaces in, made from the
// field's name at compile time.
template <class Data, std::size_t I>
struct FieldKey {
  static constexpr std::string_view kIndent = "\n          \""sv;
  static constexpr std::string_view kName = std::get<I>(kActionFields<Data>).name;
  static constexpr std::size_t kSize = (I == 0 ? 0 : 1) + kIndent.size() + kName.size() + 3;
  static constexpr std::array<char, kSize> kText = [] {
    std::array<char, kSize> t{};
    std::size_t n = 0;
    if (I != 0) t[n++] = ',';
    for (const char c : kIndent) t[n++] = c;
    for (const char c : kName) t[n++] = c;
    for (const char c : "\": "sv) t[n++] = c;
    return t;
  }();
  static constexpr std::string_view kPiece{kText.data(), kSize};
};

// The fields of an action's data from field I on.
template <class Data, std::size_t I = 0>
char* data(char* p, const Data& d) {
  if constexpr (I < kActionFieldCount<Data>) {
    p = put_value(put(p, FieldKey<Data, I>::kPiece), d.*std::get<I>(kActionFields<Data>).member);
    return data<Data, I + 1>(p, d);
  } else {
    return p;
  }
}

// The strings of an action's data, whose written size depends on their bytes.
std::size_t strings_size(const ActionType& a) {
  return std::visit(
      [](const auto& d) {
        std::size_t size = 0;
        for_each_action_field(d, [&](const auto&, const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
            size += json::max_string_size(v);
          }
        });
        return size;
      },
      a);
}

// A step at the steps' depth: braces four spaces in, members six, action members eight.
void step(Buffer& out, const MacroStep& s, bool first) {
  const std::size_t most = kMaxPiecesSize + json::max_string_size(s.id) +
                           json::max_string_size(s.comment) + strings_size(s.action);
  char* p = out.room(most);
  if (!first) *p++ = ',';
  p = put_string(put(p, "\n    {\n      \"id\": "sv), s.id);
  p = put(p, ",\n      \"action\": {\n        \"type\": \""sv);
  p = put(p, action_kind_name(s.action));
  if (std::holds_alternative<LoopEnd>(s.action)) {
    *p++ = '"';
  } else {
    p = put(p, "\",\n        \"data\": {"sv);
    p = std::visit([p](const auto& d) { return data(p, d); }, s.action);
    p = put(p, "\n        }"sv);
  }
  p = s.enabled ? put(p, "\n      },\n      \"enabled\": true,\n      \"comment\": "sv)
                : put(p, "\n      },\n      \"enabled\": false,\n      \"comment\": "sv);
  p = put(put_string(p, s.comment), "\n    }"sv);
  out.commit(p);
}

char* put_optional(char* p, const std::optional<std::string>& s) {
  return s ? put_string(p, *s) : put(p, "null"sv);
}
std::size_t optional_size(const std::optional<std::string>& s) {
  return s ? json::max_string_size(*s) : 0;
}

// The written size of a profile whose strings need no escapes, with a little to spare,
// so that the string is allocated once and not much of it is left over.
std::size_t size_guess(const MacroProfile& profile) {
  // A MouseMove step without strings; other kinds take a little more or less.
  constexpr std::size_t kStepPieces = 200;
  std::size_t size = kMaxPiecesSize + profile.id.size() + profile.name.size() +
                     (profile.hotkey ? profile.hotkey->size() : 0) +
                     (profile.target_window ? profile.target_window->size() : 0);
  for (const MacroStep& s : profile.steps) {
    size += kStepPieces + s.id.size() + s.comment.size() + strings_size(s.action) / 6;
  }
  return size + size / 16;
}

void write_pretty(Buffer& out, const MacroProfile& pr) {
  char* p =
      out.room(kMaxPiecesSize + json::max_string_size(pr.id) + json::max_string_size(pr.name) +
               optional_size(pr.hotkey) + optional_size(pr.target_window));
  p = put_string(put(p, "{\n  \"id\": "sv), pr.id);
  p = put_string(put(p, ",\n  \"name\": "sv), pr.name);
  p = put_optional(put(p, ",\n  \"hotkey\": "sv), pr.hotkey);
  p = put_optional(put(p, ",\n  \"target_window\": "sv), pr.target_window);
  p = put_bool(put(p, ",\n  \"background_mode\": "sv), pr.background_mode);
  p = put(p, ",\n  \"steps\": "sv);
  if (pr.steps.empty()) {
    p = put(p, "[]"sv);
    out.commit(p);
  } else {
    *p++ = '[';
    out.commit(p);
    bool first = true;
    for (const MacroStep& s : pr.steps) {
      step(out, s, first);
      first = false;
    }
    p = out.room(4);
    p = put(p, "\n  ]"sv);
    out.commit(p);
  }
  const HumanizationSettings& h = pr.humanization;
  p = out.room(kMaxPiecesSize);
  p = put_number(put(p, ",\n  \"loop_count\": "sv), pr.loop_count);
  p = put_number(put(p, ",\n  \"created_at\": "sv), pr.created_at);
  p = put_number(put(p, ",\n  \"updated_at\": "sv), pr.updated_at);
  p = put_bool(put(p, ",\n  \"humanization\": {\n    \"enabled\": "sv), h.enabled);
  p = put_number(put(p, ",\n    \"click_jitter_px\": "sv), h.click_jitter_px);
  p = put_number(put(p, ",\n    \"delay_variance_pct\": "sv), h.delay_variance_pct);
  p = put_bool(put(p, ",\n    \"bezier_movement\": "sv), h.bezier_movement);
  p = put_number(put(p, ",\n    \"move_speed_ms\": "sv), h.move_speed_ms);
  p = put(p, "\n  }\n}"sv);
  out.commit(p);
  out.finish();
}

}  // namespace

std::string profile_to_pretty_json(const MacroProfile& profile) {
  std::string text;
  Buffer out(text, size_guess(profile));
  write_pretty(out, profile);
  return text;
}

void write_pretty_json(const MacroProfile& profile, std::size_t piece,
                       const std::function<void(std::string_view)>& take) {
  std::string held;
  Buffer out(held, std::max(piece, kMaxPiecesSize), &take);
  write_pretty(out, profile);
}

}  // namespace quillon::model
