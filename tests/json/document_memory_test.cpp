// A large document's cells are asked for in huge pages; that advice must go when the
// document goes, not stay on heap memory that later allocations reuse.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <fstream>
#include <string>

#include "json/document.h"

namespace quillon::json {
namespace {

// How many of the process's mappings are advised for huge pages ("hg" in smaps).
int advised_mappings() {
  std::ifstream smaps("/proc/self/smaps");
  int count = 0;
  for (std::string line; std::getline(smaps, line);) {
    if (line.rfind("VmFlags:", 0) == 0 && line.find(" hg") != std::string::npos) ++count;
  }
  return count;
}

bool huge_page_advice_works() {
  constexpr std::size_t kSize = std::size_t{4} << 20;
  void* p = ::mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return false;
  const bool ok = ::madvise(p, kSize, MADV_HUGEPAGE) == 0;
  ::munmap(p, kSize);
  return ok;
}

TEST(DocumentMemory, HugePageAdviceEndsWithTheDocument) {
  if (!huge_page_advice_works()) GTEST_SKIP() << "no huge-page advice on this system";
  const int before = advised_mappings();
  // A few megabytes of cells, twice: a freed block's size is where the allocator's
  // own threshold for mapping moves to, so the second comes from the heap unless the
  // document maps it itself.
  std::string text = "[";
  for (int i = 0; i < 700'000; ++i) text += "0,";
  text += "0]";
  for (int round = 0; round < 2; ++round) {
    {
      auto doc = Document::parse(text);
      ASSERT_TRUE(doc.ok()) << doc.error();
      EXPECT_EQ(doc->root().size(), 700'001U);
    }
    EXPECT_EQ(advised_mappings(), before) << "after round " << round;
  }
}

}  // namespace
}  // namespace quillon::json
