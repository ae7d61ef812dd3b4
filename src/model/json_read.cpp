#include "model/json_read.h"

#include <algorithm>
#include <array>

#include "model/action_read.h"
#include "model/read_rules.h"

namespace quillon::model {

namespace {

using read::DocIn;
using read::TextIn;
using read::ValueIn;

constexpr std::array<std::string_view, 10> kProfileFields = {
    "id",    "name",       "hotkey",     "target_window", "background_mode",
    "steps", "loop_count", "created_at", "updated_at",    "humanization"};
constexpr std::uint32_t kProfileOptional = (1U << 2) | (1U << 3);
constexpr std::array<std::string_view, 4> kStepFields = {"id", "action", "enabled", "comment"};
constexpr std::array<std::string_view, 5> kHumanizationFields = {
    "enabled", "click_jitter_px", "delay_variance_pct", "bezier_movement", "move_speed_ms"};

template <class In>
Result<HumanizationSettings> read_humanization(In in) {
  HumanizationSettings h;
  auto r = read::read_record(in, kHumanizationFields, 0, "struct HumanizationSettings",
                             "struct HumanizationSettings with 5 elements",
                             [&](std::size_t i, In child) -> Result<void> {
                               switch (i) {
                                 case 0:
                                   return read::read_bool(child, h.enabled);
                                 case 1:
                                   return read::read_u32(child, h.click_jitter_px);
                                 case 2:
                                   return read::read_u32(child, h.delay_variance_pct);
                                 case 3:
                                   return read::read_bool(child, h.bezier_movement);
                                 default:
                                   return read::read_u64(child, h.move_speed_ms);
                               }
                             });
  if (!r) return std::move(r).take_error();
  return h;
}

// Into s, which starts as a default step.
template <class In>
Result<void> read_step_into(In in, MacroStep& s) {
  return read::read_record(in, kStepFields, 0, "struct MacroStep",
                           "struct MacroStep with 4 elements",
                           [&](std::size_t i, In child) -> Result<void> {
                             switch (i) {
                               case 0:
                                 return read::read_string(child, s.id);
                               case 1:
                                 return read::read_action(child, s.action);
                               case 2:
                                 return read::read_bool(child, s.enabled);
                               default:
                                 return read::read_string(child, s.comment);
                             }
                           });
}

template <class In>
Result<MacroStep> read_step(In in) {
  MacroStep s;
  auto r = read_step_into(in, s);
  if (!r) return std::move(r).take_error();
  return s;
}

template <class In>
Result<void> read_steps(In in, std::vector<MacroStep>& steps) {
  if (read::shape(in) != read::Shape::Array) return read::wrong_type(in, "a sequence");
  // A step takes many times the room of its smallest text ("0," in a call's array), so
  // a count from the input is trusted only this far; a longer list grows as it is read.
  constexpr std::size_t kMostStepsReserved = 10'082;
  steps.reserve(std::min(read::element_count_hint(in), kMostStepsReserved));
  // Each step is read where it will stay: a profile of 100,000 steps is not moved.
  return read::each_element(in, [&](In child) -> Result<void> {
    auto r = read_step_into(child, steps.emplace_back());
    if (!r) steps.pop_back();
    return r;
  });
}

template <class In>
Result<MacroProfile> read_profile(In in) {
  MacroProfile p;
  auto r = read::read_record(in, kProfileFields, kProfileOptional, "struct MacroProfile",
                             "struct MacroProfile with 10 elements",
                             [&](std::size_t i, In child) -> Result<void> {
                               switch (i) {
                                 case 0:
                                   return read::read_string(child, p.id);
                                 case 1:
                                   return read::read_string(child, p.name);
                                 case 2:
                                   return read::read_string_or_null(child, p.hotkey);
                                 case 3:
                                   return read::read_string_or_null(child, p.target_window);
                                 case 4:
                                   return read::read_bool(child, p.background_mode);
                                 case 5:
                                   return read_steps(child, p.steps);
                                 case 6:
                                   return read::read_u32(child, p.loop_count);
                                 case 7:
                                   return read::read_u64(child, p.created_at);
                                 case 8:
                                   return read::read_u64(child, p.updated_at);
                                 default: {
                                   auto h = read_humanization(child);
                                   if (!h) return std::move(h).take_error();
                                   p.humanization = *h;
                                   return {};
                                 }
                               }
                             });
  if (!r) return std::move(r).take_error();
  return p;
}

// A whole action, or its data, read into a result of its own.
template <class In>
Result<ActionType> action_of(In in) {
  ActionType a;
  auto r = read::read_action(in, a);
  if (!r) return std::move(r).take_error();
  return a;
}
template <class In>
Result<ActionType> action_data_of(ActionKind kind, In in, bool held) {
  ActionType a;
  auto r = read::read_action_data(kind, in, held, a);
  if (!r) return std::move(r).take_error();
  return a;
}

// Text-path errors end with the position where reading stopped.
template <class T>
Result<T> positioned(Result<T> r, const json::Reader& reader) {
  if (r) return r;
  return fail(r.error() + reader.where());
}

}  // namespace

Result<MacroProfile> parse_profile_json(std::string_view text) {
  // A well-formed file reads quicker from its document, its members as written. A text
  // the document refuses (it also refuses what only a file may hold: half a surrogate
  // pair, a number out of range or a deep value where nobody reads it) or a profile
  // that fails is read again as it goes, which words the error and says where.
  if (auto doc = json::Document::parse(text)) {
    if (auto p = read_profile(DocIn{doc->root(), false})) return p;
  }
  json::Reader reader(text);
  if (reader.peek() == '\0') return fail("EOF while parsing a value" + reader.where());
  auto p = read_profile(TextIn{&reader});
  if (!p) return positioned(std::move(p), reader);
  auto end = reader.end_document();
  if (!end) return fail(end.error() + reader.where());
  return p;
}

Result<MacroProfile> profile_from_json(json::Reader& reader) {
  return positioned(read_profile(TextIn{&reader}), reader);
}
Result<MacroStep> step_from_json(json::Reader& reader) {
  return positioned(read_step(TextIn{&reader}), reader);
}
Result<HumanizationSettings> humanization_from_json(json::Reader& reader) {
  return positioned(read_humanization(TextIn{&reader}), reader);
}
Result<ActionType> action_from_json(json::Reader& reader) {
  return positioned(action_of(TextIn{&reader}), reader);
}

Result<MacroProfile> profile_from_value(json::Node value) {
  // Keys in byte order and the later of two equal ones change a result only where the
  // keys of an object repeat or a read fails: taken as written, a profile that reads
  // is the same profile. Only then are the keys sorted, to find the error they name.
  auto as_written = read_profile(DocIn{value, false});
  if (as_written) return as_written;
  return read_profile(DocIn{value, true});
}
Result<MacroProfile> profile_from_value(const json::Value& value) {
  return read_profile(ValueIn{&value});
}
Result<MacroStep> step_from_value(const json::Value& value) {
  return read_step(ValueIn{&value});
}
Result<HumanizationSettings> humanization_from_value(const json::Value& value) {
  return read_humanization(ValueIn{&value});
}
Result<ActionType> action_from_value(const json::Value& value) {
  return action_of(ValueIn{&value});
}

Result<ActionType> action_data_from_json(ActionKind kind, json::Reader& reader) {
  return positioned(action_data_of(kind, TextIn{&reader}, false), reader);
}
Result<ActionType> action_data_from_json(ActionKind kind, const json::Value& data, bool held) {
  return action_data_of(kind, ValueIn{&data}, held);
}

}  // namespace quillon::model
