#pragma once
// The value rules and record forms shared by the profile, step, humanization and
// action readers, over each input of read_input.h.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/read_input.h"

namespace quillon::model::read {

inline std::size_t index_of(std::span<const std::string_view> names, std::string_view key) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The first byte settles most comparisons without a call.
    const std::string_view n = names[i];
    if (n.size() == key.size() && (n.empty() || n[0] == key[0]) && n == key) return i;
  }
  return names.size();
}

// A document's well-typed values are taken in place; with_scalar builds a Value, which
// is needed only to describe a fault.
template <class In>
constexpr bool kInPlace = std::is_same_v<In, DocIn>;

template <class In>
Result<void> read_string(In in, std::string& out) {
  if constexpr (kInPlace<In>) {
    if (in.node.is_string() && !in.node.lone_surrogate()) {
      out.assign(in.node.as_string());
      return {};
    }
  }
  return with_scalar(in, [&](auto& v) -> Result<void> {
    if (!v.is_string()) return invalid_type(json::describe(v), kString);
    out = std::move(v.as_string());  // moves on the text path, copies a parsed value
    return {};
  });
}

template <class In>
Result<void> read_string_or_null(In in, std::optional<std::string>& out) {
  return with_scalar(in, [&](auto& v) -> Result<void> {
    if (v.is_null()) {
      out.reset();
      return {};
    }
    if (!v.is_string()) return invalid_type(json::describe(v), kString);
    out = std::move(v.as_string());
    return {};
  });
}

template <class In>
Result<void> read_bool(In in, bool& out) {
  if constexpr (kInPlace<In>) {
    if (in.node.kind() == json::Kind::Bool) {
      out = in.node.as_bool();
      return {};
    }
  }
  return with_scalar(in, [&](const json::Value& v) -> Result<void> {
    if (!v.is_bool()) return invalid_type(json::describe(v), kBoolean);
    out = v.as_bool();
    return {};
  });
}

// Unsigned integers: an unsigned integer within the range; any negative integer or one
// above the range is an invalid value, everything else an invalid type.
template <class UInt, class In>
Result<void> read_unsigned(In in, UInt& out, std::string_view kind_name) {
  if constexpr (kInPlace<In>) {
    if (in.node.kind() == json::Kind::UInt &&
        in.node.as_uint() <= std::numeric_limits<UInt>::max()) {
      out = static_cast<UInt>(in.node.as_uint());
      return {};
    }
  }
  return with_scalar(in, [&](const json::Value& v) -> Result<void> {
    if (v.kind() == json::Kind::UInt) {
      if (v.as_uint() > std::numeric_limits<UInt>::max()) {
        return invalid_value(json::describe(v), kind_name);
      }
      out = static_cast<UInt>(v.as_uint());
      return {};
    }
    if (v.kind() == json::Kind::NegInt) return invalid_value(json::describe(v), kind_name);
    return invalid_type(json::describe(v), kind_name);
  });
}

template <class In>
Result<void> read_u32(In in, std::uint32_t& out) {
  return read_unsigned(in, out, kU32);
}
template <class In>
Result<void> read_u64(In in, std::uint64_t& out) {
  return read_unsigned(in, out, kU64);
}

template <class In>
Result<void> read_i32(In in, std::int32_t& out) {
  if constexpr (kInPlace<In>) {
    const json::Kind k = in.node.kind();
    if (k == json::Kind::UInt && in.node.as_uint() <= 2147483647U) {
      out = static_cast<std::int32_t>(in.node.as_uint());
      return {};
    }
    if (k == json::Kind::NegInt && in.node.as_neg_int() >= -2147483648LL) {
      out = static_cast<std::int32_t>(in.node.as_neg_int());
      return {};
    }
  }
  return with_scalar(in, [&](const json::Value& v) -> Result<void> {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (v.kind() == json::Kind::UInt) {
      if (v.as_uint() > static_cast<std::uint64_t>(kMax)) {
        return invalid_value(json::describe(v), kI32);
      }
      out = static_cast<std::int32_t>(v.as_uint());
      return {};
    }
    if (v.kind() == json::Kind::NegInt) {
      if (v.as_neg_int() < kMin) return invalid_value(json::describe(v), kI32);
      out = static_cast<std::int32_t>(v.as_neg_int());
      return {};
    }
    return invalid_type(json::describe(v), kI32);
  });
}

// Any number, taken as the nearest 32-bit float to what was written: rounding through
// a double first lands one float off for a few texts. One beyond the float range would
// turn infinite, which the writers can't write back, so it is refused.
inline float nearest_f32(const json::Value& v, std::string_view text) {
  // A parsed Value keeps only the double: its shortest text stands for what was written.
  std::array<char, 32> shortest{};
  if (text.empty() && v.kind() == json::Kind::Float) {
    const auto written =
        std::to_chars(shortest.data(), shortest.data() + shortest.size(), v.as_float());
    text =
        std::string_view(shortest.data(), static_cast<std::size_t>(written.ptr - shortest.data()));
  }
  if (!text.empty()) {
    float f = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
    if (ec == std::errc{} && end == text.data() + text.size()) return f;
    // Out of the float range: the double says which way.
  }
  switch (v.kind()) {
    case json::Kind::UInt:
      return static_cast<float>(v.as_uint());
    case json::Kind::NegInt:
      return static_cast<float>(v.as_neg_int());
    default:
      return static_cast<float>(v.as_float());
  }
}

template <class In>
Result<void> read_f32(In in, float& out) {
  return with_number(in, [&](const json::Value& v, std::string_view text) -> Result<void> {
    if (!v.is_number()) return invalid_type(json::describe(v), kF32);
    const float f = nearest_f32(v, text);
    if (!std::isfinite(f)) return invalid_value(json::describe(v), kF32);
    out = f;
    return {};
  });
}

// The members of an object, each of `names` at most once and all of them but those in
// `optional` (a bit per field) required. read_field(i, child) reads field i.
template <class In, class ReadField>
Result<void> read_object_fields(In in, std::span<const std::string_view> names,
                                std::uint32_t optional, ReadField&& read_field) {
  std::uint32_t seen = 0;
  auto members = each_member(in, [&](std::string_view key, In child) -> Result<bool> {
    const std::size_t i = index_of(names, key);
    if (i == names.size()) return false;
    if ((seen >> i) & 1U) return duplicate_field(names[i]);
    seen |= 1U << i;
    auto r = read_field(i, child);
    if (!r) return std::move(r).take_error();
    return true;
  });
  if (!members) return members;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!(((seen | optional) >> i) & 1U)) return missing_field(names[i]);
  }
  return {};
}

// A record in its object form or its array form (the fields in declared order).
template <class In, class ReadField>
Result<void> read_record(In in, std::span<const std::string_view> names, std::uint32_t optional,
                         std::string_view struct_text, std::string_view array_text,
                         ReadField&& read_field) {
  switch (shape(in)) {
    case Shape::Object:
      return read_object_fields(in, names, optional, read_field);
    case Shape::Array:
      return each_field_element(in, names.size(), array_text, read_field);
    case Shape::Other:
      break;
  }
  return wrong_type(in, struct_text);
}

// A name out of `names`: the name as a string, or an object with that name as its one
// key and null as its value. Where `held`, that value may also be an empty object.
inline Result<std::size_t> read_variant_name(ValueIn in, std::span<const std::string_view> names,
                                             bool held) {
  const json::Value& v = *in.value;
  if (v.is_string()) {
    const std::size_t i = index_of(names, v.as_string());
    if (i == names.size()) return unknown_variant(v.as_string(), names);
    return i;
  }
  if (!v.is_object()) return invalid_type(json::describe(v), "string or map");
  const json::Object& o = v.as_object();
  if (o.size() != 1) return invalid_value("map", "map with a single key");
  const std::size_t i = index_of(names, o[0].first);
  if (i == names.size()) return unknown_variant(o[0].first, names);
  const json::Value& unit = o[0].second;
  const bool empty_object = unit.is_object() && unit.as_object().empty();
  if (!unit.is_null() && !(held && empty_object)) {
    return invalid_type(json::describe(unit), "unit");
  }
  return i;
}

inline Result<std::size_t> read_variant_name(DocIn in, std::span<const std::string_view> names,
                                             bool held) {
  const json::Node& v = in.node;
  const auto named = [&](json::Node name) -> Result<std::size_t> {
    const std::size_t i = index_of(names, name.as_string());
    if (i < names.size()) return i;
    if (name.lone_surrogate()) return lone_surrogate_fault(name);
    return unknown_variant(name.as_string(), names);
  };
  if (v.is_string()) return named(v);
  if (!v.is_object()) return wrong_type(in, "string or map");
  // A call's object holds each key once; a held text's keeps what was written.
  std::size_t count = v.size();
  json::Node key = v.first_child();
  json::Node unit = key.next();
  if (in.sorted && count > 1) {
    const json::SortedMembers members(v);
    count = static_cast<std::size_t>(members.end() - members.begin());
    key = members.begin()->key_node;
    unit = members.begin()->value;
  }
  if (count != 1) return invalid_value("map", "map with a single key");
  auto i = named(key);
  if (!i) return i;
  const bool empty_object = unit.is_object() && unit.size() == 0;
  if (!unit.is_null() && !(held && empty_object)) return wrong_type(DocIn{unit, in.sorted}, "unit");
  return i;
}

// Read straight from a text, a name is never held.
inline Result<std::size_t> read_variant_name(TextIn in, std::span<const std::string_view> names,
                                             bool /*held*/) {
  json::Reader& r = *in.reader;
  if (shape(in) != Shape::Object) {
    return with_scalar(in, [&](const json::Value& v) -> Result<std::size_t> {
      if (!v.is_string()) return invalid_type(json::describe(v), "string or map");
      const std::size_t i = index_of(names, v.as_string());
      if (i == names.size()) return unknown_variant(v.as_string(), names);
      return i;
    });
  }
  auto opened = r.begin_object();
  if (!opened) return std::move(opened).take_error();
  std::string_view key;
  auto first = r.next_key(true, key);
  if (!first) return std::move(first).take_error();
  if (!*first) return invalid_value("map", "map with a single key");
  const std::size_t i = index_of(names, key);
  if (i == names.size()) return unknown_variant(key, names);
  auto unit = with_scalar(in, [&](const json::Value& v) -> Result<void> {
    if (!v.is_null()) return invalid_type(json::describe(v), "unit");
    return {};
  });
  if (!unit) return std::move(unit).take_error();
  auto more = r.next_key(false, key);
  if (!more) return std::move(more).take_error();
  if (*more) return invalid_value("map", "map with a single key");
  return i;
}

}  // namespace quillon::model::read
