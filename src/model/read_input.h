#pragma once
// The two inputs the model readers run on, with one set of operations: TextIn reads
// from a profile file's text as it goes (keys in the order of the text, duplicates
// possible), ValueIn from a value the shell has parsed already (keys in byte order,
// each once). The record and action readers are written once over both.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/result.h"
#include "json/describe.h"
#include "json/reader.h"
#include "json/value.h"
#include "model/read_texts.h"

namespace quillon::model::read {

struct TextIn {
  json::Reader* reader;
};
struct ValueIn {
  const json::Value* value;
};

enum class Shape { Object, Array, Other };

inline Shape shape(TextIn in) {
  const char c = in.reader->peek();
  return c == '{' ? Shape::Object : c == '[' ? Shape::Array : Shape::Other;
}
inline Shape shape(ValueIn in) {
  return in.value->is_object() ? Shape::Object : in.value->is_array() ? Shape::Array : Shape::Other;
}

// Calls f with the next value when it is a scalar; an array or an object comes as an
// empty one of its kind, enough to be described in an error.
template <class F>
auto with_scalar(TextIn in, F&& f) -> decltype(f(std::declval<json::Value&>())) {
  auto v = in.reader->read_scalar();
  if (!v) return std::move(v).take_error();
  return f(*v);
}
template <class F>
auto with_scalar(ValueIn in, F&& f) -> decltype(f(std::declval<const json::Value&>())) {
  return f(*in.value);
}

// The invalid-type text for whatever comes next.
template <class In>
Error wrong_type(In in, std::string_view expected) {
  auto r = with_scalar(in, [&](const json::Value& v) -> Result<void> {
    return invalid_type(json::describe(v), expected);
  });
  return std::move(r).take_error();
}

// Visits the members of an object in the input's order. f(key, child) returns whether
// it read the value; a value it left is passed over.
template <class F>
Result<void> each_member(TextIn in, F&& f) {
  json::Reader& r = *in.reader;
  auto opened = r.begin_object();
  if (!opened) return opened;
  for (bool first = true;; first = false) {
    std::string_view key;
    auto more = r.next_key(first, key);
    if (!more) return std::move(more).take_error();
    if (!*more) return {};
    Result<bool> used = f(key, TextIn{&r});
    if (!used) return std::move(used).take_error();
    if (!*used) {
      auto skipped = r.skip_value();
      if (!skipped) return skipped;
    }
  }
}
template <class F>
Result<void> each_member(ValueIn in, F&& f) {
  for (const auto& [key, value] : in.value->as_object()) {
    Result<bool> used = f(std::string_view(key), ValueIn{&value});
    if (!used) return std::move(used).take_error();
  }
  return {};
}

// The elements of an array that holds a record's n fields. Too few fail with the
// invalid-length text expecting `expected`; too many with "trailing characters" in a
// text and with the invalid-length text for the whole length in a value.
template <class F>
Result<void> each_field_element(TextIn in, std::size_t n, std::string_view expected, F&& f) {
  json::Reader& r = *in.reader;
  auto opened = r.begin_array();
  if (!opened) return opened;
  for (std::size_t i = 0; i < n; ++i) {
    auto more = r.next_element(i == 0);
    if (!more) return std::move(more).take_error();
    if (!*more) return invalid_length(i, expected);
    auto done = f(i, TextIn{&r});
    if (!done) return done;
  }
  return r.end_array();
}
template <class F>
Result<void> each_field_element(ValueIn in, std::size_t n, std::string_view expected, F&& f) {
  const json::Array& a = in.value->as_array();
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= a.size()) return invalid_length(i, expected);
    auto done = f(i, ValueIn{&a[i]});
    if (!done) return done;
  }
  if (a.size() > n) return invalid_length(a.size(), kLonger);
  return {};
}

// The elements of an array of any length.
template <class F>
Result<void> each_element(TextIn in, F&& f) {
  json::Reader& r = *in.reader;
  auto opened = r.begin_array();
  if (!opened) return opened;
  for (bool first = true;; first = false) {
    auto more = r.next_element(first);
    if (!more) return std::move(more).take_error();
    if (!*more) return {};
    auto done = f(TextIn{&r});
    if (!done) return done;
  }
}
template <class F>
Result<void> each_element(ValueIn in, F&& f) {
  for (const json::Value& v : in.value->as_array()) {
    auto done = f(ValueIn{&v});
    if (!done) return done;
  }
  return {};
}

inline std::size_t element_count_hint(TextIn) {
  return 0;
}
inline std::size_t element_count_hint(ValueIn in) {
  return in.value->as_array().size();
}

// Keeps the next value for later. A text's value is read whole (members in the order
// of the text, duplicates kept); a parsed value is already held.
inline Result<const json::Value*> hold(TextIn in, std::optional<json::Value>& store) {
  auto v = in.reader->read_value(/*sort_keys=*/false);
  if (!v) return std::move(v).take_error();
  store = std::move(v).value();
  return &*store;
}
inline Result<const json::Value*> hold(ValueIn in, std::optional<json::Value>&) {
  return in.value;
}

}  // namespace quillon::model::read
