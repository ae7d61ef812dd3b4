// The quick scan of a call's text into a document. It builds the same cells as the
// reader-driven build, straight from the bytes, and gives up at anything that would be
// an error or needs a closer look (half a surrogate pair, the nesting limit): the
// reader-driven build then runs from the start and words the error exactly.

#include <cstring>

#include "json/document.h"
#include "json/text_bytes.h"

namespace quillon::json {

namespace {

using document_detail::tag;

}  // namespace

class Document::Scan {
 public:
  Scan(Document& doc, std::string_view text)
      : doc_(doc), text_(text), p_(text.data()), end_(text.data() + text.size()) {}

  bool document() {
    if (!value(1)) return false;
    skip_ws();
    return p_ == end_;
  }

 private:
  void skip_ws() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // depth: the level a container opened here would have.
  bool value(int depth) {
    skip_ws();
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return container(depth, true);
      case '[':
        return container(depth, false);
      case '"':
        return string();
      case 't':
        return literal("true", Kind::Bool, true);
      case 'f':
        return literal("false", Kind::Bool, false);
      case 'n':
        return literal("null", Kind::Null, false);
      default:
        return number();
    }
  }

  bool container(int depth, bool object) {
    if (depth >= kNestingLimit) return false;
    ++p_;
    const std::size_t at = doc_.cells_.size();
    doc_.cells_.push_back(Cell{{nullptr}, 0});
    std::size_t count = 0;
    skip_ws();
    const char close = object ? '}' : ']';
    if (p_ < end_ && *p_ == close) {
      ++p_;
    } else {
      for (;;) {
        if (object) {
          skip_ws();
          if (p_ == end_ || *p_ != '"' || !string()) return false;
          skip_ws();
          if (p_ == end_ || *p_ != ':') return false;
          ++p_;
        }
        if (!value(depth + 1)) return false;
        ++count;
        skip_ws();
        if (p_ == end_) return false;
        if (*p_ == close) {
          ++p_;
          break;
        }
        if (*p_ != ',') return false;
        ++p_;
      }
    }
    Cell& cell = doc_.cells_[at];
    cell.size_kind = tag(object ? Kind::Object : Kind::Array, count);
    cell.v.span = doc_.cells_.size() - at;
    return true;
  }

  bool string() {
    const auto start = static_cast<std::size_t>(p_ - text_.data()) + 1;
    const auto r = detail::decode_string(text_, start, scratch_, detail::Halves::Refuse);
    if (r.fault != detail::Fault::None) return false;
    p_ = text_.data() + r.at;
    push_string(r.escaped ? doc_.keep_copy(scratch_) : text_.substr(start, r.at - 1 - start));
    return true;
  }

  void push_string(std::string_view s) {
    doc_.cells_.push_back(Cell{{s.data()}, tag(Kind::String, s.size())});
  }

  bool literal(std::string_view word, Kind kind, bool b) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() ||
        std::memcmp(p_, word.data(), word.size()) != 0) {
      return false;
    }
    p_ += word.size();
    Cell cell{{nullptr}, tag(kind, 0)};
    cell.v.b = b;
    doc_.cells_.push_back(cell);
    return true;
  }

  bool number() {
    const auto start = static_cast<std::size_t>(p_ - text_.data());
    const auto r = detail::scan_number(text_, start);
    if (r.fault != detail::Fault::None) return false;
    p_ = text_.data() + r.at;
    const std::string_view text = text_.substr(start, r.at - start);
    Cell cell{{text.data()}, tag(Kind::UInt, text.size())};
    // Plain digits that fit 64 bits, the common case, need no library call.
    if (!r.plain || text.size() > 19) {
      auto n = detail::number_value(text);
      if (!n) return false;
      cell = number_cell(text, *n);
    }
    doc_.cells_.push_back(cell);
    return true;
  }

  Document& doc_;
  std::string_view text_;
  const char* p_;
  const char* end_;
  std::string scratch_;
};

bool Document::scan(std::string_view text) {
  return Scan(*this, text).document();
}

}  // namespace quillon::json
