import { describe, expect, it } from "vitest";
import { fireEvent, screen, waitFor } from "@testing-library/preact";
import { StepEditor } from "./StepEditor";
import { renderWithStore } from "./testing/renderWithStore";
import { makeProfile } from "./testing/profiles";
import type { MacroProfile } from "./types";

function openSettings(profile: MacroProfile = makeProfile("p", { loop_count: 3 })) {
  const rendered = renderWithStore(<StepEditor />, {
    state: { profiles: [profile], selectedId: "p" },
  });
  rendered.bridge.reply("save_profile", null);
  fireEvent.click(screen.getByTitle("Profile settings"));
  const saved = () =>
    rendered.bridge.calls
      .filter((c) => c.cmd === "save_profile")
      .map((c) => c.args.profile as MacroProfile);
  const field = () => rendered.container.querySelector<HTMLInputElement>(".ps-number")!;
  const stored = () => rendered.store.getState().profiles[0];
  return { ...rendered, saved, field, stored };
}

describe("loop count", () => {
  it("shows the profile's count with its hint", () => {
    const { field, container } = openSettings();
    expect(field().value).toBe("3");
    expect(field().min).toBe("0");
    expect(container.querySelector(".ps-row .ps-hint")?.textContent).toBe("0 = infinite");
  });

  it.each([
    ["12", 12],
    ["", 0],
    ["-4", 0],
    ["0", 0],
  ])("saves %j as %d", async (text, count) => {
    const { field, saved, stored } = openSettings();
    fireEvent.input(field(), { target: { value: text } });
    await waitFor(() => expect(stored().loop_count).toBe(count));
    expect(saved()[0].loop_count).toBe(count);
    expect(saved()[0].updated_at).not.toBe(1700000000);
  });

  // What the field reports after each key: a number field with "-" in it reads
  // as empty. Each save lands before the next key, as a user types.
  it.each([
    ["-3", ["", "-3"], [0, 0], "0"],
    ["12", ["1", "12"], [1, 12], "12"],
    ["an emptied field", [""], [0], "0"],
  ])(
    "typed key by key, %s keeps its text while focused and shows the stored count after",
    async (_, keys, counts, shown) => {
      const { field, stored } = openSettings();
      field().focus();
      for (const [i, text] of keys.entries()) {
        field().value = text;
        fireEvent.input(field());
        await waitFor(() => expect(stored().loop_count).toBe(counts[i]));
        expect(field().value).toBe(text);
      }
      fireEvent.blur(field());
      await waitFor(() => expect(field().value).toBe(shown));
    },
  );

  it("shows the stored count again when the save is refused", async () => {
    const { field, bridge, stored } = openSettings();
    bridge.fail("save_profile", "loop_count: expected an unsigned 32-bit integer");
    fireEvent.input(field(), { target: { value: "1.5" } });
    await waitFor(() => expect(bridge.calls.some((c) => c.cmd === "save_profile")).toBe(true));
    fireEvent.blur(field());
    await waitFor(() => expect(field().value).toBe("3"));
    expect(stored().loop_count).toBe(3);
  });

  it("doesn't rewrite the field with an earlier reply while the user types on", async () => {
    const { field, bridge, stored } = openSettings();
    const first = bridge.hold("save_profile");
    fireEvent.input(field(), { target: { value: "1" } });
    const second = bridge.hold("save_profile");
    fireEvent.input(field(), { target: { value: "12" } });
    first.resolve();
    await waitFor(() => expect(stored().loop_count).toBe(1));
    expect(field().value).toBe("12");
    second.resolve();
    await waitFor(() => expect(stored().loop_count).toBe(12));
    expect(field().value).toBe("12");
  });
});

describe("background mode", () => {
  it("switches the mode and its hint", async () => {
    const { container, saved } = openSettings();
    const hint = () => [...container.querySelectorAll(".ps-hint")].at(-1)?.textContent;
    expect(hint()).toBe("Target window must be focused to receive input");
    const box = container.querySelector<HTMLInputElement>(".profile-settings .toggle input")!;
    expect(box.checked).toBe(false);
    fireEvent.click(box);
    await waitFor(() =>
      expect(hint()).toBe("Input sent via PostMessage — target window stays in background"),
    );
    expect(saved()[0].background_mode).toBe(true);
    fireEvent.click(container.querySelector<HTMLInputElement>(".profile-settings .toggle input")!);
    await waitFor(() => expect(saved()).toHaveLength(2));
    expect(saved()[1].background_mode).toBe(false);
  });

  it("puts the switch back when the save fails", async () => {
    const { container, bridge } = openSettings();
    bridge.fail("save_profile", "disk full");
    const box = container.querySelector<HTMLInputElement>(".profile-settings .toggle input")!;
    fireEvent.click(box);
    await waitFor(() => expect(box.checked).toBe(false));
  });
});

describe("values waiting for their save", () => {
  it("light a chip, name the target and switch the mode only once the save has succeeded", async () => {
    const { container, bridge, stored } = openSettings();
    const save = bridge.hold("save_profile");
    fireEvent.click(screen.getByText("Roblox"));
    await waitFor(() => expect(bridge.calls.some((c) => c.cmd === "save_profile")).toBe(true));
    expect(container.querySelector(".win-chip.active")).toBeNull();
    expect(container.querySelector(".win-current")).toBeNull();
    save.resolve();
    await waitFor(() =>
      expect(container.querySelector(".win-chip.active")?.textContent).toBe("Roblox"),
    );
    expect(container.querySelector(".win-current")?.textContent).toBe(
      "Pauses when Roblox is not focused",
    );

    const modeSave = bridge.hold("save_profile");
    const hint = () => [...container.querySelectorAll(".ps-hint")].at(-1)?.textContent;
    fireEvent.click(container.querySelector<HTMLInputElement>(".profile-settings .toggle input")!);
    await waitFor(() =>
      expect(bridge.calls.filter((c) => c.cmd === "save_profile")).toHaveLength(2),
    );
    expect(hint()).toBe("Target window must be focused to receive input");
    modeSave.resolve();
    await waitFor(() => expect(stored().background_mode).toBe(true));
    expect(hint()).toBe("Input sent via PostMessage — target window stays in background");
  });

  it("keep the old target when the save fails", async () => {
    const { container, bridge } = openSettings(makeProfile("p", { target_window: "Minecraft" }));
    const save = bridge.hold("save_profile");
    fireEvent.click(screen.getByText("Roblox"));
    await waitFor(() => expect(bridge.calls.some((c) => c.cmd === "save_profile")).toBe(true));
    save.reject("disk full");
    await new Promise((r) => setTimeout(r, 0));
    expect(container.querySelector(".win-chip.active")?.textContent).toBe("Minecraft");
    expect(container.querySelector(".win-current b")?.textContent).toBe("Minecraft");
  });
});

describe("target window and hotkey rows", () => {
  it("saves a chosen target window through save_profile", async () => {
    const { saved, stored } = openSettings();
    fireEvent.click(screen.getByText("Minecraft"));
    await waitFor(() => expect(stored().target_window).toBe("Minecraft"));
    expect(saved()[0].target_window).toBe("Minecraft");
    fireEvent.click(screen.getByText("✕ clear"));
    await waitFor(() => expect(stored().target_window).toBeNull());
  });

  it("sets and clears the hotkey through set_hotkey alone", async () => {
    const { bridge, stored, saved, container } = openSettings(makeProfile("p", { hotkey: "F6" }));
    bridge.reply("set_hotkey", null);
    fireEvent.click(screen.getByText("Change"));
    fireEvent.keyDown(window, { key: "K", ctrlKey: true });
    await waitFor(() => expect(stored().hotkey).toBe("Ctrl+K"));
    fireEvent.click(container.querySelector(".hotkey-btn-clear")!);
    await waitFor(() => expect(stored().hotkey).toBeNull());
    expect(bridge.calls.filter((c) => c.cmd === "set_hotkey").map((c) => c.args)).toEqual([
      { profileId: "p", hotkey: "Ctrl+K" },
      { profileId: "p", hotkey: null },
    ]);
    expect(saved()).toEqual([]);
    expect(stored().updated_at).toBe(1700000000);
  });

  it("starts the window list closed and empty on each opening, loading it only when asked", async () => {
    const { bridge, container } = openSettings();
    const listCalls = () => bridge.calls.filter((c) => c.cmd === "list_windows").length;
    expect(listCalls()).toBe(0);
    bridge.reply("list_windows", [{ title: "Notes", process: "gedit" }]);
    fireEvent.click(screen.getByText("Pick window…"));
    await waitFor(() => expect(container.querySelectorAll(".win-row")).toHaveLength(1));
    fireEvent.click(screen.getByTitle("Profile settings"));
    fireEvent.click(screen.getByTitle("Profile settings"));
    expect(container.querySelector(".win-list")).toBeNull();
    expect(screen.getByText("Pick window…")).toBeTruthy();
    expect(listCalls()).toBe(1);
    bridge.hold("list_windows");
    fireEvent.click(screen.getByText("Pick window…"));
    expect(container.querySelectorAll(".win-row")).toHaveLength(0);
    expect(container.querySelector(".win-list-empty")?.textContent).toBe("Loading…");
  });

  it("keeps the old hotkey when set_hotkey fails", async () => {
    const { bridge, container } = openSettings(makeProfile("p", { hotkey: "F6" }));
    bridge.fail("set_hotkey", "Invalid hotkey: Ctrl+K");
    fireEvent.click(screen.getByText("Change"));
    fireEvent.keyDown(window, { key: "k", ctrlKey: true });
    await waitFor(() => expect(bridge.calls.some((c) => c.cmd === "set_hotkey")).toBe(true));
    await new Promise((r) => setTimeout(r, 0));
    expect(container.querySelector(".hotkey-value")?.textContent).toBe("F6");
  });
});
