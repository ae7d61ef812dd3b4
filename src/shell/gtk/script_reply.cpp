#include "shell/gtk/script_reply.h"

#include <memory>
#include <string>

#include "shell/gtk/main_loop.h"

namespace quillon::shell::gtk {

namespace {

// The text becomes the JavaScript string's source without a copy of ours.
JSCValue* js_string_taking(JSCContext* js, std::string text) {
  auto* owned = new std::string(std::move(text));
  GBytes* bytes = g_bytes_new_with_free_func(
      owned->data(), owned->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, owned);
  JSCValue* value = jsc_value_new_string_from_bytes(js, bytes);
  g_bytes_unref(bytes);
  return value;
}

// Owns the references to WebKit's reply and the page's script context. Released on
// the main loop, since WebKit objects are not for other threads.
class Pending {
 public:
  Pending(WebKitScriptMessageReply* reply, JSCContext* js)
      : reply_(webkit_script_message_reply_ref(reply)), js_(JSC_CONTEXT(g_object_ref(js))) {}
  Pending(const Pending&) = delete;
  Pending& operator=(const Pending&) = delete;
  ~Pending() {
    if (reply_ == nullptr) return;
    WebKitScriptMessageReply* reply = reply_;
    JSCContext* js = js_;
    // Nobody answered: the page's promise must not wait for ever.
    post_to_main([reply, js] {
      webkit_script_message_reply_return_error_message(reply, "the call was dropped unanswered");
      webkit_script_message_reply_unref(reply);
      g_object_unref(js);
    });
  }

  // Main loop only.
  void answer(bool ok, std::string text) {
    if (reply_ == nullptr) return;
    if (ok) {
      JSCValue* value = js_string_taking(js_, std::move(text));
      webkit_script_message_reply_return_value(reply_, value);
      g_object_unref(value);
    } else {
      return_error(reply_, text);
    }
    webkit_script_message_reply_unref(reply_);
    g_object_unref(js_);
    reply_ = nullptr;
    js_ = nullptr;
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* js_;
};

}  // namespace

Reply make_reply(WebKitScriptMessageReply* reply, JSCContext* js) {
  auto pending = std::make_shared<Pending>(reply, js);
  return Reply([pending](bool ok, std::string text) {
    // Queued behind the page's other calls, every answer would stay alive until
    // they all ran; answered here, each is gone before the next call comes in.
    if (on_main_loop()) {
      pending->answer(ok, std::move(text));
      return;
    }
    post_to_main(
        [pending, ok, text = std::move(text)]() mutable { pending->answer(ok, std::move(text)); },
        G_PRIORITY_HIGH);
  });
}

void return_error(WebKitScriptMessageReply* reply, std::string_view text) {
  std::string message;
  message.reserve(text.size());
  for (char c : text) {
    if (c == '\0') {
      message += "\\u0000";
    } else {
      message += c;
    }
  }
  webkit_script_message_reply_return_error_message(reply, message.c_str());
}

}  // namespace quillon::shell::gtk
