import { describe, expect, it } from "vitest";
import { stepLabel } from "./stepLabel";
import type { ActionType, MacroStep } from "./types";

const step = (action: ActionType | { type: string }): MacroStep => ({
  id: "s",
  action: action as ActionType,
  enabled: true,
  comment: "",
});

describe("stepLabel", () => {
  it.each<[ActionType | { type: string }, string]>([
    [{ type: "MouseMove", data: { x: -5, y: 12 } }, "Move to (-5, 12)"],
    [{ type: "MouseClick", data: { x: 0, y: 0, button: "Left" } }, "Left click at (0, 0)"],
    [{ type: "MouseDown", data: { x: 3, y: 4, button: "Right" } }, "Press Right at (3, 4)"],
    [{ type: "MouseUp", data: { x: 3, y: 4, button: "Middle" } }, "Release Middle at (3, 4)"],
    [
      { type: "Scroll", data: { x: 0, y: 0, direction: "Down", amount: 3 } },
      "Scroll Down ×3 at (0, 0)",
    ],
    [{ type: "KeyPress", data: { key: "Return" } }, "Press key [Return]"],
    [{ type: "KeyDown", data: { key: "Shift" } }, "Hold key [Shift]"],
    [{ type: "KeyUp", data: { key: "Shift" } }, "Release key [Shift]"],
    [{ type: "TypeText", data: { text: "" } }, 'Type ""'],
    [{ type: "Delay", data: { ms: 500 } }, "Wait 500ms"],
    [
      { type: "WaitForPixel", data: { x: 10, y: 20, color: "#00FF00", timeout_ms: 5000 } },
      "Wait for pixel #00FF00 at (10, 20)",
    ],
    [
      { type: "WaitForImage", data: { template_b64: "", confidence: 0.8, timeout_ms: 1 } },
      "Wait for image (80% match)",
    ],
    [{ type: "LoopStart", data: { count: 3 } }, "Loop ×3"],
    [{ type: "LoopStart", data: { count: 0 } }, "Loop ×∞"],
    [{ type: "LoopEnd" }, "End loop"],
    [{ type: "Teleport" }, "Teleport"],
  ])("%j reads %s", (action, label) => {
    expect(stepLabel(step(action))).toBe(label);
  });

  it("shows 30 characters of typed text whole and cuts the 31st", () => {
    const thirty = "abcdefghijklmnopqrstuvwxyz1234";
    const text = (t: string) => stepLabel(step({ type: "TypeText", data: { text: t } }));
    expect(text(thirty)).toBe(`Type "${thirty}"`);
    expect(text(thirty + "5")).toBe(`Type "${thirty}…"`);
  });

  it("counts characters outside the basic plane as one", () => {
    const thirty = "😀".repeat(30);
    const label = stepLabel(step({ type: "TypeText", data: { text: thirty } }));
    expect(label).toBe(`Type "${thirty}"`);
  });

  it.each<[number | null, string]>([
    [0.855, "86"],
    [0.125, "13"],
    [0.145, "15"],
    [0.285, "29"],
    [0.565, "57"],
    [0.575, "58"],
    [0.1449, "14"],
    [0.004, "0"],
    [1, "100"],
    [null, "0"],
  ])("rounds a confidence of %s to %s%%", (confidence, percent) => {
    const action = {
      type: "WaitForImage" as const,
      data: { template_b64: "", confidence, timeout_ms: 0 },
    };
    expect(stepLabel(step(action))).toBe(`Wait for image (${percent}% match)`);
  });
});
