#include "shell/gtk/ipc_message.h"

namespace quillon::shell::gtk {

namespace {

// Holds one reference to a property read from the message.
struct Property {
  Property(JSCValue* object, const char* name)
      : value(jsc_value_object_get_property(object, name)) {}
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;
  ~Property() { g_object_unref(value); }
  JSCValue* value;
};

// Whether a string holds no half of a surrogate pair. WebKit's UTF-8 copy of a string
// ends at the first one, which would make another name or text of it.
bool well_formed(JSCValue* string) {
  JSCContext* context = jsc_value_get_context(string);
  JSCValue* check = jsc_context_evaluate(context, "(s => s.isWellFormed())", -1);
  JSCValue* answer = jsc_value_function_call(check, JSC_TYPE_VALUE, string, G_TYPE_NONE);
  const bool ok = answer != nullptr && jsc_value_to_boolean(answer);
  if (answer != nullptr) g_object_unref(answer);
  g_object_unref(check);
  return ok;
}

}  // namespace

std::string js_string(JSCValue* value) {
  GBytes* bytes = jsc_value_to_string_as_bytes(value);
  if (bytes == nullptr) return {};
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string out(data ? data : "", data ? size : 0);
  g_bytes_unref(bytes);
  return out;
}

Result<std::pair<std::string, CallArgs>> read_ipc_message(JSCValue* message) {
  if (!jsc_value_is_object(message)) return fail("invalid IPC message: expected {cmd, args}");
  std::string name;
  {
    Property cmd(message, "cmd");
    if (!jsc_value_is_string(cmd.value)) return fail("invalid IPC message: cmd must be a string");
    if (!well_formed(cmd.value)) {
      return fail("invalid IPC message: cmd holds half of a surrogate pair");
    }
    name = js_string(cmd.value);
  }

  Property args(message, "args");
  if (jsc_value_is_undefined(args.value) || jsc_value_is_null(args.value)) {
    return std::pair{std::move(name), CallArgs()};
  }
  // The page's bridge sends args as their JSON text: WebKit copies an object member by
  // member, which takes seconds for a profile of 100,000 steps.
  if (jsc_value_is_string(args.value)) {
    if (!well_formed(args.value)) {
      return fail("invalid IPC message: args hold half of a surrogate pair");
    }
    // The bytes WebKit made are read where they are.
    GBytes* bytes = jsc_value_to_string_as_bytes(args.value);
    if (bytes == nullptr) return std::pair{std::move(name), CallArgs(std::string())};
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    std::shared_ptr<const void> owner(bytes, g_bytes_unref);
    return std::pair{std::move(name),
                     CallArgs(std::move(owner),
                              data != nullptr ? std::string_view(data, size) : std::string_view())};
  }
  // JSON text escapes every control character, so a C string holds it whole.
  char* json = jsc_value_to_json(args.value, 0);
  std::string text = json ? json : "";
  g_free(json);
  return std::pair{std::move(name), CallArgs(std::move(text))};
}

}  // namespace quillon::shell::gtk
