/*
 * Scans one thread's status file for the counter line; a file that can't be opened yields no
 * lines, so the result is -1.
 */
#include "support/thread_wakeups.h"

#include <fstream>
#include <string>

namespace quillon::test {

long voluntary_switches(long tid) {
  std::ifstream status("/proc/self/task/" + std::to_string(tid) + "/status");
  const std::string key = "voluntary_ctxt_switches:";
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return -1;
}

}  // namespace quillon::test
