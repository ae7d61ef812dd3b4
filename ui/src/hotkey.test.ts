import { describe, expect, it } from "vitest";
import { handleHotkey } from "./hotkey";
import { createAppStore, initialState } from "./store";
import { createFakeBridge } from "./testing/fakeBridge";
import { makeProfile } from "./testing/profiles";

const idle = initialState().status;

describe("handleHotkey", () => {
  it.each([
    {
      name: "stops the profile that runs",
      status: { ...idle, running: true, current_macro_id: "a" },
      selectedId: "b",
      calls: [{ cmd: "stop_macro", args: {} }],
      selectedAfter: "b",
    },
    {
      name: "does nothing while another profile runs",
      status: { ...idle, running: true, current_macro_id: "b" },
      selectedId: "b",
      calls: [],
      selectedAfter: "b",
    },
    {
      name: "selects and starts its profile when nothing runs",
      status: idle,
      selectedId: "b",
      calls: [{ cmd: "start_macro", args: { id: "a" } }],
      selectedAfter: "a",
    },
    {
      name: "selects and starts a profile the page doesn't know",
      status: idle,
      selectedId: null,
      payload: "gone",
      calls: [{ cmd: "start_macro", args: { id: "gone" } }],
      selectedAfter: "gone",
    },
  ])("$name", ({ status, selectedId, payload, calls, selectedAfter }) => {
    const bridge = createFakeBridge();
    const store = createAppStore(bridge, {
      profiles: [makeProfile("a"), makeProfile("b")],
      selectedId,
      status,
    });
    handleHotkey(store, payload ?? "a");
    expect(bridge.calls).toEqual(calls);
    expect(store.getState().selectedId).toBe(selectedAfter);
  });

  it("keeps the selection and shows no run when start_macro fails", async () => {
    const bridge = createFakeBridge();
    bridge.fail("start_macro", "A macro is already running");
    const store = createAppStore(bridge, { profiles: [makeProfile("a")] });
    handleHotkey(store, "a");
    await new Promise((r) => setTimeout(r, 0));
    expect(store.getState().selectedId).toBe("a");
    expect(store.getState().status).toEqual(idle);
  });
});
