#include "shell/gtk/script_reply.h"

#include <memory>
#include <string>

#include "shell/gtk/main_loop.h"

namespace quillon::shell::gtk {

namespace {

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
  void answer(bool ok, const std::string& text) {
    if (reply_ == nullptr) return;
    if (ok) {
      JSCValue* value = jsc_value_new_string(js_, text.c_str());
      webkit_script_message_reply_return_value(reply_, value);
      g_object_unref(value);
    } else {
      webkit_script_message_reply_return_error_message(reply_, text.c_str());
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
    post_to_main([pending, ok, text = std::move(text)] { pending->answer(ok, text); });
  });
}

}  // namespace quillon::shell::gtk
