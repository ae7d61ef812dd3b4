import { describe, expect, it } from "vitest";
import { createEditSaver, editedProfile } from "./saveEdit";
import { createAppStore } from "./store";
import { createFakeBridge } from "./testing/fakeBridge";
import { makeProfile, makeStep } from "./testing/profiles";
import type { MacroProfile } from "./types";

const flush = () => new Promise((r) => setTimeout(r, 0));

describe("editedProfile", () => {
  const base = makeProfile("p", { created_at: 1600000000, updated_at: 1600000000 });

  it("replaces the given keys and stamps whole seconds, created_at untouched", () => {
    const sent = editedProfile(base, { loop_count: 7 }, 1767171234999);
    expect(sent).toEqual({ ...base, loop_count: 7, updated_at: 1767171234 });
    expect(Number.isInteger(sent.updated_at)).toBe(true);
  });

  it("keeps the profile's key order for the native reader", () => {
    const sent = editedProfile(base, { steps: [], name: "x" }, 0);
    expect(Object.keys(sent)).toEqual(Object.keys(base));
  });

  it("stamps 0 for a clock before 1970", () => {
    expect(editedProfile(base, {}, -5000).updated_at).toBe(0);
  });
});

function setup(profile: MacroProfile = makeProfile("p")) {
  const bridge = createFakeBridge();
  const store = createAppStore(bridge, { profiles: [profile, makeProfile("other")] });
  const saver = createEditSaver(store, () => 1767171234500);
  const sent = () =>
    bridge.calls.filter((c) => c.cmd === "save_profile").map((c) => c.args.profile as MacroProfile);
  return { bridge, store, saver, sent };
}

describe("saveEdit", () => {
  it("sends the store's profile with the change and takes it on success", async () => {
    const { store, saver, sent } = setup();
    await saver.saveEdit("p", { background_mode: true });
    expect(sent()).toEqual([
      { ...makeProfile("p"), background_mode: true, updated_at: 1767171234 },
    ]);
    expect(store.getState().profiles[0]).toEqual(sent()[0]);
  });

  it("builds each edit on the last one sent while replies are outstanding", async () => {
    const { bridge, store, saver, sent } = setup();
    const first = bridge.hold("save_profile");
    const one = saver.saveEdit("p", (p) => ({ steps: [...p.steps, makeStep("a")] }));
    const second = bridge.hold("save_profile");
    const two = saver.saveEdit("p", (p) => ({ steps: [...p.steps, makeStep("b")] }));
    const third = bridge.hold("save_profile");
    const three = saver.saveEdit("p", { loop_count: 5 });
    expect(sent().map((p) => p.steps.map((s) => s.id))).toEqual([["a"], ["a", "b"], ["a", "b"]]);
    expect(sent()[2].loop_count).toBe(5);
    first.resolve();
    await one;
    second.resolve();
    third.resolve();
    await Promise.all([two, three]);
    const stored = store.getState().profiles[0];
    expect(stored.steps.map((s) => s.id)).toEqual(["a", "b"]);
    expect(stored.loop_count).toBe(5);
  });

  it("keeps what the store learnt meanwhile for keys no edit touched", async () => {
    const { bridge, store, saver, sent } = setup();
    const held = bridge.hold("save_profile");
    const one = saver.saveEdit("p", { loop_count: 2 });
    bridge.reply("set_hotkey", null);
    await store.setHotkey("p", "Ctrl+K");
    bridge.reply("save_profile", null);
    await saver.saveEdit("p", { background_mode: true });
    expect(sent()[1]).toMatchObject({ hotkey: "Ctrl+K", loop_count: 2, background_mode: true });
    held.resolve();
    await one;
  });

  it("leaves the store as it was when the save fails, and later edits start from it", async () => {
    const { bridge, store, saver, sent } = setup();
    bridge.fail("save_profile", "disk full");
    await expect(saver.saveEdit("p", { loop_count: 9 })).rejects.toBe("disk full");
    expect(store.getState().profiles[0]).toEqual(makeProfile("p"));
    expect(saver.latest("p")).toEqual(makeProfile("p"));
    bridge.reply("save_profile", null);
    await saver.saveEdit("p", { background_mode: true });
    expect(sent()[1].loop_count).toBe(1);
  });

  it("shows outstanding changes through latest until their replies come", async () => {
    const { bridge, saver } = setup();
    const held = bridge.hold("save_profile");
    let seen = 0;
    saver.subscribe(() => seen++);
    const one = saver.saveEdit("p", { loop_count: 4 });
    expect(saver.latest("p")?.loop_count).toBe(4);
    expect(saver.latest("other")?.loop_count).toBe(1);
    held.reject("no");
    await one.catch(() => {});
    await flush();
    expect(saver.latest("p")?.loop_count).toBe(1);
    expect(seen).toBe(2);
  });

  it("does nothing for a profile that isn't in the store", async () => {
    const { saver, sent } = setup();
    await saver.saveEdit("gone", { loop_count: 1 });
    expect(sent()).toEqual([]);
  });
});
