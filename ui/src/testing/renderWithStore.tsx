// Renders a view inside a store that talks to a fake bridge.

import type { ComponentChild } from "preact";
import { render, type RenderResult } from "@testing-library/preact";
import { createAppStore, StoreContext, type AppState, type AppStore } from "../store";
import { createFakeBridge, type FakeBridge } from "./fakeBridge";

export type Rendered = RenderResult & { bridge: FakeBridge; store: AppStore };

// `state` is the store's state before the first render, as if earlier actions had run.
export function renderWithStore(
  ui: ComponentChild,
  options: { bridge?: FakeBridge; state?: Partial<AppState> } = {},
): Rendered {
  const bridge = options.bridge ?? createFakeBridge();
  const store = createAppStore(bridge, options.state);
  const result = render(<StoreContext.Provider value={store}>{ui}</StoreContext.Provider>);
  return Object.assign(result, { bridge, store });
}
