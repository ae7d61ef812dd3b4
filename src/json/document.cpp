/*
 * Builds a JSON document as one flat array of cells and reads it back through small views. parse()
 * first tries the quick scan; where that gives up, the partial result is cleared and the same text
 * goes through a Reader, which supplies the error text, while read() uses a Reader from the start.
 * A container's cell precedes its contents and gets its count and span once they are in, so a view
 * can step over a whole subtree. String cells point into the text or into blocks the document
 * owns.
 */
#include "json/document.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "json/text_bytes.h"

namespace quillon::json {

namespace {

using detail::is_digit;
using document_detail::kLoneBit;
using document_detail::tag;
constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace

// Key and value cells alternate: next() on a key gives its value, and next() on the value jumps
// over everything inside it to the following key. The loop does not stop at a match, since a later
// equal key wins: in {"a":1,"b":[2],"a":4} the key a gives 4.
std::optional<Node> Node::find(std::string_view key) const {
  if (!is_object()) return std::nullopt;
  std::optional<Node> found;
  Node k = first_child();
  for (std::size_t i = 0; i < size(); ++i) {
    const Node value = k.next();
    if (k.as_string() == key) found = value;
    k = value.next();
  }
  return found;
}

Value Node::scalar() const {
  switch (kind()) {
    case Kind::Null:
      return Value(nullptr);
    case Kind::Bool:
      return Value(as_bool());
    case Kind::UInt:
      return Value::uint(as_uint());
    case Kind::NegInt:
      return Value::neg_int(as_neg_int());
    case Kind::Float:
      return Value::floating(as_float());
    case Kind::String:
      return Value(std::string(as_string()));
    case Kind::Array:
      return Value(Array{});
    case Kind::Object:
      return Value(Object{});
  }
  return Value(nullptr);
}

// Room that is reserved stays untouched, so no page of it is faulted in before use.
static_assert(std::is_trivially_default_constructible_v<document_detail::Cell>);

namespace {
// A large call's cells are tens of megabytes, written once each: in 4 KiB pages the
// faults cost more than the scan. Such a block is mapped on its own and asked for in
// 2 MiB pages where the system allows it; the advice goes with the mapping, not onto
// heap memory that later allocations reuse.
constexpr std::size_t kMappedFrom = std::size_t{4} << 20;

void* map_block(std::size_t size) {
  void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  // Only advice: where it is refused the pages are small.
  (void)::madvise(block, size, MADV_HUGEPAGE);
  return block;
}
}  // namespace

// The new block is allocated before the old one is released, so a bad_alloc leaves the cells as
// they were. release() resets size_, hence the copy in used. At 16 bytes a cell, 262,144 cells
// reach kMappedFrom.
void document_detail::Cells::grow(std::size_t capacity) {
  const std::size_t size = capacity * sizeof(Cell);
  auto* bigger = static_cast<Cell*>(size >= kMappedFrom ? map_block(size) : ::operator new(size));
  const std::size_t used = size_;
  if (used > 0) std::memcpy(bigger, data_, used * sizeof(Cell));
  release();
  data_ = bigger;
  size_ = used;
  capacity_ = capacity;
}

// How a block was obtained is not recorded: capacity_ gives its size again, and the test must
// match the one in grow(), or a mapping would reach operator delete.
void document_detail::Cells::release() {
  if (data_ == nullptr) return;
  const std::size_t size = capacity_ * sizeof(Cell);
  if (size >= kMappedFrom) {
    ::munmap(data_, size);
  } else {
    ::operator delete(data_);
  }
  data_ = nullptr;
  capacity_ = 0;
  size_ = 0;
}

// Only the kind is taken from number; the cell points at text, which therefore has to outlive the
// document.
Document::Cell Document::number_cell(std::string_view text, const Value& number) {
  return Cell{{text.data()}, tag(number.kind(), text.size())};
}

double Node::as_float() const {
  // Found in range when the document was built.
  auto n = detail::number_value(number_text());
  // A number of another class gives 0.0, not its converted value: "5" comes back as a UInt.
  return n && n->kind() == Kind::Float ? n->as_float() : 0.0;
}

Result<Document> Document::parse(std::string_view text) {
  Document doc;
  doc.text_ = text;
  // Compact call texts hold a value every six bytes or so.
  doc.cells_.reserve(text.size() / 4 + 1);
  if (doc.scan(text)) return doc;
  // Built again by the reader, which words the fault.
  doc.cells_.clear();
  doc.lone_at_.clear();
  doc.blocks_.clear();
  doc.block_at_ = nullptr;
  doc.block_left_ = 0;
  Reader reader(text);
  auto value = doc.read_value(reader, false);
  if (!value) return fail(value.error() + reader.where());
  auto end = reader.end_document();
  if (!end) return fail(end.error() + reader.where());
  return doc;
}

Result<Document> Document::read(Reader& reader) {
  Document doc;
  doc.text_ = reader.text();
  auto value = doc.read_value(reader, true);
  // The error carries no position, and what follows the value is not checked; the reader stays
  // where it stopped.
  if (!value) return std::move(value).take_error();
  return doc;
}

std::string_view Document::keep(std::string_view s, const Reader& reader) {
  const std::string_view text = reader.text();
  if (s.empty() || (s.data() >= text.data() && s.data() + s.size() <= text.data() + text.size())) {
    return s;
  }
  // The reader's own buffer holds an unescaped string only until the next one.
  return keep_copy(s);
}

std::string_view Document::keep_copy(std::string_view s) {
  // The rest of the current block is given up when s does not fit. A string of 70,000 bytes gets a
  // block of just that size. Growing blocks_ moves the pointers, not the bytes, so earlier views
  // stay valid.
  if (s.size() > block_left_) {
    const std::size_t size = std::max(kBlockSize, s.size());
    blocks_.push_back(std::make_unique<char[]>(size));
    block_at_ = blocks_.back().get();
    block_left_ = size;
  }
  char* at = block_at_;
  std::memcpy(at, s.data(), s.size());
  block_at_ += s.size();
  block_left_ -= s.size();
  return {at, s.size()};
}

Result<void> Document::read_value(Reader& reader, bool lone_allowed) {
  const char c = reader.peek();
  // An index, not a pointer: appending the contents may move the cells.
  const std::size_t at = cells_.size();
  if (c == '{' || c == '[') {
    const bool object = c == '{';
    auto opened = object ? reader.begin_object() : reader.begin_array();
    if (!opened) return opened;
    cells_.push_back(Cell{{nullptr}, 0});
    std::size_t count = 0;
    for (bool first = true;; first = false) {
      if (object) {
        std::string_view key;
        bool lone = false;
        auto more = reader.next_key(first, key, lone_allowed ? &lone : nullptr);
        if (!more) return std::move(more).take_error();
        if (!*more) break;
        // cells_.size() is the index the key's cell is about to take, so this must precede the
        // push_back().
        if (lone) lone_at_.emplace_back(cells_.size(), reader.last_string_at());
        cells_.push_back(Cell{{keep(key, reader).data()},
                              tag(Kind::String, key.size()) | (lone ? kLoneBit : 0)});
      } else {
        auto more = reader.next_element(first);
        if (!more) return std::move(more).take_error();
        if (!*more) break;
      }
      auto value = read_value(reader, lone_allowed);
      if (!value) return value;
      ++count;
    }
    // For [1,[2,3]] the cells are outer, 1, inner, 2, 3: the inner list at index 2 gets count 2
    // and span 5 - 2 = 3, the outer one count 2 and span 5.
    cells_[at].size_kind = tag(object ? Kind::Object : Kind::Array, count);
    cells_[at].v.span = cells_.size() - at;
    return {};
  }
  if (c == '"') {
    bool lone = false;
    auto s = reader.read_string(lone_allowed ? &lone : nullptr);
    if (!s) return std::move(s).take_error();
    if (lone) lone_at_.emplace_back(cells_.size(), reader.last_string_at());
    cells_.push_back(
        Cell{{keep(*s, reader).data()}, tag(Kind::String, s->size()) | (lone ? kLoneBit : 0)});
    return {};
  }
  if (c == '-' || is_digit(c)) {
    std::string_view text;
    auto n = reader.read_number(text);
    if (!n) return std::move(n).take_error();
    const Cell cell = number_cell(text, *n);
    cells_.push_back(cell);
    return {};
  }
  auto literal = reader.read_scalar();
  if (!literal) return std::move(literal).take_error();
  Cell cell{{nullptr}, tag(literal->kind(), 0)};
  if (literal->is_bool()) cell.v.b = literal->as_bool();
  cells_.push_back(cell);
  return {};
}

// Reads the string again from its opening quote, now refusing half pairs, and returns that error.
// A cell not listed in lone_at_ gives an empty text.
std::string Document::strict_fault(std::size_t cell) const {
  for (const auto& [at, raw] : lone_at_) {
    if (at != cell) continue;
    Reader strict(text_, raw);
    auto s = strict.read_string();
    if (s) break;
    return s.error();
  }
  return {};
}

std::string Node::string_fault() const {
  return doc_->strict_fault(static_cast<std::size_t>(cell_ - doc_->cells_.data()));
}

SortedMembers::SortedMembers(Node object) {
  const std::size_t n = object.size();
  if (n > kInline) {
    heap_.resize(n);
    data_ = heap_.data();
  } else {
    data_ = inline_.data();
  }
  Node k = object.first_child();
  for (std::size_t i = 0; i < n; ++i) {
    const Node value = k.next();
    data_[i] = Member{k.as_string(), k, value};
    k = value.next();
  }
  const auto by_key = [](const Member& a, const Member& b) { return a.key < b.key; };
  // Both sorts keep equal keys in written order, which the last loop relies on:
  // {"b":1,"a":2,"b":3} sorts to a:2, b:1, b:3 and ends as a:2, b:3.
  if (n > kInline) {
    std::stable_sort(data_, data_ + n, by_key);
  } else {
    // A handful of members: insertion sort, stable.
    for (std::size_t i = 1; i < n; ++i) {
      Member m = data_[i];
      std::size_t j = i;
      for (; j > 0 && by_key(m, data_[j - 1]); --j) data_[j] = data_[j - 1];
      data_[j] = m;
    }
  }
  // Of equal keys the later one stays.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 1 < n && data_[i + 1].key == data_[i].key) continue;
    data_[kept++] = data_[i];
  }
  count_ = kept;
}

}  // namespace quillon::json
