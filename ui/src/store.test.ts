import { describe, expect, it, vi } from "vitest";
import { createAppStore, initialState, type AppState, type AppStore } from "./store";
import { createFakeBridge } from "./testing/fakeBridge";
import { makeProfile, makeStep } from "./testing/profiles";

const a = makeProfile("a", { name: "Alpha", hotkey: "Ctrl+F1" });
const b = makeProfile("b", { name: "Beta" });
const c = makeProfile("c", { name: "Gamma" });

function setup(state: Partial<AppState> = {}) {
  const bridge = createFakeBridge();
  const store = createAppStore(bridge, state);
  return { bridge, store };
}

interface Case {
  name: string;
  state?: Partial<AppState>;
  cmd: string;
  reply: unknown;
  act: (store: AppStore) => Promise<unknown>;
  args: Record<string, unknown>;
  expected: Partial<AppState>;
  returns?: unknown;
}

const cases: Case[] = [
  {
    name: "loadProfiles takes the list in the order it came",
    cmd: "get_profiles",
    reply: [c, a, b],
    act: (s) => s.loadProfiles(),
    args: {},
    expected: { profiles: [c, a, b] },
  },
  {
    name: "createProfile appends and selects the new profile",
    state: { profiles: [a], selectedId: "a" },
    cmd: "new_profile",
    reply: makeProfile("n", { name: "Alpha" }),
    act: (s) => s.createProfile("Alpha"),
    args: { name: "Alpha" },
    expected: { profiles: [a, makeProfile("n", { name: "Alpha" })], selectedId: "n" },
  },
  {
    name: "saveProfile stores the object it sent, updated_at included",
    state: { profiles: [a, b] },
    cmd: "save_profile",
    reply: null,
    act: (s) => s.saveProfile({ ...b, name: "Beta 2", updated_at: 1800000000 }),
    args: { profile: { ...b, name: "Beta 2", updated_at: 1800000000 } },
    expected: { profiles: [a, { ...b, name: "Beta 2", updated_at: 1800000000 }] },
  },
  {
    name: "deleteProfile of the selected profile clears the selection",
    state: { profiles: [a, b], selectedId: "b" },
    cmd: "delete_profile",
    reply: null,
    act: (s) => s.deleteProfile("b"),
    args: { id: "b" },
    expected: { profiles: [a], selectedId: null },
  },
  {
    name: "deleteProfile of another profile keeps the selection",
    state: { profiles: [a, b], selectedId: "a" },
    cmd: "delete_profile",
    reply: null,
    act: (s) => s.deleteProfile("b"),
    args: { id: "b" },
    expected: { profiles: [a], selectedId: "a" },
  },
  {
    name: "startMacro marks the run",
    cmd: "start_macro",
    reply: null,
    act: (s) => s.startMacro("a"),
    args: { id: "a" },
    expected: { status: { ...initialState().status, running: true, current_macro_id: "a" } },
  },
  {
    name: "stopMacro ends the run and keeps the last step",
    state: {
      status: {
        running: true,
        paused: true,
        recording: false,
        current_macro_id: "a",
        current_step: 2,
      },
    },
    cmd: "stop_macro",
    reply: null,
    act: (s) => s.stopMacro(),
    args: {},
    expected: {
      status: {
        running: false,
        paused: true,
        recording: false,
        current_macro_id: null,
        current_step: 2,
      },
    },
  },
  {
    name: "startRecording marks the recording",
    cmd: "start_recording",
    reply: null,
    act: (s) => s.startRecording(),
    args: {},
    expected: { status: { ...initialState().status, recording: true } },
  },
  {
    name: "stopRecording ends the recording and returns the steps",
    state: { status: { ...initialState().status, recording: true } },
    cmd: "stop_recording",
    reply: [makeStep("s1"), makeStep("s2")],
    act: (s) => s.stopRecording(),
    args: {},
    expected: { status: initialState().status },
    returns: [makeStep("s1"), makeStep("s2")],
  },
  {
    name: "listWindows returns the list and leaves the store",
    state: { profiles: [a] },
    cmd: "list_windows",
    reply: [{ title: "Notes", process: "notes" }],
    act: (s) => s.listWindows(),
    args: {},
    expected: {},
    returns: [{ title: "Notes", process: "notes" }],
  },
  {
    name: "getPresets returns the presets and leaves the store",
    cmd: "get_presets",
    reply: [c],
    act: (s) => s.getPresets(),
    args: {},
    expected: {},
    returns: [c],
  },
  {
    name: "importPreset sends presetIndex, appends, selects and closes the overlay",
    state: { profiles: [a], showPresets: true },
    cmd: "import_preset",
    reply: c,
    act: (s) => s.importPreset(4),
    args: { presetIndex: 4 },
    expected: { profiles: [a, c], selectedId: "c", showPresets: false },
    returns: c,
  },
  {
    name: "setHotkey sends profileId and sets the hotkey",
    state: { profiles: [a, b] },
    cmd: "set_hotkey",
    reply: null,
    act: (s) => s.setHotkey("b", "Ctrl+Shift+K"),
    args: { profileId: "b", hotkey: "Ctrl+Shift+K" },
    expected: { profiles: [a, { ...b, hotkey: "Ctrl+Shift+K" }] },
  },
  {
    name: "setHotkey with null clears the hotkey",
    state: { profiles: [a, b] },
    cmd: "set_hotkey",
    reply: null,
    act: (s) => s.setHotkey("a", null),
    args: { profileId: "a", hotkey: null },
    expected: { profiles: [{ ...a, hotkey: null }, b] },
  },
];

describe("store actions", () => {
  it.each(cases)("$name", async ({ state, cmd, reply, act, args, expected, returns }) => {
    const { bridge, store } = setup(state);
    bridge.reply(cmd, reply);
    const before = store.getState();
    const result = await act(store);
    expect(bridge.calls).toEqual([{ cmd, args }]);
    expect(store.getState()).toEqual({ ...before, ...expected });
    if (returns !== undefined) expect(result).toEqual(returns);
  });

  it.each(cases)("$name: a failure changes nothing", async ({ state, cmd, act }) => {
    const { bridge, store } = setup(state);
    bridge.fail(cmd, "Profile not found");
    const listener = vi.fn();
    store.subscribe(listener);
    const before = store.getState();
    await expect(act(store)).rejects.toBe("Profile not found");
    expect(store.getState()).toBe(before);
    expect(listener).not.toHaveBeenCalled();
  });
});

describe("store state", () => {
  it("changes only the keys an action names and makes new objects", async () => {
    const { bridge, store } = setup({ profiles: [a], selectedId: "a", showPresets: true });
    const before = store.getState();
    bridge.reply("start_recording", null);
    await store.startRecording();
    const after = store.getState();
    expect(after.profiles).toBe(before.profiles);
    expect(after.selectedId).toBe("a");
    expect(after.showPresets).toBe(true);
    expect(after.status).not.toBe(before.status);
    expect(before.status.recording).toBe(false);
  });

  it("selects an id that no profile has, and then has no selected profile", () => {
    const { store } = setup({ profiles: [a] });
    store.selectProfile("missing");
    expect(store.getState().selectedId).toBe("missing");
    expect(store.selectedProfile()).toBeNull();
    store.selectProfile("a");
    expect(store.selectedProfile()).toEqual(a);
  });

  it("keeps two profiles of the same name", async () => {
    const { bridge, store } = setup();
    bridge.reply("new_profile", ({ name }: Record<string, unknown>) =>
      makeProfile(`id-${store.getState().profiles.length}`, { name: name as string }),
    );
    await store.createProfile("Same");
    await store.createProfile("Same");
    expect(store.getState().profiles.map((p) => [p.id, p.name])).toEqual([
      ["id-0", "Same"],
      ["id-1", "Same"],
    ]);
  });

  it("announces each change once to every subscriber until it unsubscribes", () => {
    const { store } = setup();
    const first = vi.fn();
    const second = vi.fn();
    const stop = store.subscribe(first);
    store.subscribe(second);
    store.setShowPresets(true);
    stop();
    store.setStatus({ paused: true });
    expect(first).toHaveBeenCalledTimes(1);
    expect(second).toHaveBeenCalledTimes(2);
    expect(store.getState().status).toEqual({ ...initialState().status, paused: true });
  });

  it("leaves a profile object exactly as the native side sent it", async () => {
    const { bridge, store } = setup();
    const odd = { ...a, extra_key: 1 };
    bridge.reply("get_profiles", [odd]);
    await store.loadProfiles();
    expect(Object.keys(store.getState().profiles[0])).toEqual(Object.keys(odd));
  });
});

describe("a run that ends before start_macro replies", () => {
  it("does not show a run when macro_stopped came first", async () => {
    const { bridge, store } = setup();
    const reply = bridge.hold("start_macro");
    const started = store.startMacro("a");
    store.setStatus({ current_step: 0 });
    store.setStatus({ running: false, paused: false, current_macro_id: null });
    reply.resolve();
    await started;
    expect(store.getState().status).toEqual({ ...initialState().status, current_step: 0 });
  });

  it("shows the run when only step events came before the reply", async () => {
    const { bridge, store } = setup();
    const reply = bridge.hold("start_macro");
    const started = store.startMacro("a");
    store.setStatus({ current_step: 0 });
    reply.resolve();
    await started;
    expect(store.getState().status.running).toBe(true);
    expect(store.getState().status.current_macro_id).toBe("a");
  });

  it("does not carry a stop over to the next start", async () => {
    const { bridge, store } = setup();
    const first = bridge.hold("start_macro");
    const run1 = store.startMacro("a");
    store.setStatus({ running: false, paused: false, current_macro_id: null });
    first.resolve();
    await run1;
    bridge.reply("start_macro", null);
    await store.startMacro("b");
    expect(store.getState().status.running).toBe(true);
    expect(store.getState().status.current_macro_id).toBe("b");
  });
});
