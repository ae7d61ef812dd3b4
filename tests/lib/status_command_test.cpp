#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "call_helper.h"
#include "engine/app_state.h"
#include "model/json_write.h"
#include "platform/fake/fake_backend.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

TEST(GetStatus, AfterARunEndsTheLastStartedStepStays) {
  platform::fake::install_fake_backend();
  model::MacroProfile p;
  p.id = "five";
  p.name = "Five steps";
  p.loop_count = 1;
  for (int i = 0; i < 5; ++i) p.steps.push_back(model::new_step(model::Delay{1}));
  engine::ProfileMap map;
  map.emplace(p.id, p);
  auto state = engine::AppState::with_profiles(std::move(map));
  auto app = shell::AppHandle::create();
  app.manage(state);

  ASSERT_TRUE(test::call(app, "start_macro", json::Object{{"id", "five"}}).ok);
  for (int i = 0; i < 1000 && (state->flags->running || state->current_macro_id.copy()); ++i) {
    std::this_thread::sleep_for(5ms);
  }
  auto a = test::call(app, "get_status");
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(
      a.text,
      R"({"running":false,"paused":false,"recording":false,"current_macro_id":null,"current_step":4})");
}

}  // namespace
}  // namespace quillon
