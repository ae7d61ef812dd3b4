#pragma once
// The action reader over either input (read_input.h); json_read.h gives its public
// faces for each path.

#include "base/result.h"
#include "model/read_input.h"
#include "model/types.h"

namespace quillon::model::read {

template <class In>
Result<ActionType> read_action(In in);

// The data of a kind whose name is known; `held` for data that was kept until the
// name came (an empty object then also stands for a button or direction).
template <class In>
Result<ActionType> read_action_data(ActionKind kind, In in, bool held);

extern template Result<ActionType> read_action(TextIn);
extern template Result<ActionType> read_action(ValueIn);
extern template Result<ActionType> read_action(DocIn);
extern template Result<ActionType> read_action_data(ActionKind, TextIn, bool);
extern template Result<ActionType> read_action_data(ActionKind, ValueIn, bool);
extern template Result<ActionType> read_action_data(ActionKind, DocIn, bool);

}  // namespace quillon::model::read
