#include "app/run.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <string>

#include "config/context.h"
#include "engine/app_state.h"
#include "lib/invoke_handler.h"
#include "lib/setup_hook.h"
#include "platform/backend.h"
#include "platform/x11/x11_backend.h"
#include "shell/builder.h"
#include "shell/gtk/opener_plugin.h"

namespace quillon::app {

namespace {

constexpr std::size_t kContextStack = std::size_t{8} * 1024 * 1024;

[[noreturn]] void fatal_stop(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  // As at the end of run: threads may be inside an X call, so no exit-time destructors.
  std::_Exit(101);
}

struct ContextJob {
  shell::Assets assets;
  std::optional<Result<shell::Context>> context;
};

void* context_thread(void* data) {
  auto* job = static_cast<ContextJob*>(data);
  job->context = config::context_thread_closure(std::move(job->assets));
  return nullptr;
}

// The context is built on a thread of its own with a large stack, and waited for.
shell::Context build_context() {
  ContextJob job{config::embedded_assets(), std::nullopt};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kContextStack);
  pthread_t thread;
  int created = pthread_create(&thread, &attr, context_thread, &job);
  pthread_attr_destroy(&attr);
  if (created != 0) fatal_stop("unable to create thread with 8MiB stack");
  pthread_setname_np(thread, "context");
  pthread_join(thread, nullptr);
  if (!job.context || !*job.context) {
    fatal_stop("building the application context failed: " +
               (job.context ? job.context->error() : std::string("no result")));
  }
  return std::move(*job.context).value();
}

}  // namespace

void run(const RunOptions& options) {
  platform::install_backend(platform::x11::make_backend());
  // Reading every profile file takes as long as starting the window system and the
  // web view; the two run side by side, and the setup step, the first to need the
  // state, waits for it.
  auto loading = std::async(std::launch::async, engine::AppState::create);

  shell::Builder builder;
  builder.plugin(shell::gtk::opener_plugin())
      .setup([&loading](const shell::AppHandle& app) {
        app.manage(loading.get());
        lib::setup_hook(app);
      })
      .invoke_handler(lib::invoke_handler)
      .allow_automation(options.allow_automation);

  auto ran = builder.run(build_context());
  if (!ran) fatal_stop("error while running Quillon: " + ran.error());
  // The hotkey thread, a recording and a playback still going on are detached and
  // may be inside an X call now, where libX11's exit-time destructor would free its
  // global lock under them (seen as a crash in about 1 of 250 exits). Nothing is left
  // that the system doesn't clean up, so the process ends here, once the keys bound
  // for typing are given back.
  platform::backend().give_back_keys();
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace quillon::app
