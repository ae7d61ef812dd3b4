#include "model/action_read.h"

#include <array>
#include <optional>
#include <string>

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

// The data object of a kind with members.
template <class In, std::size_t N, class ReadField>
Result<void> read_data_fields(ActionKind kind, In in, const std::array<std::string_view, N>& names,
                              ReadField&& read_field) {
  if (shape(in) != Shape::Object) return wrong_type(in, struct_variant_text(kind));
  return read_object_fields(in, names, 0, read_field);
}

template <class Data, class In>
Result<void> read_point_button(ActionKind kind, In in, bool held, ActionType& out) {
  static constexpr std::array<std::string_view, 3> names = {"x", "y", "button"};
  Data& d = out.emplace<Data>();
  return read_data_fields(kind, in, names, [&](std::size_t i, In child) -> Result<void> {
    switch (i) {
      case 0:
        return read_i32(child, d.x);
      case 1:
        return read_i32(child, d.y);
      default:
        return read_button(child, d.button, held);
    }
  });
}

template <class Data, class In>
Result<void> read_key(ActionKind kind, In in, ActionType& out) {
  static constexpr std::array<std::string_view, 1> names = {"key"};
  Data& d = out.emplace<Data>();
  return read_data_fields(kind, in, names,
                          [&](std::size_t, In child) { return read_string(child, d.key); });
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
  switch (kind) {
    case ActionKind::MouseMove: {
      static constexpr std::array<std::string_view, 2> names = {"x", "y"};
      MouseMove& d = out.emplace<MouseMove>();
      return read_data_fields(kind, in, names, [&](std::size_t i, In child) {
        return read_i32(child, i == 0 ? d.x : d.y);
      });
    }
    case ActionKind::MouseClick:
      return read_point_button<MouseClick>(kind, in, held, out);
    case ActionKind::MouseDown:
      return read_point_button<MouseDown>(kind, in, held, out);
    case ActionKind::MouseUp:
      return read_point_button<MouseUp>(kind, in, held, out);
    case ActionKind::Scroll: {
      static constexpr std::array<std::string_view, 4> names = {"x", "y", "direction", "amount"};
      Scroll& d = out.emplace<Scroll>();
      return read_data_fields(kind, in, names, [&](std::size_t i, In child) -> Result<void> {
        switch (i) {
          case 0:
            return read_i32(child, d.x);
          case 1:
            return read_i32(child, d.y);
          case 2:
            return read_direction(child, d.direction, held);
          default:
            return read_i32(child, d.amount);
        }
      });
    }
    case ActionKind::KeyPress:
      return read_key<KeyPress>(kind, in, out);
    case ActionKind::KeyDown:
      return read_key<KeyDown>(kind, in, out);
    case ActionKind::KeyUp:
      return read_key<KeyUp>(kind, in, out);
    case ActionKind::TypeText: {
      static constexpr std::array<std::string_view, 1> names = {"text"};
      TypeText& d = out.emplace<TypeText>();
      return read_data_fields(kind, in, names,
                              [&](std::size_t, In child) { return read_string(child, d.text); });
    }
    case ActionKind::Delay: {
      static constexpr std::array<std::string_view, 1> names = {"ms"};
      Delay& d = out.emplace<Delay>();
      return read_data_fields(kind, in, names,
                              [&](std::size_t, In child) { return read_u64(child, d.ms); });
    }
    case ActionKind::WaitForPixel: {
      static constexpr std::array<std::string_view, 4> names = {"x", "y", "color", "timeout_ms"};
      WaitForPixel& d = out.emplace<WaitForPixel>();
      return read_data_fields(kind, in, names, [&](std::size_t i, In child) -> Result<void> {
        switch (i) {
          case 0:
            return read_i32(child, d.x);
          case 1:
            return read_i32(child, d.y);
          case 2:
            return read_string(child, d.color);
          default:
            return read_u64(child, d.timeout_ms);
        }
      });
    }
    case ActionKind::WaitForImage: {
      static constexpr std::array<std::string_view, 3> names = {"template_b64", "confidence",
                                                                "timeout_ms"};
      WaitForImage& d = out.emplace<WaitForImage>();
      return read_data_fields(kind, in, names, [&](std::size_t i, In child) -> Result<void> {
        switch (i) {
          case 0:
            return read_string(child, d.template_b64);
          case 1:
            return read_f32(child, d.confidence);
          default:
            return read_u64(child, d.timeout_ms);
        }
      });
    }
    case ActionKind::LoopStart: {
      static constexpr std::array<std::string_view, 1> names = {"count"};
      LoopStart& d = out.emplace<LoopStart>();
      return read_data_fields(kind, in, names,
                              [&](std::size_t, In child) { return read_u32(child, d.count); });
    }
    case ActionKind::LoopEnd:
      break;
  }
  return with_scalar(in, [&](const json::Value& v) -> Result<void> {
    if (!v.is_null()) return invalid_type(json::describe(v), kLoopEndText);
    out = LoopEnd{};
    return {};
  });
}

template Result<void> read_action(TextIn, ActionType&);
template Result<void> read_action(ValueIn, ActionType&);
template Result<void> read_action(DocIn, ActionType&);
template Result<void> read_action_data(ActionKind, TextIn, bool, ActionType&);
template Result<void> read_action_data(ActionKind, ValueIn, bool, ActionType&);
template Result<void> read_action_data(ActionKind, DocIn, bool, ActionType&);

}  // namespace quillon::model::read
