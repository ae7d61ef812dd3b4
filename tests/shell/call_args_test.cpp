/*
 * Checks who keeps the text behind a CallArgs alive: shared foreign bytes are read in place and
 * released with the last copy, while text passed as a string stays readable through copies and
 * moves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/invoke.h"

namespace quillon::shell {
namespace {

// Bytes owned elsewhere, as the web view hands a call's text over.
struct Foreign {
  std::string bytes = R"({"name":"held"})";
  bool* freed;
  explicit Foreign(bool* f) : freed(f) {}
  Foreign(const Foreign&) = delete;
  Foreign& operator=(const Foreign&) = delete;
  ~Foreign() { *freed = true; }
};

TEST(CallArgs, ForeignBytesAreReadInPlaceAndKeptWhileAnyCopyLives) {
  bool freed = false;
  auto foreign = std::make_shared<const Foreign>(&freed);
  const char* at = foreign->bytes.data();
  std::optional<CallArgs> copy;
  {
    CallArgs args(foreign, foreign->bytes);
    // From here args holds the only reference, so the bytes live on only through CallArgs objects.
    foreign.reset();
    EXPECT_EQ(args.text().data(), at);
    CallArgs moved(std::move(args));
    // copy outlives the block while args and moved end with it, so it alone must keep the bytes.
    copy = moved;
  }
  EXPECT_FALSE(freed);
  EXPECT_EQ(copy->text(), R"({"name":"held"})");
  auto parsed = copy->parse("cmd");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(copy->find("name")->as_string(), "held");
  copy.reset();
  EXPECT_TRUE(freed);
}

TEST(CallArgs, OwnTextSurvivesMovesAndCopies) {
  CallArgs a(std::string(R"({"n":1})"));
  CallArgs b = a;
  CallArgs c(std::move(a));
  EXPECT_EQ(b.text(), R"({"n":1})");
  EXPECT_EQ(c.text(), R"({"n":1})");
  EXPECT_EQ(CallArgs().text(), "{}");
}

}  // namespace
}  // namespace quillon::shell
