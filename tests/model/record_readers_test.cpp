// The record readers on their own: each reads one value where the reader stands and
// leaves what follows to its caller.
#include <gtest/gtest.h>

#include "json/parse.h"
#include "model/json_read.h"
#include "sample_profiles.h"

namespace quillon::model {
namespace {

// Each part starts one reader on a value followed by more text and then peeks to see where that
// reader stopped. After the Delay action, peek must answer the comma, although a space stands
// before it. The calls for the step and the plain data have an x behind the value, which a reader
// that insisted on the end of the text would reject.
TEST(RecordReaders, TextReadersStopAtTheEndOfTheirValue) {
  json::Reader r(R"({"type":"Delay","data":{"ms":5}} , ["s",["LoopEnd",null],true,""],)"
                 R"( [true,1,2,false,3] , {"ms":9}, 7)");
  auto a = action_from_json(r);
  ASSERT_TRUE(a.ok()) << a.error();
  EXPECT_EQ(*a, ActionType{Delay{5}});
  ASSERT_EQ(r.peek(), ',');
  r = json::Reader(R"(["s",["LoopEnd",null],true,""] x)");
  auto s = step_from_json(r);
  ASSERT_TRUE(s.ok()) << s.error();
  EXPECT_EQ(*s, (MacroStep{"s", LoopEnd{}, true, ""}));
  EXPECT_EQ(r.peek(), 'x');
  r = json::Reader(R"([true,1,2,false,3] x)");
  auto h = humanization_from_json(r);
  ASSERT_TRUE(h.ok()) << h.error();
  EXPECT_EQ(*h, (HumanizationSettings{true, 1, 2, false, 3}));
  r = json::Reader(R"({"ms":9} x)");
  auto d = action_data_from_json(ActionKind::Delay, r);
  ASSERT_TRUE(d.ok()) << d.error();
  EXPECT_EQ(*d, ActionType{Delay{9}});
}

// The value fails, not the syntax: -1 is well-formed JSON but doesn't fit an unsigned ms. The
// third line is two spaces, then "data": {"ms": -1}, so the minus sign is in column 18 and the
// digit in column 19. The position names the last character of the number.
TEST(RecordReaders, TextErrorsCarryTheirPosition) {
  json::Reader r("{\n  \"type\": \"Delay\",\n  \"data\": {\"ms\": -1}\n}");
  auto a = action_from_json(r);
  ASSERT_FALSE(a.ok());
  EXPECT_EQ(a.error(), "invalid value: integer `-1`, expected u64 at line 3 column 19");
}

TEST(RecordReaders, ValueReaders) {
  auto v = json::parse(R"({"type":"MouseUp","data":{"x":1,"y":2,"button":{"Left":{}}}})");
  ASSERT_TRUE(v.ok());
  auto a = action_from_value(*v);
  ASSERT_TRUE(a.ok()) << a.error();
  EXPECT_EQ(*a, ActionType{(MouseUp{1, 2, MouseButton::Left})});

  // The same data, with the button written as a map around Left, is accepted with held set and
  // refused without it. The flag alone makes the difference, so the default must stay the strict
  // reading.
  auto data = json::parse(R"({"x":1,"y":2,"button":{"Left":{}}})");
  ASSERT_TRUE(data.ok());
  EXPECT_TRUE(action_data_from_json(ActionKind::MouseUp, *data, /*held=*/true).ok());
  auto direct = action_data_from_json(ActionKind::MouseUp, *data);
  ASSERT_FALSE(direct.ok());
  EXPECT_EQ(direct.error(), "invalid type: map, expected unit");

  // The action inside the step has data before type, so the value reader can't rely on meeting the
  // type first.
  auto step = json::parse(R"(["s",{"data":null,"type":"LoopEnd"},false,"c"])");
  ASSERT_TRUE(step.ok());
  auto s = step_from_value(*step);
  ASSERT_TRUE(s.ok()) << s.error();
  EXPECT_EQ(*s, (MacroStep{"s", LoopEnd{}, false, "c"}));

  // An array stands for the struct by position, so a short one fails with the length found, here 0
  // of 5.
  auto h = humanization_from_value(json::Value(json::Array{}));
  ASSERT_FALSE(h.ok());
  EXPECT_EQ(h.error(), "invalid length 0, expected struct HumanizationSettings with 5 elements");
}

// A value built by hand in an order the call parser never hands over still reads by
// the same rules.
TEST(RecordReaders, HandBuiltValue) {
  using json::Object;
  using json::Value;
  Value action{Object{{"type", "Delay"}, {"data", Object{{"ms", Value::uint(3)}}}}};
  auto a = action_from_value(action);
  ASSERT_TRUE(a.ok()) << a.error();
  EXPECT_EQ(*a, ActionType{Delay{3}});
}

}  // namespace
}  // namespace quillon::model
