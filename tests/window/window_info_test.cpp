/*
 * Compares the JSON of window entries as exact text, so key order, escaping and spacing all count.
 */
#include "window/window_info.h"

#include <gtest/gtest.h>

#include "json/write.h"

namespace quillon::window {
namespace {

TEST(WindowInfoJson, KeysInOrderQuotesEscaped) {
  EXPECT_EQ(json::to_compact(serialize_window_info({"say \"hi\"", ""})),
            R"({"title":"say \"hi\"","process":""})");
}

// Order and duplicates must survive: B comes before A and appears twice.
TEST(WindowInfoJson, ListIsAnArrayInOrder) {
  EXPECT_EQ(window_list_to_json({}), "[]");
  EXPECT_EQ(window_list_to_json({{"B", "b.exe"}, {"A", "a.exe"}, {"B", "b.exe"}}),
            R"([{"title":"B","process":"b.exe"},{"title":"A","process":"a.exe"},)"
            R"({"title":"B","process":"b.exe"}])");
}

}  // namespace
}  // namespace quillon::window
