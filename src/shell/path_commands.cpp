#include "shell/path_commands.h"

#include <filesystem>

#include "json/write.h"

namespace quillon::shell {

namespace {

namespace fs = std::filesystem;

Result<std::string> text_arg(const json::Value& args, std::string_view key) {
  const json::Value* v = args.find(key);
  if (v == nullptr) return fail("missing required key " + std::string(key));
  if (!v->is_string()) return fail("invalid args `" + std::string(key) + "`: expected a string");
  return v->as_string();
}

Result<fs::path> joined(const json::Value& args) {
  const json::Value* v = args.find("paths");
  if (v == nullptr) return fail("missing required key paths");
  if (!v->is_array()) return fail("invalid args `paths`: expected an array of strings");
  fs::path out;
  for (const auto& part : v->as_array()) {
    if (!part.is_string()) return fail("invalid args `paths`: expected an array of strings");
    out /= part.as_string();
  }
  return out;
}

// Lexically normal, without the trailing separator std::filesystem keeps.
std::string normal(const fs::path& p) {
  std::string s = p.lexically_normal().generic_string();
  if (s.size() > 1 && s.back() == '/') s.pop_back();
  return s.empty() ? "." : s;
}

}  // namespace

std::optional<Result<std::string>> path_command(std::string_view command, const json::Value& args) {
  if (command == "join" || command == "resolve") {
    auto p = joined(args);
    if (!p) return std::move(p).take_error();
    if (command == "join") return json::string_text(normal(*p));
    std::error_code ec;
    fs::path base = p->is_absolute() ? fs::path() : fs::current_path(ec);
    if (ec) return fail(ec.message());
    return json::string_text(normal(base / *p));
  }
  if (command != "basename" && command != "dirname" && command != "extname" &&
      command != "is_absolute" && command != "normalize") {
    return std::nullopt;
  }
  auto text = text_arg(args, "path");
  if (!text) return std::move(text).take_error();
  fs::path p(*text);
  if (command == "is_absolute") return std::string(p.is_absolute() ? "true" : "false");
  if (command == "normalize") return json::string_text(normal(p));
  if (command == "dirname") {
    fs::path parent = fs::path(normal(p)).parent_path();
    if (parent.empty() || normal(p) == "/") return fail("Couldn't get the parent directory");
    return json::string_text(parent.generic_string());
  }
  std::string name = fs::path(normal(p)).filename().generic_string();
  if (command == "extname") {
    auto ext = fs::path(name).extension().generic_string();
    if (ext.size() < 2) return fail("Couldn't get the extension of the file");
    return json::string_text(ext.substr(1));
  }
  // basename, with the extension given in ext taken off.
  if (name.empty() || name == "." || name == "..") return fail("Couldn't get the basename");
  if (const json::Value* ext = args.find("ext"); ext && ext->is_string()) {
    const std::string& e = ext->as_string();
    if (!e.empty() && name.size() > e.size() &&
        name.compare(name.size() - e.size(), e.size(), e) == 0) {
      name.resize(name.size() - e.size());
    }
  }
  return json::string_text(name);
}

}  // namespace quillon::shell
