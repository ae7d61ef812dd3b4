#include "model/action_read.h"

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "model/action_fields.h"
#include "model/read_rules.h"

namespace quillon::model::read {

namespace {

constexpr std::array<std::string_view, kActionKindCount> kKindNames = {
    "MouseMove", "MouseClick", "MouseDown", "MouseUp",      "Scroll",       "KeyPress",  "KeyDown",
    "KeyUp",     "TypeText",   "Delay",     "WaitForPixel", "WaitForImage", "LoopStart", "LoopEnd"};
constexpr std::array<std::string_view, 3> kButtonNames = {"Left", "Right", "Middle"};
constexpr std::array<std::string_view, 4> kDirectionNames = {"Up", "Down", "Left", "Right"};

constexpr std::string_view kEnumText = "adjacently tagged enum ActionType";
constexpr std::string_view kLoopEndText = "unit variant ActionType::LoopEnd";

std::string struct_variant_text(ActionKind kind) {
  return std::string("struct variant ActionType::") + action_kind_name(kind);
}

template <class In>
Result<void> read_button(In in, MouseButton& out, bool held) {
  auto i = read_variant_name(in, kButtonNames, held);
  if (!i) return std::move(i).take_error();
  out = static_cast<MouseButton>(*i);
  return {};
}

template <class In>
Result<void> read_direction(In in, ScrollDir& out, bool held) {
  auto i = read_variant_name(in, kDirectionNames, held);
  if (!i) return std::move(i).take_error();
  out = static_cast<ScrollDir>(*i);
  return {};
}

template <class In>
[[gnu::always_inline]] inline Result<void> read_value(In in, std::int32_t& out, bool) {
  return read_i32(in, out);
}
template <class In>
[[gnu::always_inline]] inline Result<void> read_value(In in, std::uint32_t& out, bool) {
  return read_u32(in, out);
}
template <class In>
[[gnu::always_inline]] inline Result<void> read_value(In in, std::uint64_t& out, bool) {
  return read_u64(in, out);
}
template <class In>
[[gnu::always_inline]] inline Result<void> read_value(In in, float& out, bool) {
  return read_f32(in, out);
}
template <class In>
[[gnu::always_inline]] inline Result<void> read_value(In in, std::string& out, bool) {
  return read_string(in, out);
}
template <class In>
[[gnu::always_inline]] inline Result<void> read_value(In in, MouseButton& out, bool held) {
  return read_button(in, out, held);
}
template <class In>
[[gnu::always_inline]] inline Result<void> read_value(In in, ScrollDir& out, bool held) {
  return read_direction(in, out, held);
}

// Field i of a kind's data, from field I on; the last one stands for all beyond it.
template <class Data, std::size_t I = 0, class In>
[[gnu::always_inline]] inline Result<void> read_field(std::size_t i, In child, bool held, Data& d) {
  if constexpr (I + 1 < kActionFieldCount<Data>) {
    if (i != I) return read_field<Data, I + 1>(i, child, held, d);
  }
  return read_value(child, d.*std::get<I>(kActionFields<Data>).member, held);
}

// The data of one kind: an object of its fields, or null for LoopEnd.
template <class Data, class In>
Result<void> read_data(ActionKind kind, In in, bool held, ActionType& out) {
  if constexpr (std::is_same_v<Data, LoopEnd>) {
    return with_scalar(in, [&](const json::Value& v) -> Result<void> {
      if (!v.is_null()) return invalid_type(json::describe(v), kLoopEndText);
      out = LoopEnd{};
      return {};
    });
  } else {
    Data& d = out.emplace<Data>();
    if (shape(in) != Shape::Object) return wrong_type(in, struct_variant_text(kind));
    return read_object_fields(in, kActionFieldNames<Data>, 0, [&](std::size_t i, In child) {
      return read_field(i, child, held, d);
    });
  }
}

// The name of a kind: a string or a one-member object, read where it stands.
template <class In>
Result<ActionKind> read_kind_name(In in) {
  auto i = read_variant_name(in, kKindNames, /*held=*/false);
  if (!i) return std::move(i).take_error();
  return static_cast<ActionKind>(*i);
}

template <class In>
Result<void> read_action_object(In in, ActionType& out) {
  // Where the action stands in reading its "type" and "data" members.
  enum class Stage { Nothing, TypeOnly, DataHeld, Complete };
  Stage stage = Stage::Nothing;
  ActionKind kind = ActionKind::LoopEnd;
  typename Held<In>::Store held_store;
  std::optional<typename Held<In>::Input> held;

  auto members = each_member(in, [&](std::string_view key, In child) -> Result<bool> {
    if (key == "type") {
      if (stage == Stage::TypeOnly || stage == Stage::Complete) return duplicate_field("type");
      auto k = read_kind_name(child);
      if (!k) return std::move(k).take_error();
      kind = *k;
      if (stage == Stage::Nothing) {
        stage = Stage::TypeOnly;
        return true;
      }
      auto a = read_action_data(kind, *held, /*held=*/true, out);
      if (!a) return std::move(a).take_error();
      stage = Stage::Complete;
      return true;
    }
    if (key == "data") {
      if (stage == Stage::DataHeld || stage == Stage::Complete) return duplicate_field("data");
      if (stage == Stage::Nothing) {
        auto h = hold(child, held_store);
        if (!h) return std::move(h).take_error();
        held = *h;
        stage = Stage::DataHeld;
        return true;
      }
      auto a = read_action_data(kind, child, /*held=*/false, out);
      if (!a) return std::move(a).take_error();
      stage = Stage::Complete;
      return true;
    }
    return false;
  });
  if (!members) return std::move(members).take_error();
  switch (stage) {
    case Stage::Nothing:
    case Stage::DataHeld:
      return missing_field("type");
    case Stage::TypeOnly:
      if (kind != ActionKind::LoopEnd) return missing_field("data");
      out = LoopEnd{};
      break;
    case Stage::Complete:
      break;
  }
  return {};
}

// [kind name, data]; the name must be a plain string here.
template <class In>
Result<void> read_action_array(In in, ActionType& out) {
  ActionKind kind = ActionKind::LoopEnd;
  return each_field_element(in, 2, kEnumText, [&](std::size_t i, In child) -> Result<void> {
    if (i == 0) {
      return with_scalar(child, [&](const json::Value& v) -> Result<void> {
        if (!v.is_string()) return invalid_type(json::describe(v), "variant identifier");
        const std::size_t k = index_of(kKindNames, v.as_string());
        if (k == kKindNames.size()) return unknown_variant(v.as_string(), kKindNames);
        kind = static_cast<ActionKind>(k);
        return {};
      });
    }
    return read_action_data(kind, child, /*held=*/false, out);
  });
}

}  // namespace

template <class In>
Result<void> read_action(In in, ActionType& out) {
  switch (shape(in)) {
    case Shape::Object:
      return read_action_object(in, out);
    case Shape::Array:
      return read_action_array(in, out);
    case Shape::Other:
      break;
  }
  return wrong_type(in, kEnumText);
}

template <class In>
Result<void> read_action_data(ActionKind kind, In in, bool held, ActionType& out) {
  using Read = Result<void> (*)(ActionKind, In, bool, ActionType&);
  static constexpr auto kReads = []<std::size_t... K>(std::index_sequence<K...>) {
    return std::array<Read, sizeof...(K)>{&read_data<std::variant_alternative_t<K, ActionType>>...};
  }
  (std::make_index_sequence<kActionKindCount>{});
  return kReads[static_cast<std::size_t>(kind)](kind, in, held, out);
}

template Result<void> read_action(TextIn, ActionType&);
template Result<void> read_action(ValueIn, ActionType&);
template Result<void> read_action(DocIn, ActionType&);
template Result<void> read_action_data(ActionKind, TextIn, bool, ActionType&);
template Result<void> read_action_data(ActionKind, ValueIn, bool, ActionType&);
template Result<void> read_action_data(ActionKind, DocIn, bool, ActionType&);

}  // namespace quillon::model::read
