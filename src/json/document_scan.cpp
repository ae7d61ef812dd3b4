// The quick scan of a call's text into a document. It builds the same cells as the
// reader-driven build, straight from the bytes, and gives up at anything that would be
// an error or needs a closer look (half a surrogate pair, the nesting limit): the
// reader-driven build then runs from the start and words the error exactly.

#include <cstring>

#include "json/document.h"
#include "json/text_bytes.h"

namespace quillon::json {

namespace {

using detail::is_digit;
using document_detail::tag;

}  // namespace

class Document::Scan {
 public:
  Scan(Document& doc, std::string_view text)
      : doc_(doc), p_(text.data()), end_(text.data() + text.size()) {}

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
    ++p_;
    const char* start = p_;
    while (p_ < end_) {
      skip_plain_words();
      if (p_ == end_) break;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        push_string(std::string_view(start, static_cast<std::size_t>(p_ - start)));
        ++p_;
        return true;
      }
      if (c == '\\') return escaped(start);
      if (c < 0x20) return false;
      if (c < 0x80) {
        ++p_;
        continue;
      }
      const std::size_t len = detail::utf8_length(rest());
      if (len == 0) return false;
      p_ += len;
    }
    return false;
  }

  // Passes over eight bytes at a time while none of them ends the string or needs a
  // closer look: no quote, reverse solidus, control character or non-ASCII byte.
  void skip_plain_words() {
    while (end_ - p_ >= 8) {
      const std::uint64_t v = detail::word_at(p_);
      if (detail::may_need_escape(v) || (v & detail::kWordHighs) != 0) return;
      p_ += 8;
    }
  }

  // The rest of a string that holds escapes, unescaped into scratch.
  bool escaped(const char* start) {
    scratch_.assign(start, static_cast<std::size_t>(p_ - start));
    while (p_ < end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        push_string(doc_.keep_copy(scratch_));
        return true;
      }
      if (c < 0x20) return false;
      if (c >= 0x80) {
        const std::size_t len = detail::utf8_length(rest());
        if (len == 0) return false;
        scratch_.append(p_, len);
        p_ += len;
        continue;
      }
      ++p_;
      if (c != '\\') {
        scratch_ += static_cast<char>(c);
        continue;
      }
      if (p_ == end_) return false;
      const char e = *p_++;
      if (const char plain = detail::simple_escape(e); plain != 0) {
        scratch_ += plain;
        continue;
      }
      switch (e) {
        case 'u': {
          const long first = hex4();
          if (first < 0) return false;
          auto cp = static_cast<std::uint32_t>(first);
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            const long second = hex4();
            if (second < 0xDC00 || second > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(second) - 0xDC00);
          }
          detail::append_utf8(scratch_, cp);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

  long hex4() {
    if (end_ - p_ < 4) return -1;
    long v = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = detail::hex_value(p_[i]);
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    p_ += 4;
    return v;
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
    const char* start = p_;
    if (*p_ == '-') ++p_;
    if (p_ == end_) return false;
    if (*p_ == '0') {
      ++p_;
      if (p_ < end_ && is_digit(*p_)) return false;
    } else if (is_digit(*p_)) {
      while (p_ < end_ && is_digit(*p_)) ++p_;
    } else {
      return false;
    }
    bool plain = *start != '-';
    if (p_ < end_ && *p_ == '.') {
      plain = false;
      ++p_;
      if (p_ == end_ || !is_digit(*p_)) return false;
      while (p_ < end_ && is_digit(*p_)) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      plain = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !is_digit(*p_)) return false;
      while (p_ < end_ && is_digit(*p_)) ++p_;
    }
    const std::string_view text(start, static_cast<std::size_t>(p_ - start));
    Cell cell{{start}, tag(Kind::UInt, text.size())};
    // Plain digits that fit 64 bits, the common case, need no library call.
    if (!plain || text.size() > 19) {
      auto n = detail::number_value(text);
      if (!n) return false;
      cell = number_cell(text, *n);
    }
    doc_.cells_.push_back(cell);
    return true;
  }

  std::string_view rest() const { return {p_, static_cast<std::size_t>(end_ - p_)}; }

  Document& doc_;
  const char* p_;
  const char* end_;
  std::string scratch_;
};

bool Document::scan(std::string_view text) {
  return Scan(*this, text).document();
}

}  // namespace quillon::json
