#include "engine/status.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

using engine::MacroStatus;

struct StatusCase {
  const char* name;
  MacroStatus status;
  const char* json;
};

void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << c.name;
}

class StatusJson : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusJson, IsTheCompactObjectOfFiveKeys) {
  EXPECT_EQ(engine::status_to_json(GetParam().status), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatusJson,
    ::testing::Values(
        StatusCase{
            "Idle",
            {false, false, false, std::nullopt, 0},
            R"({"running":false,"paused":false,"recording":false,"current_macro_id":null,"current_step":0})"},
        StatusCase{
            "Running",
            {true, false, false, "3f2a1c4e-8b7d-4e6f-9a01-23456789abcd", 4},
            R"({"running":true,"paused":false,"recording":false,"current_macro_id":"3f2a1c4e-8b7d-4e6f-9a01-23456789abcd","current_step":4})"},
        StatusCase{
            "PausedWhileRecording",
            {true, true, true, "p", 1},
            R"({"running":true,"paused":true,"recording":true,"current_macro_id":"p","current_step":1})"},
        StatusCase{
            "AnIdThatNeedsEscapes",
            {false, false, false, "a\"b\\c\n", 0},
            R"({"running":false,"paused":false,"recording":false,"current_macro_id":"a\"b\\c\n","current_step":0})"},
        StatusCase{
            "AnEmptyIdIsNoNull",
            {false, false, false, "", 0},
            R"({"running":false,"paused":false,"recording":false,"current_macro_id":"","current_step":0})"},
        StatusCase{
            "LargestStep",
            {false, false, false, std::nullopt, ~std::uint64_t{0}},
            R"({"running":false,"paused":false,"recording":false,"current_macro_id":null,"current_step":18446744073709551615})"},
        StatusCase{
            "NoStep",
            {false, false, false, std::nullopt, std::nullopt},
            R"({"running":false,"paused":false,"recording":false,"current_macro_id":null,"current_step":null})"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(GetStatusCore, CopiesEachFlagAndTheId) {
  auto state = engine::AppState::with_profiles({});
  EXPECT_EQ(engine::get_status_core(*state), (MacroStatus{false, false, false, std::nullopt, 0}));

  state->flags->running = true;
  state->flags->recording = true;
  state->flags->current_step = 7;
  state->current_macro_id.with([](auto& id) { id = "p"; });
  EXPECT_EQ(engine::get_status_core(*state), (MacroStatus{true, false, true, "p", 7}));

  // Between a run's end and its clean-up the id outlives the flag.
  state->flags->running = false;
  state->flags->paused = true;
  EXPECT_EQ(engine::get_status_core(*state), (MacroStatus{false, true, true, "p", 7}));
}

}  // namespace
}  // namespace quillon
