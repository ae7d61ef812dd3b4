#pragma once
// A JSON text parsed into one flat list of nodes, for page calls too large to parse into
// Values: strings without escapes stay in the text, the others sit in a few large
// blocks, and the whole document is freed at once. The text must outlive the document.
//
// Syntax, number classes, the nesting limit and the error texts are those of parse().
// Objects keep their members as written; SortedMembers gives them in ascending byte
// order of their keys, each key once. A document read from a file's text (read())
// may hold a string with half of a surrogate pair: it is an error only once a reader
// takes that string's text (see Node::lone_surrogate), since values a file's reader
// passes over only have to be well-formed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "json/reader.h"
#include "json/value.h"

namespace quillon::json {

class Document;

namespace document_detail {
// 16 bytes a value: a page call of 100,000 steps holds about two million of them, and
// a number's value is read from its text when asked for.
struct Cell {
  union {
    const char* text;  // strings: the unescaped bytes; numbers: the number as written
    std::size_t span;  // containers: how many values they are, themselves included
    bool b;
  } v;
  // The kind and the lone-surrogate flag in the top byte; below them a string's or a
  // number's length in bytes, or a container's count of members or elements.
  std::uint64_t size_kind;
};

// Cells appended one by one, millions of them: the check for room stays inline, and
// reserved room is left untouched until it is used. A large block is a mapping of its
// own, given back whole when the document goes.
class Cells {
 public:
  Cells() = default;
  Cells(Cells&& other) noexcept { swap(other); }
  Cells& operator=(Cells&& other) noexcept {
    Cells gone(std::move(other));
    swap(gone);
    return *this;
  }
  Cells(const Cells&) = delete;
  Cells& operator=(const Cells&) = delete;
  ~Cells() { release(); }

  void reserve(std::size_t n) {
    if (n > capacity_) grow(n);
  }
  void push_back(const Cell& cell) {
    if (size_ == capacity_) [[unlikely]]
      grow(capacity_ * 2 + 16);
    data_[size_++] = cell;
  }
  void clear() { size_ = 0; }
  std::size_t size() const { return size_; }
  Cell* data() { return data_; }
  const Cell* data() const { return data_; }
  Cell& operator[](std::size_t i) { return data_[i]; }
  const Cell& operator[](std::size_t i) const { return data_[i]; }

 private:
  void grow(std::size_t capacity);
  void release();
  void swap(Cells& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  Cell* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
inline constexpr int kKindShift = 56;
inline constexpr std::uint64_t kLoneBit = std::uint64_t{1} << 60;
inline constexpr std::uint64_t kSizeMask = (std::uint64_t{1} << kKindShift) - 1;
// A cell's size_kind for a value of that kind and size.
inline std::uint64_t tag(Kind kind, std::size_t size) {
  return (static_cast<std::uint64_t>(kind) << kKindShift) | size;
}
}  // namespace document_detail

// One value of a document; a light view, valid while its document lives.
class Node {
 public:
  Node() = default;
  Kind kind() const;
  bool is_null() const { return kind() == Kind::Null; }
  bool is_string() const { return kind() == Kind::String; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_object() const { return kind() == Kind::Object; }

  bool as_bool() const;
  std::uint64_t as_uint() const;
  std::int64_t as_neg_int() const;
  double as_float() const;
  // A number as written.
  std::string_view number_text() const;
  // A string's text after unescaping; a half surrogate pair stands as its three bytes.
  std::string_view as_string() const;
  // Whether the string holds half of a surrogate pair.
  bool lone_surrogate() const;
  // For such a string: the error a strict read of it gives, without its position.
  std::string string_fault() const;

  // Members (objects) or elements (arrays) as written, duplicates counted.
  std::size_t size() const;
  // The first element, or the first member's key (its value follows it).
  Node first_child() const;
  // The value after this one and everything inside it.
  Node next() const;

  // The value under key in an object (the later of two equal keys), or nothing.
  std::optional<Node> find(std::string_view key) const;

  // A scalar as a Value; an array or an object comes as an empty one of its kind.
  Value scalar() const;

  const Document& document() const { return *doc_; }

 private:
  friend class Document;
  Node(const Document* doc, const document_detail::Cell* cell) : doc_(doc), cell_(cell) {}
  const Document* doc_ = nullptr;
  const document_detail::Cell* cell_ = nullptr;
};

class Document {
 public:
  // The whole text: white space, one value, white space. Half of a surrogate pair
  // anywhere in it is an error, as in parse().
  static Result<Document> parse(std::string_view text);
  // The next value where reader stands, within the reader's nesting limit. Its strings
  // may point into the reader's text, and may hold half of a surrogate pair.
  static Result<Document> read(Reader& reader);

  Node root() const { return Node(this, cells_.data()); }

  Document(Document&&) noexcept = default;
  Document& operator=(Document&&) noexcept = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document() = default;

 private:
  friend class Node;
  using Cell = document_detail::Cell;
  Document() = default;
  class Scan;
  // The quick scan (document_scan.cpp); false where the reader-driven build must run.
  bool scan(std::string_view text);
  // lone: strings may hold half of a surrogate pair.
  Result<void> read_value(Reader& reader, bool lone);
  // The strict read's error for the string of that cell.
  std::string strict_fault(std::size_t cell) const;
  // s where it stays valid: in the reader's text, or copied into a block.
  std::string_view keep(std::string_view s, const Reader& reader);
  std::string_view keep_copy(std::string_view s);
  static Cell number_cell(std::string_view text, const Value& number);

  document_detail::Cells cells_;
  // Where the opening quote of each string with a lone surrogate stands, by cell.
  std::vector<std::pair<std::size_t, std::size_t>> lone_at_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* block_at_ = nullptr;
  std::size_t block_left_ = 0;
  std::string_view text_;
};

// Small and called for every value: defined here so that they are inlined.
inline Kind Node::kind() const {
  return static_cast<Kind>(((*cell_).size_kind >> document_detail::kKindShift) & 0xF);
}
inline bool Node::as_bool() const {
  return cell_->v.b;
}
inline std::string_view Node::number_text() const {
  return {cell_->v.text, cell_->size_kind & document_detail::kSizeMask};
}
inline std::uint64_t Node::as_uint() const {
  // Digits that were found to fit.
  std::uint64_t u = 0;
  for (const char c : number_text()) u = u * 10 + static_cast<std::uint64_t>(c - '0');
  return u;
}
inline std::int64_t Node::as_neg_int() const {
  std::uint64_t magnitude = 0;
  for (const char c : number_text().substr(1)) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return static_cast<std::int64_t>(0 - magnitude);
}
inline std::string_view Node::as_string() const {
  return {cell_->v.text, cell_->size_kind & document_detail::kSizeMask};
}
inline bool Node::lone_surrogate() const {
  return ((*cell_).size_kind & document_detail::kLoneBit) != 0;
}
inline std::size_t Node::size() const {
  return (*cell_).size_kind & document_detail::kSizeMask;
}
inline Node Node::first_child() const {
  return Node(doc_, cell_ + 1);
}
inline Node Node::next() const {
  const Kind k = kind();
  return Node(doc_, cell_ + (k == Kind::Array || k == Kind::Object ? cell_->v.span : 1));
}

// An object's members in ascending byte order of their keys, each key once: of two
// equal keys the later one stays.
class SortedMembers {
 public:
  struct Member {
    std::string_view key;
    Node key_node;
    Node value;
  };
  explicit SortedMembers(Node object);
  const Member* begin() const { return data_; }
  const Member* end() const { return data_ + count_; }

  SortedMembers(const SortedMembers&) = delete;
  SortedMembers& operator=(const SortedMembers&) = delete;
  ~SortedMembers() = default;

 private:
  // Records have a handful of members; larger objects go to the heap.
  static constexpr std::size_t kInline = 12;
  std::array<Member, kInline> inline_;
  std::vector<Member> heap_;
  Member* data_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace quillon::json
