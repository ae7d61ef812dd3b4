#pragma once
// The members of each action's data, in their written order: one table that the reader
// and both writers walk, so that a field is added in one place. A member's type says
// how its value is read and written (a button or direction by its name, the confidence
// in its short form).

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

#include "model/types.h"

namespace quillon::model {

template <class Data, class Value>
struct ActionField {
  std::string_view name;
  Value Data::*member;
};

template <class Data, class Value>
constexpr ActionField<Data, Value> field(std::string_view name, Value Data::*member) {
  return {name, member};
}

template <class Data>
inline constexpr std::tuple<> kActionFields{};

template <class Click>
inline constexpr auto kClickFields =
    std::tuple{field("x", &Click::x), field("y", &Click::y), field("button", &Click::button)};

template <>
inline constexpr auto kActionFields<MouseMove> =
    std::tuple{field("x", &MouseMove::x), field("y", &MouseMove::y)};
template <>
inline constexpr auto kActionFields<MouseClick> = kClickFields<MouseClick>;
template <>
inline constexpr auto kActionFields<MouseDown> = kClickFields<MouseDown>;
template <>
inline constexpr auto kActionFields<MouseUp> = kClickFields<MouseUp>;
template <>
inline constexpr auto kActionFields<Scroll> =
    std::tuple{field("x", &Scroll::x), field("y", &Scroll::y),
               field("direction", &Scroll::direction), field("amount", &Scroll::amount)};
template <>
inline constexpr auto kActionFields<KeyPress> = std::tuple{field("key", &KeyPress::key)};
template <>
inline constexpr auto kActionFields<KeyDown> = std::tuple{field("key", &KeyDown::key)};
template <>
inline constexpr auto kActionFields<KeyUp> = std::tuple{field("key", &KeyUp::key)};
template <>
inline constexpr auto kActionFields<TypeText> = std::tuple{field("text", &TypeText::text)};
template <>
inline constexpr auto kActionFields<Delay> = std::tuple{field("ms", &Delay::ms)};
template <>
inline constexpr auto kActionFields<WaitForPixel> = std::tuple{
    field("x", &WaitForPixel::x), field("y", &WaitForPixel::y),
    field("color", &WaitForPixel::color), field("timeout_ms", &WaitForPixel::timeout_ms)};
template <>
inline constexpr auto kActionFields<WaitForImage> = std::tuple{
    field("template_b64", &WaitForImage::template_b64),
    field("confidence", &WaitForImage::confidence), field("timeout_ms", &WaitForImage::timeout_ms)};
template <>
inline constexpr auto kActionFields<LoopStart> = std::tuple{field("count", &LoopStart::count)};

template <class Data>
inline constexpr std::size_t kActionFieldCount =
    std::tuple_size_v<std::remove_cv_t<decltype(kActionFields<Data>)>>;

// The field names of a kind's data, in order.
template <class Data>
inline constexpr auto kActionFieldNames = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<std::string_view, sizeof...(I)>{std::get<I>(kActionFields<Data>).name...};
}
(std::make_index_sequence<kActionFieldCount<Data>>{});

// Calls visit(field, value) for each field of d in order.
template <class Data, class Visit>
void for_each_action_field(const Data& d, Visit&& visit) {
  std::apply([&](const auto&... f) { (visit(f, d.*f.member), ...); }, kActionFields<Data>);
}

}  // namespace quillon::model
