#include "json/write.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "json/text_bytes.h"

namespace quillon::json {

namespace {

// What each byte is written as: 0 for itself, 'u' for a \u00XX escape, otherwise the
// letter after the backslash.
constexpr auto kEscapes = [] {
  std::array<char, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[static_cast<std::size_t>(c)] = 'u';
  t['"'] = '"';
  t['\\'] = '\\';
  t['\b'] = 'b';
  t['\t'] = 't';
  t['\n'] = 'n';
  t['\f'] = 'f';
  t['\r'] = 'r';
  return t;
}();

}  // namespace

char* write_string(char* out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  *out++ = '"';
  const char* p = s.data();
  const char* const end = p + s.size();
  while (p < end) {
    // Runs of bytes that stand for themselves go eight at a time.
    while (end - p >= 8 && !detail::may_need_escape(detail::word_at(p))) {
      std::memcpy(out, p, 8);
      out += 8;
      p += 8;
    }
    if (p == end) break;
    const char c = *p++;
    const auto u = static_cast<unsigned char>(c);
    const char e = kEscapes[u];
    if (e == 0) {
      *out++ = c;
      continue;
    }
    *out++ = '\\';
    if (e != 'u') {
      *out++ = e;
      continue;
    }
    *out++ = 'u';
    *out++ = '0';
    *out++ = '0';
    *out++ = kHex[u >> 4];
    *out++ = kHex[u & 0xF];
  }
  *out++ = '"';
  return out;
}

void append_string(std::string& out, std::string_view s) {
  const std::size_t used = out.size();
  out.resize(used + max_string_size(s));
  char* end = write_string(out.data() + used, s);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string string_text(std::string_view s) {
  std::string out;
  append_string(out, s);
  return out;
}

namespace {

void append_number(std::string& out, const Value& v) {
  char buf[32];
  std::to_chars_result r{};
  switch (v.kind()) {
    case Kind::UInt:
      r = std::to_chars(buf, buf + sizeof buf, v.as_uint());
      break;
    case Kind::NegInt:
      r = std::to_chars(buf, buf + sizeof buf, v.as_neg_int());
      break;
    default: {
      const double d = v.as_float();
      if (!std::isfinite(d)) {
        out += "null";
        return;
      }
      r = std::to_chars(buf, buf + sizeof buf, d);
      std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
      out += text;
      if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
      return;
    }
  }
  out.append(buf, r.ptr);
}

void write(std::string& out, const Value& v, int indent) {
  const bool pretty = indent >= 0;
  auto newline = [&](int level) {
    out += '\n';
    out.append(static_cast<std::size_t>(level) * 2, ' ');
  };
  switch (v.kind()) {
    case Kind::Null:
      out += "null";
      break;
    case Kind::Bool:
      out += v.as_bool() ? "true" : "false";
      break;
    case Kind::UInt:
    case Kind::NegInt:
    case Kind::Float:
      append_number(out, v);
      break;
    case Kind::String:
      append_string(out, v.as_string());
      break;
    case Kind::Array: {
      const auto& a = v.as_array();
      out += '[';
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (i > 0) out += ',';
        if (pretty) newline(indent + 1);
        write(out, a[i], pretty ? indent + 1 : -1);
      }
      if (pretty && !a.empty()) newline(indent);
      out += ']';
      break;
    }
    case Kind::Object: {
      const auto& o = v.as_object();
      out += '{';
      for (std::size_t i = 0; i < o.size(); ++i) {
        if (i > 0) out += ',';
        if (pretty) newline(indent + 1);
        append_string(out, o[i].first);
        out += pretty ? ": " : ":";
        write(out, o[i].second, pretty ? indent + 1 : -1);
      }
      if (pretty && !o.empty()) newline(indent);
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string to_compact(const Value& value) {
  std::string out;
  write(out, value, -1);
  return out;
}

std::string to_pretty(const Value& value) {
  std::string out;
  write(out, value, 0);
  return out;
}

}  // namespace quillon::json
