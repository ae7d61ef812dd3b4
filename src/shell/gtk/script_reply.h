#pragma once
// Turns WebKit's reply to one postMessage into the shell's Reply: answerable once,
// from any thread. An answer given on the main loop goes to the page at once; one
// from another thread is queued ahead of the main loop's ordinary work.

#include <webkit2/webkit2.h>

#include <string_view>

#include "shell/invoke.h"

namespace quillon::shell::gtk {

// The promise resolves with the result's JSON text as a string (WebKit's own value
// transfer would lose the order of keys) and rejects with an Error carrying the text.
Reply make_reply(WebKitScriptMessageReply* reply, JSCContext* js);

// Rejects with the text. WebKit takes the message as a C string, so each NUL in it
// is written as the escape \u0000 and the rest of the text still arrives.
void return_error(WebKitScriptMessageReply* reply, std::string_view text);

}  // namespace quillon::shell::gtk
