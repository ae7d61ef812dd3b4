#pragma once
// Readers of the model. The text path reads a profile file's text; its errors end in
// " at line L column C". The value path reads a value parsed from a page call (keys
// sorted, each once), over the call's document or over a parsed Value; its errors
// carry no position. All accept a record's object form and its array form and return
// the whole record or one error text, never a part of one.

#include <string_view>

#include "base/result.h"
#include "json/document.h"
#include "json/reader.h"
#include "json/value.h"
#include "model/types.h"

namespace quillon::model {

// The whole text of one profile file: white space, one profile, white space.
Result<MacroProfile> parse_profile_json(std::string_view text);

// Text path: each reads one record where the reader stands, as it goes, by the rules
// parse_profile_json reads with. Only the tests and the fuzzers call these.
Result<MacroProfile> profile_from_json(json::Reader& reader);
Result<MacroStep> step_from_json(json::Reader& reader);
Result<HumanizationSettings> humanization_from_json(json::Reader& reader);
Result<ActionType> action_from_json(json::Reader& reader);

// Value path, over a page call's document: the same rules as over a parsed Value,
// without building one.
Result<MacroProfile> profile_from_value(json::Node value);

// Value path over a parsed Value: the reference the tests, the fuzzers and the
// benchmarks hold the document's reader to.
Result<MacroProfile> profile_from_value(const json::Value& value);
Result<MacroStep> step_from_value(const json::Value& value);
Result<HumanizationSettings> humanization_from_value(const json::Value& value);
Result<ActionType> action_from_value(const json::Value& value);

// The data of an action whose kind is already known: read where the reader stands, or
// from a value. `held` is for data that was kept until its kind's name came (which
// lets an empty object stand for a button or a direction, as null does). Only the
// tests call these.
Result<ActionType> action_data_from_json(ActionKind kind, json::Reader& reader);
Result<ActionType> action_data_from_json(ActionKind kind, const json::Value& data,
                                         bool held = false);

}  // namespace quillon::model
