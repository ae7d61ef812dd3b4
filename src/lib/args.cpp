#include "lib/args.h"

#include <limits>

#include "json/describe.h"
#include "json/document.h"
#include "model/json_read.h"

namespace quillon::lib {

namespace {
std::string invalid_type(const json::Value& v, std::string_view expected) {
  return "invalid type: " + json::describe(v) + ", expected " + std::string(expected);
}
std::string invalid_value(const json::Value& v, std::string_view expected) {
  return "invalid value: " + json::describe(v) + ", expected " + std::string(expected);
}
}  // namespace

Result<const json::Value*> Args::required(std::string_view key) const {
  const json::Value* v = args_.find(key);
  if (v == nullptr) return missing(key);
  return v;
}

Error Args::missing(std::string_view key) const {
  return fail("command " + std::string(command_) + " missing required key " + std::string(key));
}

Error Args::invalid(std::string_view key, std::string_view fault) const {
  return fail("invalid args `" + std::string(key) + "` for command `" + std::string(command_) +
              "`: " + std::string(fault));
}

Result<std::string> Args::text(std::string_view key) const {
  auto v = required(key);
  if (!v) return std::move(v).take_error();
  if (!(*v)->is_string()) return invalid(key, invalid_type(**v, "a string"));
  return (*v)->as_string();
}

Result<std::optional<std::string>> Args::text_or_null(std::string_view key) const {
  const json::Value* v = args_.find(key);
  if (v == nullptr || v->is_null()) return std::optional<std::string>{};
  if (!v->is_string()) return invalid(key, invalid_type(*v, "a string or null"));
  return std::optional<std::string>(v->as_string());
}

Result<std::int32_t> Args::i32(std::string_view key) const {
  auto v = required(key);
  if (!v) return std::move(v).take_error();
  const json::Value& n = **v;
  if (n.kind() == json::Kind::UInt) {
    if (n.as_uint() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      return invalid(key, invalid_value(n, "i32"));
    }
    return static_cast<std::int32_t>(n.as_uint());
  }
  if (n.kind() == json::Kind::NegInt) {
    if (n.as_neg_int() < std::numeric_limits<std::int32_t>::min()) {
      return invalid(key, invalid_value(n, "i32"));
    }
    return static_cast<std::int32_t>(n.as_neg_int());
  }
  return invalid(key, invalid_type(n, "i32"));
}

Result<std::uint64_t> Args::u64(std::string_view key) const {
  auto v = required(key);
  if (!v) return std::move(v).take_error();
  const json::Value& n = **v;
  if (n.kind() == json::Kind::UInt) return n.as_uint();
  if (n.kind() == json::Kind::NegInt) return invalid(key, invalid_value(n, "u64"));
  return invalid(key, invalid_type(n, "u64"));
}

Result<model::MacroProfile> Args::profile(std::string_view key) const {
  // A profile of many thousand steps: no Value tree is built for it.
  auto doc = json::Document::parse(args_.text());
  if (!doc) return fail(shell::args_error(command_, doc.error()));
  const json::Node root = doc->root();
  if (!root.is_object()) return fail(shell::args_error(command_, "expected an object"));
  auto v = root.find(key);
  if (!v) return missing(key);
  auto p = model::profile_from_value(*v);
  if (!p) return invalid(key, p.error());
  return std::move(p).value();
}

}  // namespace quillon::lib
