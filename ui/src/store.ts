// The page's one state store: profiles, selection, the presets overlay and the
// run status. Every native call goes through an action here, and an action
// changes the state only after its command succeeded.

import { createContext } from "preact";
import { useContext, useLayoutEffect, useReducer } from "preact/hooks";
import type { Bridge } from "./bridge";
import type { MacroProfile, MacroStatus, MacroStep, WindowInfo } from "./types";

export interface AppState {
  profiles: MacroProfile[];
  selectedId: string | null;
  showPresets: boolean;
  status: MacroStatus;
}

export interface AppStore {
  getState(): AppState;
  subscribe(listener: () => void): () => void;
  listen: Bridge["listen"];

  loadProfiles(): Promise<void>;
  selectProfile(id: string | null): void;
  selectedProfile(): MacroProfile | null;
  createProfile(name: string): Promise<void>;
  saveProfile(profile: MacroProfile): Promise<void>;
  deleteProfile(id: string): Promise<void>;
  startMacro(id: string): Promise<void>;
  stopMacro(): Promise<void>;
  startRecording(): Promise<void>;
  stopRecording(): Promise<MacroStep[]>;
  setStatus(changes: Partial<MacroStatus>): void;
  listWindows(): Promise<WindowInfo[]>;
  getPresets(): Promise<MacroProfile[]>;
  importPreset(index: number): Promise<MacroProfile>;
  setShowPresets(open: boolean): void;
  setHotkey(profileId: string, hotkey: string | null): Promise<void>;
}

export function initialState(): AppState {
  return {
    profiles: [],
    selectedId: null,
    showPresets: false,
    status: {
      running: false,
      paused: false,
      recording: false,
      current_macro_id: null,
      current_step: null,
    },
  };
}

// `initial` replaces parts of the initial state (tests start from a given state).
export function createAppStore(bridge: Bridge, initial: Partial<AppState> = {}): AppStore {
  let state = { ...initialState(), ...initial };
  const listeners = new Set<() => void>();
  // Runs whose start_macro has not replied yet; a stop seen meanwhile is kept
  // here so that a run shorter than its own reply doesn't stay "running".
  const pendingStarts = new Set<{ stopped: boolean }>();

  function change(changes: Partial<AppState>): void {
    state = { ...state, ...changes };
    for (const listener of [...listeners]) listener();
  }

  function changeStatus(changes: Partial<MacroStatus>): void {
    change({ status: { ...state.status, ...changes } });
  }

  const store: AppStore = {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    listen: (event, handler) => bridge.listen(event, handler),

    async loadProfiles() {
      const profiles = await bridge.invoke<MacroProfile[]>("get_profiles", {});
      change({ profiles: [...profiles] });
    },

    selectProfile(id) {
      change({ selectedId: id });
    },

    selectedProfile() {
      return state.profiles.find((p) => p.id === state.selectedId) ?? null;
    },

    async createProfile(name) {
      const profile = await bridge.invoke<MacroProfile>("new_profile", { name });
      change({ profiles: [...state.profiles, profile], selectedId: profile.id });
    },

    async saveProfile(profile) {
      await bridge.invoke("save_profile", { profile });
      change({ profiles: state.profiles.map((p) => (p.id === profile.id ? profile : p)) });
    },

    async deleteProfile(id) {
      await bridge.invoke("delete_profile", { id });
      change({
        profiles: state.profiles.filter((p) => p.id !== id),
        selectedId: state.selectedId === id ? null : state.selectedId,
      });
    },

    async startMacro(id) {
      const start = { stopped: false };
      pendingStarts.add(start);
      try {
        await bridge.invoke("start_macro", { id });
      } finally {
        pendingStarts.delete(start);
      }
      if (start.stopped) return;
      changeStatus({ running: true, current_macro_id: id });
    },

    async stopMacro() {
      await bridge.invoke("stop_macro", {});
      changeStatus({ running: false, current_macro_id: null });
    },

    async startRecording() {
      await bridge.invoke("start_recording", {});
      changeStatus({ recording: true });
    },

    async stopRecording() {
      const steps = await bridge.invoke<MacroStep[]>("stop_recording", {});
      changeStatus({ recording: false });
      return steps;
    },

    setStatus(changes) {
      if (changes.running === false) {
        for (const start of pendingStarts) start.stopped = true;
      }
      changeStatus(changes);
    },

    listWindows: () => bridge.invoke<WindowInfo[]>("list_windows", {}),

    getPresets: () => bridge.invoke<MacroProfile[]>("get_presets", {}),

    async importPreset(index) {
      const profile = await bridge.invoke<MacroProfile>("import_preset", {
        presetIndex: index,
      });
      change({
        profiles: [...state.profiles, profile],
        selectedId: profile.id,
        showPresets: false,
      });
      return profile;
    },

    setShowPresets(open) {
      change({ showPresets: open });
    },

    async setHotkey(profileId, hotkey) {
      await bridge.invoke("set_hotkey", { profileId, hotkey });
      change({
        profiles: state.profiles.map((p) => (p.id === profileId ? { ...p, hotkey } : p)),
      });
    },
  };
  return store;
}

export const StoreContext = createContext<AppStore | null>(null);

export function useAppStore(): AppStore {
  const store = useContext(StoreContext);
  if (!store) throw new Error("useAppStore needs a StoreContext provider");
  return store;
}

// The store's state, re-rendering the calling view on every change.
export function useAppState(): AppState {
  const store = useAppStore();
  const [, bump] = useReducer((n: number, _: void) => n + 1, 0);
  const seen = store.getState();
  useLayoutEffect(() => {
    const unsubscribe = store.subscribe(() => bump());
    // A change between this render and the subscription would go unseen.
    if (store.getState() !== seen) bump();
    return unsubscribe;
    // Subscribes once per store; `seen` is the state of the render that subscribed.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [store]);
  return seen;
}
