// The editor's one edit saver, re-rendering the caller while saves come and go.

import { useLayoutEffect, useReducer, useState } from "preact/hooks";
import { createEditSaver, type EditSaver } from "./saveEdit";
import type { AppStore } from "./store";

export function useEditSaver(store: AppStore): EditSaver {
  const [saver] = useState(() => createEditSaver(store));
  const [, bump] = useReducer((n: number, _: void) => n + 1, 0);
  useLayoutEffect(() => saver.subscribe(() => bump()), [saver]);
  return saver;
}
