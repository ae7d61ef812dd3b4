import { describe, expect, it } from "vitest";
import { act, fireEvent, screen, waitFor } from "@testing-library/preact";
import { StepEditor } from "./StepEditor";
import type { AppState } from "./store";
import { renderWithStore } from "./testing/renderWithStore";
import { makeProfile, makeStep } from "./testing/profiles";
import type { MacroProfile, MacroStatus } from "./types";

function renderEditor(state: Partial<AppState>) {
  const rendered = renderWithStore(<StepEditor />, { state });
  rendered.bridge.reply("save_profile", null);
  const saved = () =>
    rendered.bridge.calls
      .filter((c) => c.cmd === "save_profile")
      .map((c) => c.args.profile as MacroProfile);
  const cards = () => [...rendered.container.querySelectorAll(".step-card")];
  const labels = () => cards().map((c) => c.querySelector(".step-label")?.textContent);
  const typeControl = () =>
    rendered.container.querySelector<HTMLButtonElement>(".add-step-bar .select")!;
  const menuItems = () => [...rendered.container.querySelectorAll('.add-step-bar [role="option"]')];
  const chooseType = (type: string) => {
    fireEvent.click(typeControl());
    fireEvent.click(menuItems().find((o) => o.textContent === type)!);
  };
  return { ...rendered, saved, cards, labels, typeControl, menuItems, chooseType };
}

const steps = [
  makeStep("s1", { action: { type: "MouseClick", data: { x: 5, y: 6, button: "Right" } } }),
  makeStep("s2", { comment: "wait a bit" }),
  makeStep("s3", { enabled: false, action: { type: "LoopEnd" } }),
];
const profile = makeProfile("p", { name: "Farm", steps, loop_count: 0 });

function status(changes: Partial<MacroStatus>): MacroStatus {
  return {
    running: false,
    paused: false,
    recording: false,
    current_macro_id: null,
    current_step: null,
    ...changes,
  };
}

describe("StepEditor without a profile", () => {
  it.each([null, "missing"])("shows only the hint for selection %s", (selectedId) => {
    const { container } = renderEditor({ profiles: [profile], selectedId });
    expect(container.querySelector(".editor")).toBeNull();
    expect(container.querySelector(".editor-empty p")?.textContent).toBe(
      "Select a profile from the sidebar, or import a game preset to get started.",
    );
  });
});

describe("StepEditor top bar", () => {
  it("names the profile and sums it up", () => {
    const { container } = renderEditor({ profiles: [profile], selectedId: "p" });
    expect(container.querySelector(".editor-name")?.textContent).toBe("Farm");
    expect(container.querySelector(".editor-meta")?.textContent).toBe("3 steps · loop ×∞");
    expect(container.querySelector(".editor-window-badge")).toBeNull();
    expect(container.querySelector(".editor-hotkey-badge")).toBeNull();
  });

  it("shows the target window and hotkey badges when they are set", () => {
    const p = makeProfile("p", { loop_count: 4, target_window: "Roblox", hotkey: "Ctrl+F5" });
    const { container } = renderEditor({ profiles: [p], selectedId: "p" });
    expect(container.querySelector(".editor-meta")?.textContent).toBe(
      "0 steps · loop ×4RobloxCtrl+F5",
    );
    expect(container.querySelector(".editor-window-badge")?.textContent).toBe("Roblox");
    expect(container.querySelector(".editor-hotkey-badge")?.textContent).toBe("Ctrl+F5");
  });

  it("shows no badge for an empty target or hotkey", () => {
    const p = makeProfile("p", { target_window: "", hotkey: "" });
    const { container } = renderEditor({ profiles: [p], selectedId: "p" });
    expect(container.querySelector(".editor-window-badge, .editor-hotkey-badge")).toBeNull();
  });

  it("opens at most one panel, and keeps the choice across profiles", async () => {
    const { container, store } = renderEditor({
      profiles: [profile, makeProfile("q")],
      selectedId: "p",
    });
    const settings = () => screen.getByTitle("Profile settings");
    const human = () => screen.getByTitle("Humanization");
    const open = () => [
      !!container.querySelector(".profile-settings"),
      !!container.querySelector(".h-panel"),
      settings().className,
      human().className,
    ];
    expect(open()).toEqual([false, false, "icon-btn", "icon-btn"]);
    fireEvent.click(settings());
    expect(open()).toEqual([true, false, "icon-btn active", "icon-btn"]);
    fireEvent.click(human());
    expect(open()).toEqual([false, true, "icon-btn", "icon-btn active"]);
    act(() => store.selectProfile(null));
    act(() => store.selectProfile("q"));
    expect(open()).toEqual([false, true, "icon-btn", "icon-btn active"]);
    fireEvent.click(human());
    expect(open()).toEqual([false, false, "icon-btn", "icon-btn"]);
    fireEvent.click(human());
    fireEvent.click(settings());
    fireEvent.click(settings());
    expect(open()).toEqual([false, false, "icon-btn", "icon-btn"]);
  });
});

describe("StepEditor step list", () => {
  it("says so when there are no steps", () => {
    const { container, cards } = renderEditor({ profiles: [makeProfile("p")], selectedId: "p" });
    expect(container.querySelector(".step-list-empty")?.textContent).toBe(
      "No steps yet. Add one below.",
    );
    expect(cards()).toHaveLength(0);
  });

  it("shows one card per step in order, with index, label, comment and state", () => {
    const { cards, labels } = renderEditor({ profiles: [profile], selectedId: "p" });
    expect(labels()).toEqual(["Right click at (5, 6)", "Wait 500ms", "End loop"]);
    expect(cards().map((c) => c.querySelector(".step-index")?.textContent)).toEqual([
      "1",
      "2",
      "3",
    ]);
    expect(cards().map((c) => c.querySelector(".step-comment")?.textContent ?? null)).toEqual([
      null,
      "wait a bit",
      null,
    ]);
    expect(cards().map((c) => c.className)).toEqual([
      "step-card",
      "step-card",
      "step-card step-disabled",
    ]);
    const switches = cards().map((c) => c.querySelector(".step-actions .icon-btn")!);
    expect(switches.map((b) => [b.getAttribute("title"), b.className])).toEqual([
      ["Disable step", "icon-btn"],
      ["Disable step", "icon-btn"],
      ["Enable step", "icon-btn muted"],
    ]);
  });

  it.each<[string, Partial<MacroStatus>, number | null]>([
    ["the running step", { running: true, current_step: 1 }, 1],
    ["nothing while paused", { running: true, paused: true, current_step: 1 }, null],
    ["nothing when nothing runs", { running: false, current_step: 1 }, null],
    ["nothing before the first step", { running: true, current_step: null }, null],
    [
      "the index whichever profile runs",
      { running: true, current_macro_id: "other", current_step: 2 },
      2,
    ],
    ["nothing past the end", { running: true, current_step: 7 }, null],
  ])("lights up %s", (_, changes, active) => {
    const { cards } = renderEditor({
      profiles: [profile],
      selectedId: "p",
      status: status(changes),
    });
    const lit = cards().flatMap((c, i) => (c.classList.contains("step-active") ? [i] : []));
    expect(lit).toEqual(active === null ? [] : [active]);
  });

  it("follows macro_step as the store's status changes", () => {
    const { cards, store } = renderEditor({
      profiles: [profile],
      selectedId: "p",
      status: status({ running: true }),
    });
    act(() => store.setStatus({ current_step: 0 }));
    expect(cards()[0].classList.contains("step-active")).toBe(true);
    act(() => store.setStatus({ current_step: 2 }));
    expect(cards().map((c) => c.classList.contains("step-active"))).toEqual([false, false, true]);
  });
});

describe("the add menu", () => {
  it("offers thirteen kinds in its order, and no image wait", () => {
    const { typeControl, menuItems } = renderEditor({ profiles: [profile], selectedId: "p" });
    expect(typeControl().textContent).toBe("MouseClick");
    fireEvent.click(typeControl());
    expect(menuItems().map((o) => o.textContent)).toEqual([
      "MouseClick",
      "MouseMove",
      "MouseDown",
      "MouseUp",
      "Scroll",
      "KeyPress",
      "KeyDown",
      "KeyUp",
      "TypeText",
      "Delay",
      "WaitForPixel",
      "LoopStart",
      "LoopEnd",
    ]);
  });
});

describe("StepEditor edits", () => {
  it("adds a step of the chosen type at the end and saves the whole profile", async () => {
    const { saved, labels, chooseType } = renderEditor({ profiles: [profile], selectedId: "p" });
    chooseType("Scroll");
    fireEvent.click(screen.getByText("Add Step"));
    await waitFor(() => expect(labels()).toHaveLength(4));
    const sent = saved()[0];
    expect(sent.steps.slice(0, 3)).toEqual(steps);
    const added = sent.steps[3];
    expect(added).toEqual({
      id: added.id,
      action: { type: "Scroll", data: { x: 0, y: 0, direction: "Down", amount: 3 } },
      enabled: true,
      comment: "",
    });
    expect(added.id).toMatch(/^[0-9a-f-]{36}$/);
    expect(sent.created_at).toBe(profile.created_at);
    expect(Number.isInteger(sent.updated_at)).toBe(true);
    expect(Math.abs(sent.updated_at - Date.now() / 1000)).toBeLessThan(5);
    expect(labels()[3]).toBe("Scroll Down ×3 at (0, 0)");
  });

  it("sends an added LoopEnd without a data key", async () => {
    const { saved, chooseType } = renderEditor({
      profiles: [makeProfile("p")],
      selectedId: "p",
    });
    chooseType("LoopEnd");
    fireEvent.click(screen.getByText("Add Step"));
    await waitFor(() => expect(saved()).toHaveLength(1));
    expect(JSON.stringify(saved()[0].steps[0].action)).toBe('{"type":"LoopEnd"}');
  });

  it("keeps the chosen type for the next profile", () => {
    const { store, chooseType, typeControl } = renderEditor({
      profiles: [profile, makeProfile("q")],
      selectedId: "p",
    });
    chooseType("Delay");
    act(() => store.selectProfile(null));
    act(() => store.selectProfile("q"));
    expect(typeControl().textContent).toBe("Delay");
  });

  it("switches and deletes only the step it belongs to, even among equal steps", async () => {
    const twins = [makeStep("t1"), makeStep("t2"), makeStep("t3")];
    const { saved, cards } = renderEditor({
      profiles: [makeProfile("p", { steps: twins })],
      selectedId: "p",
    });
    fireEvent.click(cards()[1].querySelector('[title="Disable step"]')!);
    await waitFor(() => expect(cards()[1].className).toBe("step-card step-disabled"));
    expect(saved()[0].steps.map((s) => s.enabled)).toEqual([true, false, true]);
    fireEvent.click(cards()[0].querySelector('[title="Delete step"]')!);
    await waitFor(() => expect(cards()).toHaveLength(2));
    expect(saved()[1].steps.map((s) => [s.id, s.enabled])).toEqual([
      ["t2", false],
      ["t3", true],
    ]);
    fireEvent.click(cards()[0].querySelector('[title="Enable step"]')!);
    await waitFor(() => expect(cards()[0].className).toBe("step-card"));
  });

  it("loses no edit when edits come faster than the replies", async () => {
    const { bridge, saved, cards, labels } = renderEditor({ profiles: [profile], selectedId: "p" });
    const first = bridge.hold("save_profile");
    fireEvent.click(cards()[0].querySelector('[title="Disable step"]')!);
    const second = bridge.hold("save_profile");
    fireEvent.click(cards()[1].querySelector('[title="Delete step"]')!);
    const third = bridge.hold("save_profile");
    fireEvent.click(screen.getByText("Add Step"));
    // Nothing shows before the replies.
    expect(labels()).toHaveLength(3);
    first.resolve();
    second.resolve();
    third.resolve();
    await waitFor(() =>
      expect(labels()).toEqual(["Right click at (5, 6)", "End loop", "Left click at (0, 0)"]),
    );
    expect(cards()[0].classList.contains("step-disabled")).toBe(true);
    expect(saved().map((p) => p.steps.length)).toEqual([3, 2, 3]);
  });

  it("leaves the list as it was when the save fails", async () => {
    const { bridge, labels, cards } = renderEditor({ profiles: [profile], selectedId: "p" });
    bridge.fail("save_profile", "disk full");
    fireEvent.click(screen.getByText("Add Step"));
    fireEvent.click(cards()[0].querySelector('[title="Delete step"]')!);
    fireEvent.click(cards()[1].querySelector('[title="Disable step"]')!);
    await new Promise((r) => setTimeout(r, 10));
    expect(labels()).toEqual(["Right click at (5, 6)", "Wait 500ms", "End loop"]);
    expect(cards()[1].className).toBe("step-card");
  });
});
