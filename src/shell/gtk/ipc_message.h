#pragma once
// The page's call as WebKit hands it over: {cmd, args}, read with every text's
// length, so that a NUL inside a name or an args text stays part of it.

#include <jsc/jsc.h>

#include <string>
#include <utility>

#include "base/result.h"
#include "shell/invoke.h"

namespace quillon::shell::gtk {

// The command's name and its args text; args may be absent or null ("{}"), an object,
// or the JSON text of an object. The text is parsed by whoever reads the arguments.
Result<std::pair<std::string, CallArgs>> read_ipc_message(JSCValue* message);

// A JavaScript string as UTF-8, NULs and all.
std::string js_string(JSCValue* value);

}  // namespace quillon::shell::gtk
