// Writes the seed corpus: profiles as the writers produce them (file and command
// forms, and the command form inside a save_profile call), one file each, into the
// folder named on the command line.
#include <cstdio>
#include <fstream>
#include <string>

#include "model/json_write.h"
#include "model/sample_profiles.h"

using namespace quillon::model;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  MacroProfile named = testing::empty_profile();
  named.id = "p2";
  named.hotkey = "Ctrl+Alt+F1";
  named.target_window = "";
  named.steps = {testing::step("a", WaitForImage{"AAAA", 0.85F, 100}),
                 testing::step("b", LoopStart{3}), testing::step("c", LoopEnd{})};
  const MacroProfile profiles[] = {testing::empty_profile(), testing::every_kind_profile(), named};
  int n = 0;
  const auto write = [&](const std::string& text) {
    std::ofstream(std::string(argv[1]) + "/written-" + std::to_string(n++) + ".json",
                  std::ios::binary)
        << text;
  };
  for (const MacroProfile& p : profiles) {
    write(profile_to_pretty_json(p));
    write(profile_to_json(p));
    write("{\"profile\":" + profile_to_json(p) + "}");
  }
  return 0;
}
