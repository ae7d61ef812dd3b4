#include "shell/path_commands.h"

#include <gtest/gtest.h>

namespace quillon::shell {
namespace {

using json::Array;
using json::Object;
using json::Value;

struct Case {
  const char* command;
  Value args;
  bool ok;
  const char* text;  // the JSON answer or the error
};

TEST(PathCommands, PureFunctionsOfTheText) {
  const Case cases[] = {
      {"basename", Object{{"path", "/a/b/file.tar.gz"}}, true, "\"file.tar.gz\""},
      {"basename", Object{{"ext", ".gz"}, {"path", "/a/b/file.tar.gz"}}, true, "\"file.tar\""},
      {"basename", Object{{"path", "/a/b/"}}, true, "\"b\""},
      {"basename", Object{{"path", "/"}}, false, "Couldn't get the basename"},
      {"dirname", Object{{"path", "/a/b/c.txt"}}, true, "\"/a/b\""},
      {"dirname", Object{{"path", "/a/b/"}}, true, "\"/a\""},
      {"dirname", Object{{"path", "c.txt"}}, false, "Couldn't get the parent directory"},
      {"dirname", Object{{"path", "/"}}, false, "Couldn't get the parent directory"},
      {"extname", Object{{"path", "/a/b.json"}}, true, "\"json\""},
      {"extname", Object{{"path", "/a/b"}}, false, "Couldn't get the extension of the file"},
      {"extname", Object{{"path", "/a/.profile"}}, false, "Couldn't get the extension of the file"},
      {"is_absolute", Object{{"path", "/x"}}, true, "true"},
      {"is_absolute", Object{{"path", "x/y"}}, true, "false"},
      {"normalize", Object{{"path", "/a/./b/../c/"}}, true, "\"/a/c\""},
      {"normalize", Object{{"path", ""}}, true, "\".\""},
      {"join", Object{{"paths", Array{"/a", "b", "../c"}}}, true, "\"/a/c\""},
      {"join", Object{{"paths", Array{"a", "/abs"}}}, true, "\"/abs\""},
      {"join", Object{{"paths", Array{"a", Value::uint(1)}}}, false,
       "invalid args `paths`: expected an array of strings"},
      {"resolve", Object{{"paths", Array{"/a", "b"}}}, true, "\"/a/b\""},
      {"basename", Object{}, false, "missing required key path"},
      {"dirname", Object{{"path", Value::uint(3)}}, false,
       "invalid args `path`: expected a string"},
  };
  for (const auto& c : cases) {
    auto a = path_command(c.command, c.args);
    ASSERT_TRUE(a) << c.command;
    ASSERT_EQ(a->ok(), c.ok) << c.command << " " << c.text;
    EXPECT_EQ(a->ok() ? a->value() : a->error(), c.text) << c.command;
  }
}

TEST(PathCommands, ResolveMakesRelativePathsAbsolute) {
  auto a = path_command("resolve", Object{{"paths", Array{"x", "y"}}});
  ASSERT_TRUE(a && *a);
  EXPECT_EQ(a->value().substr(0, 2), "\"/");
  EXPECT_NE(a->value().find("/x/y\""), std::string::npos);
}

TEST(PathCommands, OthersAreNotPure) {
  EXPECT_FALSE(path_command("resolve_directory", Object{{"directory", Value::uint(1)}}));
}

}  // namespace
}  // namespace quillon::shell
