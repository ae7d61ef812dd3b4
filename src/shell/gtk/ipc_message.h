#pragma once
// The page's call as WebKit hands it over: {cmd, args}, read with every text's
// length, so that a NUL inside a name or an args text stays part of it.

#include <jsc/jsc.h>

#include <string>
#include <utility>

#include "base/result.h"
#include "json/value.h"

namespace quillon::shell::gtk {

// args may be absent, null, an object, or the JSON text of an object.
Result<std::pair<std::string, json::Value>> read_ipc_message(JSCValue* message);

// A JavaScript string as UTF-8, NULs and all.
std::string js_string(JSCValue* value);

}  // namespace quillon::shell::gtk
