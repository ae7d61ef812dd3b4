#pragma once
// A shell plug-in: a named facility whose commands the page calls as
// "plugin:<name>|<command>", after the authority granted them.

#include <functional>
#include <string>
#include <string_view>

#include "shell/app_handle.h"
#include "shell/invoke.h"

namespace quillon::shell {

struct Context;

struct PluginCall {
  std::string_view command;
  Invoke& call;
  const AppHandle& app;
  const Context& context;
};

struct Plugin {
  std::string name;
  // Answers the call and returns true, or returns false for a command it lacks.
  std::function<bool(PluginCall&)> handle;
};

}  // namespace quillon::shell
