#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <random>
#include <thread>

#include "model/json_read.h"
#include "model/json_write.h"
#include "store/file_io.h"
#include "store/profile_store.h"
#include "store/sample_profile.h"
#include "store/temp_data_folder.h"
#include "store/temporary_files.h"

namespace quillon {
namespace {

// A child saves one profile in a loop, alternating two versions of different sizes,
// and is killed at a random moment, again and again. Whatever is left must be one of
// the two versions, whole.
TEST(CrashDuringSave, EveryFileLeftIsComplete) {
  test::TempDataFolder data;
  const auto small = test::sample_profile("p1", "small", 10);
  const auto large = test::sample_profile("p1", "large", 2000);
  const std::filesystem::path file = data.profiles() / "p1.json";
  // The file is there from the start, so every round has one to check, and the kills
  // are spread over a few saves' time so that most land inside a write.
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(store::save_profile_file(large).ok());
  ASSERT_TRUE(store::save_profile_file(small).ok());
  auto two_saves = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  std::mt19937 random(12345);
  std::uniform_int_distribution<std::int64_t> pause_us(0, 2 * two_saves.count());

  const std::string small_text = model::profile_to_pretty_json(small);
  const std::string large_text = model::profile_to_pretty_json(large);

  int saw_large = 0;
  for (int round = 0; round < 60; ++round) {
    // The child tells when its first save is done, so that no kill lands before it
    // has begun to write.
    std::array<int, 2> ready{};
    ASSERT_EQ(::pipe(ready.data()), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(30);  // never outlive a parent that died
      for (unsigned i = 0;; ++i) {
        (void)store::save_profile_file(i % 2 == 0 ? large : small);
        if (i == 0) (void)!::write(ready[1], "", 1);
      }
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(pause_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto text = store::read_text_file(file);
    ASSERT_TRUE(text.ok()) << text.error();
    ASSERT_TRUE(*text == small_text || *text == large_text)
        << "round " << round << ": " << text->size() << " bytes";
    auto parsed = model::parse_profile_json(*text);
    ASSERT_TRUE(parsed.ok()) << "round " << round << ": " << parsed.error();
    if (*text == large_text) ++saw_large;
  }
  // What the kills left beside the profile's file are temporary files, which the next
  // start removes once they are a minute old.
  for (const std::string& name : test::entries(data.profiles())) {
    if (name == "p1.json") continue;
    EXPECT_TRUE(store::is_temporary_name(name)) << name;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    std::filesystem::last_write_time(data.profiles() / name, old);
  }
  EXPECT_EQ(store::load_profiles().size(), 1U);
  EXPECT_EQ(test::entries(data.profiles()), std::vector<std::string>{"p1.json"});
  // Kills that always landed in one version's save, or always between saves, would
  // leave the same version every round.
  EXPECT_GT(saw_large, 0);
  EXPECT_LT(saw_large, 60);
  RecordProperty("rounds_that_left_the_large_version", saw_large);
}

}  // namespace
}  // namespace quillon
