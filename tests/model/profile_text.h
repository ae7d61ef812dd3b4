#pragma once
// Builds profile texts for the reader tests: a valid profile in its object form with
// any field replaced, removed or repeated.

#include <string>
#include <utility>
#include <vector>

namespace quillon::model::testing {

inline constexpr const char* kHumanization =
    R"({"enabled":false,"click_jitter_px":0,"delay_variance_pct":0,"bezier_movement":false,"move_speed_ms":0})";

using Fields = std::vector<std::pair<std::string, std::string>>;

inline Fields profile_fields() {
  return {{"id", "\"p\""},
          {"name", "\"n\""},
          {"hotkey", "null"},
          {"target_window", "null"},
          {"background_mode", "false"},
          {"steps", "[]"},
          {"loop_count", "1"},
          {"created_at", "0"},
          {"updated_at", "0"},
          {"humanization", kHumanization}};
}

inline std::string object(const Fields& fields) {
  std::string out = "{";
  for (const auto& [k, v] : fields) {
    if (out.size() > 1) out += ',';
    out += '"';
    out += k;
    out += "\":";
    out += v;
  }
  return out + "}";
}

inline Fields set(Fields fields, const std::string& key, const std::string& value) {
  for (auto& [k, v] : fields) {
    if (k == key) {
      v = value;
      return fields;
    }
  }
  fields.emplace_back(key, value);
  return fields;
}

inline Fields without(Fields fields, const std::string& key) {
  std::erase_if(fields, [&](const auto& f) { return f.first == key; });
  return fields;
}

inline std::string profile_with(const std::string& key, const std::string& value) {
  return object(set(profile_fields(), key, value));
}

inline std::string profile_without(const std::string& key) {
  return object(without(profile_fields(), key));
}

inline Fields step_fields(const std::string& action) {
  return {{"id", "\"s\""}, {"action", action}, {"enabled", "true"}, {"comment", "\"\""}};
}

inline std::string profile_with_step(const std::string& step) {
  return profile_with("steps", "[" + step + "]");
}

inline std::string profile_with_action(const std::string& action) {
  return profile_with_step(object(step_fields(action)));
}

}  // namespace quillon::model::testing
