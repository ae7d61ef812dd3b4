#pragma once
// Turns WebKit's reply to one postMessage into the shell's Reply: answerable once,
// from any thread; the answer itself always happens on the main loop.

#include <webkit2/webkit2.h>

#include "shell/invoke.h"

namespace quillon::shell::gtk {

// The promise resolves with the result's JSON text as a string (WebKit's own value
// transfer would lose the order of keys) and rejects with an Error carrying the text.
Reply make_reply(WebKitScriptMessageReply* reply, JSCContext* js);

}  // namespace quillon::shell::gtk
