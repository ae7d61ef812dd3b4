#pragma once
// A parsed JSON value. Numbers keep the class they were written in: an unsigned
// integer (digits only, fits 64 bits), a negative integer (fits 64 bits) or a float
// (anything else: fractions, exponents, "-0", integers past 64 bits).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quillon::json {

class Value;

using Array = std::vector<Value>;
using Member = std::pair<std::string, Value>;
// Members in the order they were added. The parser adds them in ascending byte order
// of their keys, each key once.
using Object = std::vector<Member>;

enum class Kind { Null, Bool, UInt, NegInt, Float, String, Array, Object };

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}                         // NOLINT
  Value(bool b) : data_(b) {}                      // NOLINT
  Value(std::string s) : data_(std::move(s)) {}    // NOLINT
  Value(const char* s) : data_(std::string(s)) {}  // NOLINT
  Value(Array a) : data_(std::move(a)) {}          // NOLINT
  Value(Object o) : data_(std::move(o)) {}         // NOLINT
  static Value uint(std::uint64_t v) {
    Value r;
    r.data_ = UIntBox{v};
    return r;
  }
  // A negative integer; v must be below zero.
  static Value neg_int(std::int64_t v) {
    Value r;
    r.data_ = NegIntBox{v};
    return r;
  }
  static Value floating(double v) {
    Value r;
    r.data_ = v;
    return r;
  }

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_bool() const { return kind() == Kind::Bool; }
  bool is_string() const { return kind() == Kind::String; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_object() const { return kind() == Kind::Object; }
  bool is_number() const {
    return kind() == Kind::UInt || kind() == Kind::NegInt || kind() == Kind::Float;
  }

  bool as_bool() const { return std::get<bool>(data_); }
  std::uint64_t as_uint() const { return std::get<UIntBox>(data_).v; }
  std::int64_t as_neg_int() const { return std::get<NegIntBox>(data_).v; }
  double as_float() const { return std::get<double>(data_); }
  const std::string& as_string() const { return std::get<std::string>(data_); }
  std::string& as_string() { return std::get<std::string>(data_); }
  const Array& as_array() const { return std::get<Array>(data_); }
  Array& as_array() { return std::get<Array>(data_); }
  const Object& as_object() const { return std::get<Object>(data_); }
  Object& as_object() { return std::get<Object>(data_); }

  // The member under key in an object, or nullptr (also for a value that isn't one).
  const Value* find(std::string_view key) const;

  bool operator==(const Value&) const = default;

 private:
  struct UIntBox {
    std::uint64_t v;
    bool operator==(const UIntBox&) const = default;
  };
  struct NegIntBox {
    std::int64_t v;
    bool operator==(const NegIntBox&) const = default;
  };
  std::variant<std::monostate, bool, UIntBox, NegIntBox, double, std::string, Array, Object> data_;
};

}  // namespace quillon::json
