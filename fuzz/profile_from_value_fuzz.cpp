// A page call's text through the call parsers, and the `profile` argument (or the whole
// value) through profile_from_value. Besides surviving any input: a parsed value
// writes back to text that parses the same; the call's document, which save_profile
// reads, holds what the Value holds and reads the same profile from it; and a profile
// that reads saves to a file and a command result that both read the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "json/document.h"
#include "json/parse.h"
#include "json/write.h"
#include "model/json_read.h"
#include "model/json_write.h"

using namespace quillon;

namespace {

// The document's tree against the Value's: an object's members sorted as the Value
// keeps them.
bool same(json::Node n, const json::Value& v) {
  if (n.kind() != v.kind()) return false;
  switch (v.kind()) {
    case json::Kind::Null:
      return true;
    case json::Kind::Bool:
      return n.as_bool() == v.as_bool();
    case json::Kind::UInt:
      return n.as_uint() == v.as_uint();
    case json::Kind::NegInt:
      return n.as_neg_int() == v.as_neg_int();
    case json::Kind::Float:
      return std::signbit(n.as_float()) == std::signbit(v.as_float()) &&
             n.as_float() == v.as_float();
    case json::Kind::String:
      return n.as_string() == v.as_string();
    case json::Kind::Array: {
      if (n.size() != v.as_array().size()) return false;
      json::Node e = n.first_child();
      for (const auto& element : v.as_array()) {
        if (!same(e, element)) return false;
        e = e.next();
      }
      return true;
    }
    case json::Kind::Object: {
      const json::SortedMembers members(n);
      const auto& object = v.as_object();
      if (static_cast<std::size_t>(members.end() - members.begin()) != object.size()) return false;
      std::size_t i = 0;
      for (const auto& m : members) {
        if (m.key != object[i].first || !same(m.value, object[i].second)) return false;
        ++i;
      }
      return true;
    }
  }
  return false;
}

// The document rounds a confidence once from its text, the Value holds a double: the
// two may be one float apart, and at the edge of the float range one may be refused.
bool same_but_confidence(model::MacroProfile a, const model::MacroProfile& b) {
  if (a.steps.size() != b.steps.size()) return false;
  for (std::size_t i = 0; i < a.steps.size(); ++i) {
    auto* x = std::get_if<model::WaitForImage>(&a.steps[i].action);
    const auto* y = std::get_if<model::WaitForImage>(&b.steps[i].action);
    if (x != nullptr && y != nullptr &&
        (x->confidence == y->confidence ||
         std::nextafter(x->confidence, y->confidence) == y->confidence)) {
      x->confidence = y->confidence;
    }
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = json::parse(text);
  auto doc = json::Document::parse(text);
  if (!value) {
    if (doc || doc.error() != value.error()) __builtin_trap();
    return 0;
  }
  if (!doc || !same(doc->root(), *value)) __builtin_trap();
  auto reparsed = json::parse(json::to_compact(*value));
  if (!reparsed || !(*reparsed == *value)) __builtin_trap();

  const json::Value* arg = value->find("profile");
  auto node = doc->root().find("profile");
  if (arg == nullptr) {
    arg = &*value;
    node = doc->root();
  }
  auto profile = model::profile_from_value(*arg);
  auto by_call = model::profile_from_value(*node);
  if (profile && by_call) {
    if (!same_but_confidence(*by_call, *profile)) __builtin_trap();
  } else if (profile || by_call) {
    const std::string& error = profile ? by_call.error() : profile.error();
    if (!error.ends_with("expected f32")) __builtin_trap();
  } else if (by_call.error() != profile.error()) {
    __builtin_trap();
  }
  if (!profile) return 0;
  auto file = model::parse_profile_json(model::profile_to_pretty_json(*profile));
  if (!file || !(*file == *profile)) __builtin_trap();
  auto result = json::parse(model::profile_to_json(*profile));
  if (!result) __builtin_trap();
  auto back = model::profile_from_value(*result);
  if (!back || !(*back == *profile)) __builtin_trap();
  return 0;
}
