#pragma once
// A pull parser over one JSON text. The caller walks the text token by token: opens
// objects and arrays, takes keys and scalars, reads a whole value where it needs one,
// and skips values it has no use for. Errors are plain texts; `where()` gives the
// position where reading stopped, for callers that report it.
//
// Arrays and objects that are opened or read count towards the nesting limit: opening
// the 128th level fails with "recursion limit exceeded". Skipped values keep their open
// brackets in a list instead of recursing, so any depth can be skipped.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"
#include "json/value.h"

namespace quillon::json {

// Opening a container at this level fails.
inline constexpr int kNestingLimit = 128;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  // Starts at pos, a position inside text; where() still counts from its beginning.
  Reader(std::string_view text, std::size_t pos) : text_(text), pos_(pos) {}

  // The first byte of the next token after JSON white space (consumed), or '\0' at the
  // end of the text.
  char peek();

  // " at line L column C" for the position where reading stopped.
  std::string where() const;
  std::string_view text() const { return text_; }
  // Where the opening quote of the last string read stands.
  std::size_t last_string_at() const { return string_at_; }

  // Objects: begin_object takes the '{'. next_key is called before each member (first
  // for the first one) and returns false once it has taken the closing '}'; otherwise
  // key holds the unescaped key (valid until the next string is read) and the reader
  // stands at the member's value.
  Result<void> begin_object();
  // With lone set, a key may hold half of a surrogate pair (see read_string).
  Result<bool> next_key(bool first, std::string_view& key, bool* lone = nullptr);

  // Arrays: begin_array takes the '['; next_element returns false once it has taken
  // the closing ']', otherwise the reader stands at the next element. end_array is for
  // an array of fixed length whose last wanted element has been read: the ']' must
  // follow.
  Result<void> begin_array();
  Result<bool> next_element(bool first);
  Result<void> end_array();

  // The next value when it is a scalar (consumed). For an array or an object nothing is
  // consumed and an empty Array or Object stands for it, enough to describe it.
  Result<Value> read_scalar();

  // The next value when it is a string: its unescaped text, valid until the next string
  // is read. Without lone, an escape that is half of a surrogate pair is an error. With
  // it, such an escape only has to be well-formed: it stands as its three-byte form and
  // *lone is set.
  Result<std::string_view> read_string(bool* lone = nullptr);
  // The next value when it is a number, in its class; text is the number as written.
  Result<Value> read_number(std::string_view& text);

  // The whole next value. Object members stay in the order of the text (duplicates
  // included) unless sort_keys, which orders them by key and keeps the later of two
  // equal keys.
  Result<Value> read_value(bool sort_keys);

  // Passes over the next value, checking that it is well-formed JSON text (a lone
  // surrogate escape included).
  Result<void> skip_value();

  // Only white space may follow.
  Result<void> end_document();

 private:
  Result<void> open_level();
  Result<std::string_view> read_string_body(bool* lone = nullptr);
  Result<Value> read_number();
  Result<void> scan_number();
  Result<void> read_literal(std::string_view word);
  Result<void> expect_colon();
  Result<void> read_members(Value& out, bool sort_keys);
  Result<void> read_elements(Value& out, bool sort_keys);

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  std::size_t string_at_ = 0;
  std::string scratch_;
};

}  // namespace quillon::json
