// The pretty form of a profile, for its file. Profiles have a fixed shape, so all the
// whitespace, punctuation and keys between two values are known in advance and go down
// as one constant piece; only strings are looked at byte by byte, to escape them.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <string_view>
#include <variant>

#include "json/write.h"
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

// The members of each action's data, ten spaces in.
constexpr auto kX = "\n          \"x\": "sv;
constexpr auto kY = ",\n          \"y\": "sv;
constexpr auto kButton = ",\n          \"button\": "sv;
constexpr auto kDirection = ",\n          \"direction\": "sv;
constexpr auto kAmount = ",\n          \"amount\": "sv;
constexpr auto kKey = "\n          \"key\": "sv;
constexpr auto kText = "\n          \"text\": "sv;
constexpr auto kMs = "\n          \"ms\": "sv;
constexpr auto kColor = ",\n          \"color\": "sv;
constexpr auto kTimeout = ",\n          \"timeout_ms\": "sv;
constexpr auto kTemplate = "\n          \"template_b64\": "sv;
constexpr auto kConfidence = ",\n          \"confidence\": "sv;
constexpr auto kCount = "\n          \"count\": "sv;

char* point(char* p, std::int32_t x, std::int32_t y) {
  p = put_number(put(p, kX), x);
  return put_number(put(p, kY), y);
}
template <class Click>
char* button_data(char* p, const Click& d) {
  p = point(p, d.x, d.y);
  return put_name(put(p, kButton), mouse_button_name(d.button));
}

char* data(char* p, const MouseMove& d) {
  return point(p, d.x, d.y);
}
char* data(char* p, const MouseClick& d) {
  return button_data(p, d);
}
char* data(char* p, const MouseDown& d) {
  return button_data(p, d);
}
char* data(char* p, const MouseUp& d) {
  return button_data(p, d);
}
char* data(char* p, const Scroll& d) {
  p = point(p, d.x, d.y);
  p = put_name(put(p, kDirection), scroll_dir_name(d.direction));
  return put_number(put(p, kAmount), d.amount);
}
char* data(char* p, const KeyPress& d) {
  return put_string(put(p, kKey), d.key);
}
char* data(char* p, const KeyDown& d) {
  return put_string(put(p, kKey), d.key);
}
char* data(char* p, const KeyUp& d) {
  return put_string(put(p, kKey), d.key);
}
char* data(char* p, const TypeText& d) {
  return put_string(put(p, kText), d.text);
}
char* data(char* p, const Delay& d) {
  return put_number(put(p, kMs), d.ms);
}
char* data(char* p, const WaitForPixel& d) {
  p = point(p, d.x, d.y);
  p = put_string(put(p, kColor), d.color);
  return put_number(put(p, kTimeout), d.timeout_ms);
}
char* data(char* p, const WaitForImage& d) {
  p = put_string(put(p, kTemplate), d.template_b64);
  p = write_confidence(put(p, kConfidence), d.confidence);
  return put_number(put(p, kTimeout), d.timeout_ms);
}
char* data(char* p, const LoopStart& d) {
  return put_number(put(p, kCount), d.count);
}
char* data(char* p, const LoopEnd&) {
  return p;
}

// The strings of an action's data, whose written size depends on their bytes.
std::size_t strings_size(const ActionType& a) {
  return std::visit(
      [](const auto& d) -> std::size_t {
        using D = std::decay_t<decltype(d)>;
        if constexpr (std::is_same_v<D, KeyPress> || std::is_same_v<D, KeyDown> ||
                      std::is_same_v<D, KeyUp>) {
          return json::max_string_size(d.key);
        } else if constexpr (std::is_same_v<D, TypeText>) {
          return json::max_string_size(d.text);
        } else if constexpr (std::is_same_v<D, WaitForPixel>) {
          return json::max_string_size(d.color);
        } else if constexpr (std::is_same_v<D, WaitForImage>) {
          return json::max_string_size(d.template_b64);
        } else {
          return 0;
        }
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
