/*
 * Walks the JSON text once and fills a MacroProfile field by field, with no tree in between.
 * simdjson_profile loops over the top-level keys and the steps and passes each step's action
 * object to action, which picks the variant by its type name; small readers convert the leaf
 * values. simdjson's results are converted without testing an error code, so a wrong type leaves
 * as a simdjson_error exception.
 */
#pragma once
// A profile read with simdjson's on-demand parser straight into the model, for the
// benchmark's yardstick: the object form as the writers produce it, no error texts.

#include <simdjson.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "model/types.h"

namespace quillon::bench {

namespace simdjson_detail {

using simdjson::ondemand::object;
using simdjson::ondemand::value;

// The view points into the parser's own buffer, which the next iterate reuses, so the characters
// are copied into a string the model can keep.
inline std::string text(value v) {
  return std::string(std::string_view(v.get_string()));
}
inline std::int32_t i32(value v) {
  return static_cast<std::int32_t>(std::int64_t(v.get_int64()));
}
inline std::uint64_t u64(value v) {
  return std::uint64_t(v.get_uint64());
}

// Tries the values 0 to count - 1 until name_of returns the text, so the enumerators have to run
// from 0 without gaps. With count 3 it tries 0, 1 and 2; an unknown name gives T{}, the value 0.
template <class T>
T enum_named(value v, const char* (*name_of)(T), int count) {
  const std::string_view s = v.get_string();
  for (int i = 0; i < count; ++i) {
    if (name_of(static_cast<T>(i)) == s) return static_cast<T>(i);
  }
  return T{};
}

// The type has to come before the payload, because the branch is chosen from the type seen so far;
// the payload's own key is not looked at. An object with only a type, or with one no branch knows,
// comes out as LoopEnd.
inline model::ActionType action(object a) {
  using namespace model;  // NOLINT
  std::string_view type;
  ActionType out = LoopEnd{};
  for (auto field : a) {
    const std::string_view key = field.unescaped_key();
    if (key == "type") {
      type = field.value().get_string();
      continue;
    }
    object d = field.value().get_object();
    const auto xy = [](object& o, std::int32_t& x, std::int32_t& y) {
      x = i32(o["x"]);
      y = i32(o["y"]);
    };
    const auto button = [](object& o) {
      return enum_named<MouseButton>(o["button"], mouse_button_name, 3);
    };
    if (type == "MouseMove") {
      MouseMove m;
      xy(d, m.x, m.y);
      out = m;
    } else if (type == "MouseClick") {
      MouseClick m;
      xy(d, m.x, m.y);
      m.button = button(d);
      out = m;
    } else if (type == "MouseDown") {
      MouseDown m;
      xy(d, m.x, m.y);
      m.button = button(d);
      out = m;
    } else if (type == "MouseUp") {
      MouseUp m;
      xy(d, m.x, m.y);
      m.button = button(d);
      out = m;
    } else if (type == "Scroll") {
      Scroll s;
      xy(d, s.x, s.y);
      s.direction = enum_named<ScrollDir>(d["direction"], scroll_dir_name, 4);
      s.amount = i32(d["amount"]);
      out = s;
    } else if (type == "KeyPress") {
      out = KeyPress{text(d["key"])};
    } else if (type == "KeyDown") {
      out = KeyDown{text(d["key"])};
    } else if (type == "KeyUp") {
      out = KeyUp{text(d["key"])};
    } else if (type == "TypeText") {
      out = TypeText{text(d["text"])};
    } else if (type == "Delay") {
      out = Delay{u64(d["ms"])};
    } else if (type == "WaitForPixel") {
      WaitForPixel w;
      xy(d, w.x, w.y);
      w.color = text(d["color"]);
      w.timeout_ms = u64(d["timeout_ms"]);
      out = w;
    } else if (type == "WaitForImage") {
      WaitForImage w;
      w.template_b64 = text(d["template_b64"]);
      w.confidence = static_cast<float>(double(d["confidence"].get_double()));
      w.timeout_ms = u64(d["timeout_ms"]);
      out = w;
    } else if (type == "LoopStart") {
      out = LoopStart{static_cast<std::uint32_t>(u64(d["count"]))};
    }
  }
  return out;
}

}  // namespace simdjson_detail

// The profile in text, which holds simdjson's padding after its end.
inline model::MacroProfile simdjson_profile(simdjson::ondemand::parser& parser,
                                            const simdjson::padded_string& json) {
  using namespace simdjson_detail;  // NOLINT
  model::MacroProfile p;
  auto doc = parser.iterate(json);
  for (auto field : doc.get_object()) {
    const std::string_view key = field.unescaped_key();
    // A key without a branch below leaves v unread, and the loop skips over it.
    value v = field.value();
    if (key == "id") {
      p.id = text(v);
    } else if (key == "name") {
      p.name = text(v);
    } else if (key == "hotkey") {
      // Null is tested first because get_string would fail on it; the field then keeps its
      // default.
      if (!v.is_null()) p.hotkey = text(v);
    } else if (key == "target_window") {
      if (!v.is_null()) p.target_window = text(v);
    } else if (key == "background_mode") {
      p.background_mode = v.get_bool();
    } else if (key == "steps") {
      for (auto element : v.get_array()) {
        // The reference holds only until the next emplace_back, which may move the steps, so it is
        // not used past this pass.
        model::MacroStep& s = p.steps.emplace_back();
        for (auto sf : element.get_object()) {
          const std::string_view k = sf.unescaped_key();
          if (k == "id") {
            s.id = text(sf.value());
          } else if (k == "action") {
            s.action = action(sf.value().get_object());
          } else if (k == "enabled") {
            s.enabled = sf.value().get_bool();
          } else if (k == "comment") {
            s.comment = text(sf.value());
          }
        }
      }
    } else if (key == "loop_count") {
      p.loop_count = static_cast<std::uint32_t>(u64(v));
    } else if (key == "created_at") {
      p.created_at = u64(v);
    } else if (key == "updated_at") {
      p.updated_at = u64(v);
    } else if (key == "humanization") {
      object h = v.get_object();
      // A lookup by name throws when the key is absent, so all five have to be there once
      // humanization is; a missing top-level key just keeps its default.
      p.humanization.enabled = h["enabled"].get_bool();
      p.humanization.click_jitter_px = static_cast<std::uint32_t>(u64(h["click_jitter_px"]));
      p.humanization.delay_variance_pct = static_cast<std::uint32_t>(u64(h["delay_variance_pct"]));
      p.humanization.bezier_movement = h["bezier_movement"].get_bool();
      p.humanization.move_speed_ms = u64(h["move_speed_ms"]);
    }
  }
  return p;
}

}  // namespace quillon::bench
