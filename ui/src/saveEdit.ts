// Saving the editor's changes to a profile. Each edit goes out as the whole
// profile. Edits can follow each other faster than save_profile replies, so an
// edit is built on the store's profile with every change still waiting for
// its reply laid over it; otherwise a later save would send the profile
// without an earlier edit.

import type { AppStore } from "./store";
import type { MacroProfile } from "./types";

export type ProfileChanges = Partial<Omit<MacroProfile, "id">>;
export type Edit = ProfileChanges | ((profile: MacroProfile) => ProfileChanges);

// The profile to send: the changed keys replaced, updated_at now in whole seconds.
export function editedProfile(
  base: MacroProfile,
  changes: ProfileChanges,
  nowMs: number,
): MacroProfile {
  return { ...base, ...changes, updated_at: Math.max(0, Math.floor(nowMs / 1000)) };
}

export interface EditSaver {
  // The profile as it stands once every save sent so far has succeeded.
  latest(profileId: string): MacroProfile | null;
  saveEdit(profileId: string, edit: Edit): Promise<void>;
  subscribe(listener: () => void): () => void;
}

export function createEditSaver(store: AppStore, now: () => number = Date.now): EditSaver {
  const waiting: { profileId: string; changes: ProfileChanges }[] = [];
  const listeners = new Set<() => void>();
  const notify = () => {
    for (const listener of [...listeners]) listener();
  };

  // Changes hold whole values, so laying one over the profile that already
  // took it changes nothing: the order of replies and renders doesn't matter.
  function latest(profileId: string): MacroProfile | null {
    const stored = store.getState().profiles.find((p) => p.id === profileId);
    if (!stored) return null;
    return waiting
      .filter((w) => w.profileId === profileId)
      .reduce<MacroProfile>((profile, w) => ({ ...profile, ...w.changes }), stored);
  }

  return {
    latest,
    async saveEdit(profileId, edit) {
      const base = latest(profileId);
      if (!base) return;
      const changes = typeof edit === "function" ? edit(base) : edit;
      const entry = { profileId, changes };
      waiting.push(entry);
      notify();
      try {
        await store.saveProfile(editedProfile(base, changes, now()));
      } finally {
        waiting.splice(waiting.indexOf(entry), 1);
        notify();
      }
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
