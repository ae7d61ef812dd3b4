// What a global hotkey does, judged on the store's state when it arrives: it
// stops its own profile's run, starts its profile when nothing runs, and is
// ignored while another profile runs.

import type { AppStore } from "./store";

export function handleHotkey(store: AppStore, profileId: string): void {
  const { running, current_macro_id } = store.getState().status;
  if (running && current_macro_id === profileId) {
    store.stopMacro().catch(() => {});
  } else if (!running) {
    store.selectProfile(profileId);
    store.startMacro(profileId).catch(() => {});
  }
}
