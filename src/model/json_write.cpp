#include "model/json_write.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "json/write.h"
#include "model/uuid.h"

namespace quillon::model {

namespace {

// Writes straight into one string: profiles of many thousand steps are written on
// every save. Pretty and compact differ only in the whitespace between tokens.
template <bool kPretty>
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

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
      out_ += "[]";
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
      out_ += "[]";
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
    out_ += '"';
    out_ += action_kind_name(a);
    out_ += '"';
    if (!std::holds_alternative<LoopEnd>(a)) {
      key("data");
      open('{');
      std::visit([&](const auto& d) { data(d); }, a);
      close('}');
    }
    close('}');
  }

  void point(std::int32_t x, std::int32_t y) {
    key("x");
    number(x);
    key("y");
    number(y);
  }
  template <class Click>
  void button_data(const Click& d) {
    point(d.x, d.y);
    key("button");
    name(mouse_button_name(d.button));
  }
  void data(const MouseMove& d) { point(d.x, d.y); }
  void data(const MouseClick& d) { button_data(d); }
  void data(const MouseDown& d) { button_data(d); }
  void data(const MouseUp& d) { button_data(d); }
  void data(const Scroll& d) {
    point(d.x, d.y);
    key("direction");
    name(scroll_dir_name(d.direction));
    key("amount");
    number(d.amount);
  }
  void data(const KeyPress& d) { key_data(d.key); }
  void data(const KeyDown& d) { key_data(d.key); }
  void data(const KeyUp& d) { key_data(d.key); }
  void data(const TypeText& d) {
    key("text");
    string(d.text);
  }
  void data(const Delay& d) {
    key("ms");
    number(d.ms);
  }
  void data(const WaitForPixel& d) {
    point(d.x, d.y);
    key("color");
    string(d.color);
    key("timeout_ms");
    number(d.timeout_ms);
  }
  void data(const WaitForImage& d) {
    key("template_b64");
    string(d.template_b64);
    key("confidence");
    confidence(d.confidence);
    key("timeout_ms");
    number(d.timeout_ms);
  }
  void data(const LoopStart& d) {
    key("count");
    number(d.count);
  }
  void data(const LoopEnd&) {}
  void key_data(const std::string& k) {
    key("key");
    string(k);
  }

  void open(char bracket) {
    out_ += bracket;
    ++level_;
    first_ = true;
  }
  void close(char bracket) {
    --level_;
    if constexpr (kPretty) newline();
    out_ += bracket;
    first_ = false;
  }
  void element() {
    if (!first_) out_ += ',';
    first_ = false;
    if constexpr (kPretty) newline();
  }
  void key(std::string_view k) {
    element();
    out_ += '"';
    out_ += k;
    out_ += kPretty ? "\": " : "\":";
  }
  void newline() {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(level_) * 2, ' ');
  }

  void string(const std::string& s) { json::append_string(out_, s); }
  void name(const char* n) {
    out_ += '"';
    out_ += n;
    out_ += '"';
  }
  void optional(const std::optional<std::string>& s) {
    if (s) {
      string(*s);
    } else {
      out_ += "null";
    }
  }
  void boolean(bool b) { out_ += b ? "true" : "false"; }
  template <class Int>
  void number(Int n) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    out_.append(buf, r.ptr);
  }
  void confidence(float f) {
    if (!std::isfinite(f)) {
      out_ += "null";
      return;
    }
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    // Readers take a number as a double first and then the nearest float to that. For
    // a few floats the shortest text falls between the two roundings (7.038531e-26
    // comes back one float off), so those get the fewest further digits that survive.
    for (int precision = 9; !reads_back(std::string_view(buf, r.ptr), f) && precision <= 17;
         ++precision) {
      r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, precision);
    }
    const std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    out_ += text;
    if (text.find_first_of(".e") == std::string_view::npos) out_ += ".0";
  }
  static bool reads_back(std::string_view text, float f) {
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return static_cast<float>(d) == f;
  }

  std::string& out_;
  int level_ = 0;
  bool first_ = true;
};

// A generous guess of the written size, so that long profiles grow the string rarely.
std::size_t size_hint(const MacroProfile& p, bool pretty) {
  return 512 + p.steps.size() * (pretty ? 256 : 160);
}

}  // namespace

std::string profile_to_json(const MacroProfile& profile) {
  std::string out;
  out.reserve(size_hint(profile, false));
  Writer<false>(out).profile(profile);
  return out;
}

std::string profile_list_to_json(const std::vector<MacroProfile>& profiles) {
  std::string out;
  std::size_t hint = 2;
  for (const auto& p : profiles) hint += size_hint(p, false);
  out.reserve(hint);
  Writer<false>(out).profiles(profiles);
  return out;
}

std::string step_list_to_json(const std::vector<MacroStep>& steps) {
  std::string out;
  out.reserve(2 + steps.size() * 160);
  Writer<false>(out).steps(steps);
  return out;
}

std::string profile_to_pretty_json(const MacroProfile& profile) {
  std::string out;
  out.reserve(size_hint(profile, true));
  Writer<true>(out).profile(profile);
  return out;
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
