import { describe, expect, it } from "vitest";
import { fireEvent, screen, waitFor } from "@testing-library/preact";
import { StepEditor } from "./StepEditor";
import { renderWithStore } from "./testing/renderWithStore";
import { makeProfile } from "./testing/profiles";
import type { HumanizationSettings, MacroProfile } from "./types";

function openPanel(humanization: Partial<HumanizationSettings> = {}) {
  const base = makeProfile("p");
  const profile = makeProfile("p", { humanization: { ...base.humanization, ...humanization } });
  const rendered = renderWithStore(<StepEditor />, {
    state: { profiles: [profile], selectedId: "p" },
  });
  rendered.bridge.reply("save_profile", null);
  fireEvent.click(screen.getByTitle("Humanization"));
  const saved = () =>
    rendered.bridge.calls
      .filter((c) => c.cmd === "save_profile")
      .map((c) => c.args.profile as MacroProfile);
  const rows = () =>
    [...rendered.container.querySelectorAll(".h-panel .h-row")].map((r) => {
      const slider = r.querySelector<HTMLInputElement>(".h-slider");
      return [
        r.querySelector(".h-label")?.textContent,
        slider ? [slider.min, slider.max, slider.step, slider.value] : null,
        r.querySelector(".h-value")?.textContent ?? null,
      ];
    });
  const rowsBox = () => rendered.container.querySelector(".h-toggle-row")!.nextElementSibling!;
  const switches = () => [
    ...rendered.container.querySelectorAll<HTMLInputElement>(".h-panel .toggle input"),
  ];
  return { ...rendered, saved, rows, rowsBox, switches, profile };
}

describe("HumanizationPanel", () => {
  it("shows the title, the switch and the four rows", () => {
    const { rows, container, switches } = openPanel({ enabled: true });
    expect(container.querySelector(".h-section-title")?.textContent).toBe("Humanization");
    expect(switches().map((s) => s.checked)).toEqual([true, false]);
    expect(rows()).toEqual([
      ["Click jitter", ["0", "20", "1", "3"], "3px"],
      ["Delay variance", ["0", "80", "1", "15"], "15%"],
      ["Move speed", ["1", "30", "1", "8"], "8ms/step"],
      ["Bezier movement", null, null],
    ]);
  });

  it("dims the rows while off and shows them as they were when on again", async () => {
    const { rowsBox, switches, rows } = openPanel({ enabled: false, click_jitter_px: 7 });
    expect(rowsBox().className).toBe("h-disabled");
    const before = rows();
    fireEvent.click(switches()[0]);
    await waitFor(() => expect(rowsBox().className).toBe(""));
    expect(rows()).toEqual(before);
  });

  it("saves a copy of the whole settings with one key changed", async () => {
    const { saved, container, profile, switches } = openPanel();
    const slider = container.querySelectorAll<HTMLInputElement>(".h-slider")[1];
    fireEvent.input(slider, { target: { value: "42" } });
    await waitFor(() => expect(saved()).toHaveLength(1));
    expect(saved()[0].humanization).toEqual({ ...profile.humanization, delay_variance_pct: 42 });
    fireEvent.click(switches()[1]);
    await waitFor(() => expect(saved()).toHaveLength(2));
    expect(saved()[1].humanization).toEqual({
      ...profile.humanization,
      delay_variance_pct: 42,
      bezier_movement: true,
    });
  });

  it("saves every value a dragged slider passes, none lost", async () => {
    const { saved, container, bridge, store } = openPanel();
    const slider = () => container.querySelectorAll<HTMLInputElement>(".h-slider")[0];
    const holds = [];
    for (const v of ["4", "5", "6"]) {
      holds.push(bridge.hold("save_profile"));
      fireEvent.input(slider(), { target: { value: v } });
    }
    expect(saved().map((p) => p.humanization.click_jitter_px)).toEqual([4, 5, 6]);
    holds[0].resolve();
    await waitFor(() => expect(store.getState().profiles[0].humanization.click_jitter_px).toBe(4));
    expect(slider().value).toBe("6");
    holds[1].resolve();
    holds[2].resolve();
    await waitFor(() => expect(store.getState().profiles[0].humanization.click_jitter_px).toBe(6));
  });

  it("puts a stored value outside the range at the nearest end, text unchanged", async () => {
    const { rows, container, saved } = openPanel({ move_speed_ms: 100, click_jitter_px: 0 });
    expect(rows()[2]).toEqual(["Move speed", ["1", "30", "1", "30"], "100ms/step"]);
    fireEvent.input(container.querySelectorAll(".h-slider")[2], { target: { value: "29" } });
    await waitFor(() => expect(saved()).toHaveLength(1));
    expect(saved()[0].humanization.move_speed_ms).toBe(29);
  });
});
