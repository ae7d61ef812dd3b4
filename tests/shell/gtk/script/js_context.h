#pragma once
// A bare JavaScript context for the tests of this folder.

#include <jsc/jsc.h>

#include <string>

namespace quillon::shell::gtk {

class JsContext {
 public:
  JsContext() : js_(jsc_context_new()) {}
  JsContext(const JsContext&) = delete;
  JsContext& operator=(const JsContext&) = delete;
  ~JsContext() { g_object_unref(js_); }

  // The value of a script; the caller unrefs it.
  JSCValue* eval(const std::string& script) {
    return jsc_context_evaluate(js_, script.data(), static_cast<gssize>(script.size()));
  }
  // The value of a script as JSON text ("" when it has none).
  std::string json(const std::string& script) {
    JSCValue* v = eval(script);
    char* text = jsc_value_to_json(v, 0);
    std::string out = text ? text : "";
    g_free(text);
    g_object_unref(v);
    return out;
  }
  // The message of the exception the last script threw, if any.
  std::string exception() {
    JSCException* e = jsc_context_get_exception(js_);
    return e ? jsc_exception_get_message(e) : "";
  }

 private:
  JSCContext* js_;
};

}  // namespace quillon::shell::gtk
