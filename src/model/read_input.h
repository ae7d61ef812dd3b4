#pragma once
// The inputs the model readers run on, with one set of operations: TextIn reads from a
// profile file's text as it goes (keys in the order of the text, duplicates possible),
// ValueIn from a value the shell has parsed already (keys in byte order, each once),
// DocIn from a document (json/document.h): a page call's, read with the keys in byte
// order and each once as ValueIn, or a value held from a file's text, read as written.
// The record and action readers are written once over all of them.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/result.h"
#include "json/describe.h"
#include "json/document.h"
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
struct DocIn {
  json::Node node;
  bool sorted;  // keys in byte order, each once
};

enum class Shape { Object, Array, Other };

inline Shape shape(TextIn in) {
  const char c = in.reader->peek();
  return c == '{' ? Shape::Object : c == '[' ? Shape::Array : Shape::Other;
}
inline Shape shape(ValueIn in) {
  return in.value->is_object() ? Shape::Object : in.value->is_array() ? Shape::Array : Shape::Other;
}
inline Shape shape(DocIn in) {
  return in.node.is_object() ? Shape::Object : in.node.is_array() ? Shape::Array : Shape::Other;
}

// In a file's text a string that holds half of a surrogate pair may stand where nobody
// reads it; taking its text is the error a strict parse would have given.
inline Error lone_surrogate_fault(json::Node string) {
  return fail(string.string_fault());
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
template <class F>
auto with_scalar(DocIn in, F&& f) -> decltype(f(std::declval<json::Value&>())) {
  if (in.node.is_string() && in.node.lone_surrogate()) return lone_surrogate_fault(in.node);
  json::Value v = in.node.scalar();
  return f(v);
}

// Calls f with the next value and, for a number, its text as written (empty where only
// the parsed value is left).
template <class F>
auto with_number(TextIn in, F&& f) -> decltype(f(std::declval<const json::Value&>(), "")) {
  const char c = in.reader->peek();
  if (c == '-' || (c >= '0' && c <= '9')) {
    std::string_view text;
    auto v = in.reader->read_number(text);
    if (!v) return std::move(v).take_error();
    return f(*v, text);
  }
  return with_scalar(in, [&](const json::Value& v) { return f(v, std::string_view()); });
}
template <class F>
auto with_number(ValueIn in, F&& f) -> decltype(f(std::declval<const json::Value&>(), "")) {
  return f(*in.value, std::string_view());
}
template <class F>
auto with_number(DocIn in, F&& f) -> decltype(f(std::declval<const json::Value&>(), "")) {
  const json::Kind k = in.node.kind();
  if (k == json::Kind::UInt || k == json::Kind::NegInt || k == json::Kind::Float) {
    return f(in.node.scalar(), in.node.number_text());
  }
  return with_scalar(in, [&](const json::Value& v) { return f(v, std::string_view()); });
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
    // A key holding half a surrogate pair matches no field, so it is passed over.
    bool lone = false;
    auto more = r.next_key(first, key, &lone);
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
template <class F>
Result<void> each_member(DocIn in, F&& f) {
  if (in.sorted) {
    const json::SortedMembers members(in.node);
    for (const auto& m : members) {
      Result<bool> used = f(m.key, DocIn{m.value, true});
      if (!used) return std::move(used).take_error();
    }
    return {};
  }
  json::Node key = in.node.first_child();
  for (std::size_t i = 0; i < in.node.size(); ++i) {
    const json::Node value = key.next();
    Result<bool> used = f(key.as_string(), DocIn{value, false});
    if (!used) return std::move(used).take_error();
    key = value.next();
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
template <class F>
Result<void> each_field_element(DocIn in, std::size_t n, std::string_view expected, F&& f) {
  const std::size_t size = in.node.size();
  json::Node element = in.node.first_child();
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= size) return invalid_length(i, expected);
    auto done = f(i, DocIn{element, in.sorted});
    if (!done) return done;
    element = element.next();
  }
  if (size > n) return invalid_length(size, kLonger);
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

template <class F>
Result<void> each_element(DocIn in, F&& f) {
  json::Node element = in.node.first_child();
  for (std::size_t i = 0; i < in.node.size(); ++i) {
    auto done = f(DocIn{element, in.sorted});
    if (!done) return done;
    element = element.next();
  }
  return {};
}

inline std::size_t element_count_hint(TextIn) {
  return 0;
}
inline std::size_t element_count_hint(ValueIn in) {
  return in.value->as_array().size();
}
inline std::size_t element_count_hint(DocIn in) {
  return in.node.size();
}

// Keeps the next value for later: what hold() gives for each input, and where it keeps
// what it read. A text's value is read whole into a document (members in the order of
// the text, duplicates kept); a parsed value is already held.
template <class In>
struct Held {
  using Input = In;
  struct Store {};
};
template <>
struct Held<TextIn> {
  using Input = DocIn;
  using Store = std::optional<json::Document>;
};

inline Result<DocIn> hold(TextIn in, std::optional<json::Document>& store) {
  auto d = json::Document::read(*in.reader);
  if (!d) return std::move(d).take_error();
  store.emplace(std::move(d).value());
  return DocIn{store->root(), false};
}
inline Result<ValueIn> hold(ValueIn in, Held<ValueIn>::Store&) {
  return in;
}
inline Result<DocIn> hold(DocIn in, Held<DocIn>::Store&) {
  return in;
}

}  // namespace quillon::model::read
