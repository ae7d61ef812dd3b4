// Where the X11 backend puts the local application-data folder, and with it the
// profiles. No display is needed: the backend connects only when first used.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/x11/x11_backend.h"
#include "store/profile_store.h"
#include "x11/scoped_backend.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

// Sets or unsets one variable for a test and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct FolderCase {
  const char* name;
  const char* xdg_data_home;
  const char* home;
  std::optional<fs::path> folder;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << c.name;
}

class AppDataFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(AppDataFolder, FollowsTheXdgVariablesThenTheCurrentFolder) {
  const auto& c = GetParam();
  EnvVar xdg("XDG_DATA_HOME", c.xdg_data_home);
  EnvVar home("HOME", c.home);
  const test::ScopedBackend backend(platform::x11::make_backend());
  EXPECT_EQ(platform::backend().local_app_data(), c.folder);
  EXPECT_EQ(store::profiles_dir(), c.folder.value_or(".") / "Dravel" / "profiles");
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppDataFolder,
    ::testing::Values(FolderCase{"DataHome", "/data", "/home/u", fs::path("/data")},
                      FolderCase{"DataHomeWithoutHome", "/data", nullptr, fs::path("/data")},
                      FolderCase{"EmptyDataHome", "", "/home/u", fs::path("/home/u/.local/share")},
                      FolderCase{"NoDataHome", nullptr, "/home/u",
                                 fs::path("/home/u/.local/share")},
                      FolderCase{"Neither", nullptr, nullptr, std::nullopt},
                      FolderCase{"BothEmpty", "", "", std::nullopt}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillon
