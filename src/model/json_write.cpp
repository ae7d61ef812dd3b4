#include "model/json_write.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "json/write.h"
#include "model/action_fields.h"
#include "model/confidence_text.h"
#include "model/uuid.h"

namespace quillon::model {

namespace {

// Appends into a string sized ahead: each piece checks for room once and is copied in
// place, since a profile of 100,000 steps is written in some three million pieces.
class Out {
 public:
  Out(std::string& s, std::size_t size_hint) : s_(s) {
    s_.resize(size_hint);
    p_ = s_.data();
    end_ = p_ + s_.size();
  }
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;
  ~Out() { s_.resize(static_cast<std::size_t>(p_ - s_.data())); }

  void put(char c) {
    room(1);
    *p_++ = c;
  }
  void put(std::string_view v) {
    room(v.size());
    std::memcpy(p_, v.data(), v.size());
    p_ += v.size();
  }
  void string(std::string_view v) {
    room(json::max_string_size(v));
    p_ = json::write_string(p_, v);
  }
  template <class Int>
  void number(Int n) {
    room(24);
    p_ = std::to_chars(p_, end_, n).ptr;
  }
  // Room for n bytes at the returned place; commit() takes the end of what was put there.
  char* reserve(std::size_t n) {
    room(n);
    return p_;
  }
  void commit(char* end) { p_ = end; }

 private:
  void room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - p_) < n) [[unlikely]]
      grow(n);
  }
  [[gnu::noinline]] void grow(std::size_t n) {
    const auto used = static_cast<std::size_t>(p_ - s_.data());
    s_.resize(std::max(s_.size() * 2, used + n));
    p_ = s_.data() + used;
    end_ = s_.data() + s_.size();
  }

  std::string& s_;
  char* p_;
  char* end_;
};

class Writer {
 public:
  explicit Writer(Out& out) : out_(out) {}

  void profile(const MacroProfile& p) {
    open('{');
    key("id");
    string(p.id);
    key("name");
    string(p.name);
    key("hotkey");
    optional(p.hotkey);
    key("target_window");
    optional(p.target_window);
    key("background_mode");
    boolean(p.background_mode);
    key("steps");
    steps(p.steps);
    key("loop_count");
    number(p.loop_count);
    key("created_at");
    number(p.created_at);
    key("updated_at");
    number(p.updated_at);
    key("humanization");
    humanization(p.humanization);
    close('}');
  }

  void steps(const std::vector<MacroStep>& steps) {
    if (steps.empty()) {
      out_.put("[]");
      first_ = false;
      return;
    }
    open('[');
    for (const MacroStep& s : steps) {
      element();
      step(s);
    }
    close(']');
  }

  void profiles(const std::vector<MacroProfile>& profiles) {
    if (profiles.empty()) {
      out_.put("[]");
      return;
    }
    open('[');
    for (const MacroProfile& p : profiles) {
      element();
      profile(p);
    }
    close(']');
  }

 private:
  void step(const MacroStep& s) {
    open('{');
    key("id");
    string(s.id);
    key("action");
    action(s.action);
    key("enabled");
    boolean(s.enabled);
    key("comment");
    string(s.comment);
    close('}');
  }

  void humanization(const HumanizationSettings& h) {
    open('{');
    key("enabled");
    boolean(h.enabled);
    key("click_jitter_px");
    number(h.click_jitter_px);
    key("delay_variance_pct");
    number(h.delay_variance_pct);
    key("bezier_movement");
    boolean(h.bezier_movement);
    key("move_speed_ms");
    number(h.move_speed_ms);
    close('}');
  }

  void action(const ActionType& a) {
    open('{');
    key("type");
    name(action_kind_name(a));
    if (!std::holds_alternative<LoopEnd>(a)) {
      key("data");
      open('{');
      std::visit([&](const auto& d) { data(d); }, a);
      close('}');
    }
    close('}');
  }

  template <class Data>
  void data(const Data& d) {
    for_each_action_field(d, [&](const auto& f, const auto& v) {
      key(f.name);
      value(v);
    });
  }
  void value(std::int32_t n) { number(n); }
  void value(std::uint32_t n) { number(n); }
  void value(std::uint64_t n) { number(n); }
  void value(float f) { confidence(f); }
  void value(const std::string& s) { string(s); }
  void value(MouseButton b) { name(mouse_button_name(b)); }
  void value(ScrollDir d) { name(scroll_dir_name(d)); }

  void open(char bracket) {
    out_.put(bracket);
    first_ = true;
  }
  void close(char bracket) {
    out_.put(bracket);
    first_ = false;
  }
  void element() {
    if (!first_) out_.put(',');
    first_ = false;
  }
  void key(std::string_view k) {
    // The separator and the key in one piece: keys are most of the text.
    char* p = out_.reserve(k.size() + 4);
    if (!first_) *p++ = ',';
    first_ = false;
    *p++ = '"';
    for (const char c : k) *p++ = c;
    *p++ = '"';
    *p++ = ':';
    out_.commit(p);
  }

  void string(const std::string& s) { out_.string(s); }
  void name(std::string_view n) {
    out_.put('"');
    out_.put(n);
    out_.put('"');
  }
  void optional(const std::optional<std::string>& s) {
    if (s) {
      string(*s);
    } else {
      out_.put("null");
    }
  }
  void boolean(bool b) { out_.put(b ? "true" : "false"); }
  template <class Int>
  void number(Int n) {
    out_.number(n);
  }
  void confidence(float f) { out_.commit(write_confidence(out_.reserve(kMaxConfidenceSize), f)); }

  Out& out_;
  bool first_ = true;
};

// A generous guess of the written size, so that long profiles grow the string rarely.
std::size_t size_hint(const MacroProfile& p) {
  return 512 + p.steps.size() * 160;
}

template <class Write>
std::string written(std::size_t hint, Write&& write) {
  std::string text;
  {
    Out out(text, hint);
    Writer writer(out);
    write(writer);
  }
  return text;
}

}  // namespace

std::string profile_to_json(const MacroProfile& profile) {
  return written(size_hint(profile), [&](Writer& w) { w.profile(profile); });
}

std::string profile_list_to_json(const std::vector<MacroProfile>& profiles) {
  std::size_t hint = 2;
  for (const auto& p : profiles) hint += size_hint(p);
  return written(hint, [&](Writer& w) { w.profiles(profiles); });
}

std::string step_list_to_json(const std::vector<MacroStep>& steps) {
  return written(2 + steps.size() * 160, [&](Writer& w) { w.steps(steps); });
}

MacroStep new_step(ActionType action) {
  return new_step_with_comment(std::move(action), "");
}

MacroStep new_step_with_comment(ActionType action, std::string comment) {
  MacroStep step;
  step.id = new_uuid();
  step.action = std::move(action);
  step.enabled = true;
  step.comment = std::move(comment);
  return step;
}

}  // namespace quillon::model
