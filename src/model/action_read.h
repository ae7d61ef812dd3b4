#pragma once
// The action reader over either input (read_input.h); json_read.h gives its public
// faces for each path.

#include "base/result.h"
#include "model/read_input.h"
#include "model/types.h"

namespace quillon::model::read {

// Each reads into `out`, which a failure leaves holding part of what was read: a
// profile of many steps reads each action where it stays.
template <class In>
Result<void> read_action(In in, ActionType& out);

// The data of a kind whose name is known; `held` for data that was kept until the
// name came (an empty object then also stands for a button or direction).
template <class In>
Result<void> read_action_data(ActionKind kind, In in, bool held, ActionType& out);

extern template Result<void> read_action(TextIn, ActionType&);
extern template Result<void> read_action(ValueIn, ActionType&);
extern template Result<void> read_action(DocIn, ActionType&);
extern template Result<void> read_action_data(ActionKind, TextIn, bool, ActionType&);
extern template Result<void> read_action_data(ActionKind, ValueIn, bool, ActionType&);
extern template Result<void> read_action_data(ActionKind, DocIn, bool, ActionType&);

}  // namespace quillon::model::read
