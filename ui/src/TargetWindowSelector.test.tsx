import { describe, expect, it, vi } from "vitest";
import { fireEvent, screen, waitFor } from "@testing-library/preact";
import { TargetWindowSelector } from "./TargetWindowSelector";
import { renderWithStore } from "./testing/renderWithStore";

const windows = [
  { title: "Roblox", process: "RobloxPlayerBeta.exe" },
  { title: "Roblox - Chrome", process: "chrome.exe" },
  { title: "Notes", process: "gedit" },
];

function renderSelector(value: string | null) {
  const onChange = vi.fn();
  const rendered = renderWithStore(<TargetWindowSelector value={value} onChange={onChange} />);
  const chips = () =>
    [...rendered.container.querySelectorAll(".win-chip")].map((c) => [c.textContent, c.className]);
  const rows = () =>
    [...rendered.container.querySelectorAll(".win-row")].map((r) => [
      r.querySelector(".win-row-title")?.textContent,
      r.querySelector(".win-row-proc")?.textContent,
      r.className,
    ]);
  return { ...rendered, onChange, chips, rows };
}

describe("TargetWindowSelector shortcuts", () => {
  it.each<[string | null, string, string | null]>([
    [null, "Roblox", "Roblox"],
    ["Roblox", "Roblox", null],
    ["Roblox", "Minecraft", "Minecraft"],
    ["Notes", "Minecraft", "Minecraft"],
  ])("with %j, a click on %s changes it to %j", (value, chip, result) => {
    const { onChange, container } = renderSelector(value);
    const chips = [...container.querySelectorAll(".win-chip")];
    fireEvent.click(chips.find((c) => c.textContent === chip)!);
    expect(onChange.mock.calls).toEqual([[result]]);
  });

  it("lights the chip equal to the value, and names the target", () => {
    const { chips, container } = renderSelector("Roblox");
    expect(chips()).toEqual([
      ["Roblox", "win-chip active"],
      ["Minecraft", "win-chip"],
      ["Pick window…", "win-chip"],
    ]);
    expect(container.querySelector(".win-current")?.textContent).toBe(
      "Pauses when Roblox is not focused",
    );
    expect(container.querySelector(".win-current b")?.textContent).toBe("Roblox");
  });

  it("lights a game's chip only for exactly its name", () => {
    const { chips } = renderSelector("Roblox - Chrome");
    expect(chips().map(([, cls]) => cls)).toEqual(["win-chip", "win-chip", "win-chip"]);
  });

  it("shows no clear button and no target line without a value", () => {
    const { container, chips } = renderSelector(null);
    expect(container.querySelector(".win-clear, .win-current")).toBeNull();
    expect(chips().map(([, cls]) => cls)).toEqual(["win-chip", "win-chip", "win-chip"]);
  });

  it("clears the value", () => {
    const { onChange } = renderSelector("Notes");
    fireEvent.click(screen.getByText("✕ clear"));
    expect(onChange.mock.calls).toEqual([[null]]);
  });
});

describe("TargetWindowSelector window list", () => {
  it("loads the windows when opened, showing Loading… until they come", async () => {
    const { bridge, rows, container } = renderSelector("Roblox");
    const reply = bridge.hold("list_windows");
    fireEvent.click(screen.getByText("Pick window…"));
    expect(screen.getByText("Hide list")).toBeTruthy();
    expect(container.querySelector(".win-list-header")?.textContent).toBe("Open windows");
    expect(container.querySelector(".win-list-empty")?.textContent).toBe("Loading…");
    const refresh = container.querySelector<HTMLButtonElement>(".win-list-header .icon-btn")!;
    expect(refresh.disabled).toBe(true);
    expect(refresh.querySelector("svg")?.classList.contains("spin")).toBe(true);
    reply.resolve(windows);
    await waitFor(() => expect(rows()).toHaveLength(3));
    expect(rows()).toEqual([
      ["Roblox", "RobloxPlayerBeta.exe", "win-row active"],
      ["Roblox - Chrome", "chrome.exe", "win-row"],
      ["Notes", "gedit", "win-row"],
    ]);
    expect(container.querySelector(".win-list-empty")).toBeNull();
    expect(refresh.disabled).toBe(false);
    expect(refresh.querySelector("svg")?.classList.contains("spin")).toBe(false);
  });

  it("picks a window by its whole title and closes the list", async () => {
    const { bridge, onChange, container } = renderSelector(null);
    bridge.reply("list_windows", windows);
    fireEvent.click(screen.getByText("Pick window…"));
    fireEvent.click(await screen.findByText("Roblox - Chrome"));
    expect(onChange.mock.calls).toEqual([["Roblox - Chrome"]]);
    expect(container.querySelector(".win-list")).toBeNull();
    expect(screen.getByText("Pick window…")).toBeTruthy();
  });

  it("says so when no window is open", async () => {
    const { bridge, container } = renderSelector(null);
    bridge.reply("list_windows", []);
    fireEvent.click(screen.getByText("Pick window…"));
    await waitFor(() =>
      expect(container.querySelector(".win-list-empty")?.textContent).toBe("No windows found"),
    );
  });

  it("keeps the old list on show while refreshing and on each opening", async () => {
    const { bridge, rows, container } = renderSelector(null);
    bridge.reply("list_windows", windows.slice(0, 1));
    fireEvent.click(screen.getByText("Pick window…"));
    await waitFor(() => expect(rows()).toHaveLength(1));
    const reply = bridge.hold("list_windows");
    fireEvent.click(container.querySelector(".win-list-header .icon-btn")!);
    expect(rows()).toHaveLength(1);
    reply.resolve(windows);
    await waitFor(() => expect(rows()).toHaveLength(3));
    bridge.reply("list_windows", windows.slice(2));
    fireEvent.click(screen.getByText("Hide list"));
    fireEvent.click(screen.getByText("Pick window…"));
    await waitFor(() => expect(rows()).toHaveLength(1));
    expect(bridge.calls.filter((c) => c.cmd === "list_windows")).toHaveLength(3);
  });

  it("keeps the list and ends loading when list_windows fails", async () => {
    const { bridge, container, rows } = renderSelector(null);
    bridge.reply("list_windows", windows);
    fireEvent.click(screen.getByText("Pick window…"));
    await waitFor(() => expect(rows()).toHaveLength(3));
    const refresh = container.querySelector<HTMLButtonElement>(".win-list-header .icon-btn")!;
    const reply = bridge.hold("list_windows");
    fireEvent.click(refresh);
    await waitFor(() => expect(refresh.disabled).toBe(true));
    reply.reject("boom");
    await waitFor(() => expect(refresh.disabled).toBe(false));
    expect(rows().map((r) => r[0])).toEqual(windows.map((w) => w.title));
    expect(container.querySelector(".spin")).toBeNull();
  });
});
