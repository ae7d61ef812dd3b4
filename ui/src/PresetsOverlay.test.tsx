import { act, fireEvent, screen, waitFor } from "@testing-library/preact";
import { describe, expect, it } from "vitest";
import { PresetsOverlay } from "./PresetsOverlay";
import { makeProfile, makeStep } from "./testing/profiles";
import { createFakeBridge } from "./testing/fakeBridge";
import { renderWithStore } from "./testing/renderWithStore";

// The overlay asks for the presets as it opens: the replies are set before it renders.
function open(setUp: (bridge: ReturnType<typeof createFakeBridge>) => void = () => {}) {
  const bridge = createFakeBridge();
  bridge.reply("get_presets", presets);
  setUp(bridge);
  return renderWithStore(<PresetsOverlay />, { bridge, state: { showPresets: true } });
}

const presets = [
  makeProfile("p0", { name: "[Roblox] Auto Clicker", loop_count: 0, target_window: "Roblox" }),
  makeProfile("p1", { name: "[Minecraft] AFK Fisher", steps: [makeStep("s")] }),
  makeProfile("p2", { name: "[Roblox] Anti-AFK", loop_count: 3 }),
];

function importButtons(): HTMLButtonElement[] {
  return [...document.querySelectorAll<HTMLButtonElement>(".preset-card button")];
}

describe("PresetsOverlay", () => {
  it("lists the presets by game, in list order", async () => {
    const { bridge } = open();
    await waitFor(() => expect(document.querySelectorAll(".preset-card")).toHaveLength(3));
    const titles = [...document.querySelectorAll(".preset-group-title")].map((t) => t.textContent);
    expect(titles).toEqual(["🎮 Roblox", "⛏️ Minecraft"]);
    const names = [...document.querySelectorAll(".preset-card-name")].map((n) => n.textContent);
    expect(names).toEqual(["Auto Clicker", "Anti-AFK", "AFK Fisher"]);
    const metas = [...document.querySelectorAll(".preset-card-meta")].map((n) => n.textContent);
    expect(metas).toEqual(["0 steps · loops forever · Roblox", "0 steps · ×3", "1 steps · ×1"]);
    expect(bridge.calls.filter((c) => c.cmd === "get_presets")).toHaveLength(1);
  });

  it("imports the preset at its index in the whole list and closes", async () => {
    const { bridge, store } = open((b) =>
      b.reply("import_preset", makeProfile("new", { name: "[Roblox] Anti-AFK" })),
    );
    await waitFor(() => expect(importButtons()).toHaveLength(3));
    fireEvent.click(importButtons()[1]); // Anti-AFK stands second on screen, third in the list
    await waitFor(() => expect(store.getState().showPresets).toBe(false));
    expect(bridge.calls.at(-1)).toEqual({ cmd: "import_preset", args: { presetIndex: 2 } });
    expect(store.getState().selectedId).toBe("new");
  });

  it("shows the card importing until the reply, and keeps it so after a failure", async () => {
    const { bridge, store } = open();
    await waitFor(() => expect(importButtons()).toHaveLength(3));
    const pending = bridge.hold("import_preset");
    fireEvent.click(importButtons()[0]);
    await waitFor(() => expect(importButtons()[0].textContent).toBe(" Importing…"));
    expect(importButtons()[0].disabled).toBe(true);
    expect(importButtons()[1].disabled).toBe(false);
    await act(async () => pending.reject("disk full (os error 28)"));
    expect(importButtons()[0].textContent).toBe(" Importing…");
    expect(importButtons()[0].disabled).toBe(true);
    expect(store.getState().showPresets).toBe(true);
    expect(store.getState().profiles).toEqual([]);
  });

  it("imports the same preset twice as two profiles", async () => {
    const { bridge, store } = open();
    let n = 0;
    bridge.reply("import_preset", () => makeProfile(`copy${++n}`, { name: presets[0].name }));
    await waitFor(() => expect(importButtons()).toHaveLength(3));
    fireEvent.click(importButtons()[0]);
    await waitFor(() => expect(store.getState().profiles).toHaveLength(1));
    await waitFor(() => expect(importButtons()[0].disabled).toBe(false));
    fireEvent.click(importButtons()[0]);
    await waitFor(() => expect(store.getState().profiles).toHaveLength(2));
    expect(store.getState().profiles.map((p) => p.id)).toEqual(["copy1", "copy2"]);
    expect(bridge.calls.filter((c) => c.cmd === "import_preset").map((c) => c.args)).toEqual([
      { presetIndex: 0 },
      { presetIndex: 0 },
    ]);
  });

  it("completes a second import started before the first replied", async () => {
    const { bridge, store } = open();
    await waitFor(() => expect(importButtons()).toHaveLength(3));
    const first = bridge.hold("import_preset");
    fireEvent.click(importButtons()[0]);
    const second = bridge.hold("import_preset");
    fireEvent.click(importButtons()[2]);
    expect(bridge.calls.filter((c) => c.cmd === "import_preset").map((c) => c.args)).toEqual([
      { presetIndex: 0 },
      { presetIndex: 1 },
    ]);
    await act(async () => first.resolve(makeProfile("one", { name: presets[0].name })));
    expect(store.getState().showPresets).toBe(false);
    await act(async () => second.resolve(makeProfile("two", { name: presets[1].name })));
    expect(store.getState().profiles.map((p) => p.id)).toEqual(["one", "two"]);
    expect(store.getState().selectedId).toBe("two");
  });

  it("leaves the body empty when the presets can't be had", async () => {
    open((b) => b.fail("get_presets", "boom"));
    await act(async () => {});
    expect(document.querySelector(".presets-body")?.children).toHaveLength(0);
    expect(screen.getByText("Game Presets")).toBeTruthy();
  });

  it("closes only through its X", async () => {
    const { store } = open();
    await waitFor(() => expect(importButtons()).toHaveLength(3));
    fireEvent.click(document.querySelector(".presets-overlay")!);
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(store.getState().showPresets).toBe(true);
    fireEvent.click(document.querySelector(".presets-header .icon-btn")!);
    expect(store.getState().showPresets).toBe(false);
  });
});
