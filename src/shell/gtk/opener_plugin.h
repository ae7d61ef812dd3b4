#pragma once
// The URL-opener plug-in "opener": opens addresses that its scope allows with the
// system's default handler.

#include "shell/plugin.h"

namespace quillon::shell::gtk {

Plugin opener_plugin();

}  // namespace quillon::shell::gtk
