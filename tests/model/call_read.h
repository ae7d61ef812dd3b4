#pragma once
// A page call's profile read both ways the value path can go: through a parsed Value,
// the reference, and through the call's document, which save_profile reads. Each case
// checks that they agree (the same profile, or the same error text) and gets the
// document's result.

#include <gtest/gtest.h>

#include <string>

#include "json/document.h"
#include "json/parse.h"
#include "model/json_read.h"

namespace quillon::model::testing {

inline Result<MacroProfile> by_call(const std::string& text) {
  auto value = json::parse(text);
  auto doc = json::Document::parse(text);
  EXPECT_EQ(doc.ok(), value.ok()) << text;
  if (!value && !doc) {
    EXPECT_EQ(doc.error(), value.error());
    return fail("call parser: " + doc.error());
  }
  if (!value || !doc) return fail("the call parsers disagree");
  auto reference = profile_from_value(*value);
  auto read = profile_from_value(doc->root());
  EXPECT_EQ(read.ok(), reference.ok()) << text;
  if (read && reference) {
    EXPECT_EQ(*read, *reference) << text;
  } else if (!read && !reference) {
    EXPECT_EQ(read.error(), reference.error()) << text;
  }
  return read;
}

}  // namespace quillon::model::testing
