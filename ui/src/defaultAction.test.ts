import { describe, expect, it } from "vitest";
import { defaultAction } from "./defaultAction";
import { newStep, newStepId } from "./newStep";
import { stepLabel } from "./stepLabel";
import type { StepType } from "./stepTypes";

describe("defaultAction", () => {
  // Compared as JSON text: the native reader sees exactly this.
  it.each([
    ["MouseClick", '{"type":"MouseClick","data":{"x":0,"y":0,"button":"Left"}}'],
    ["MouseMove", '{"type":"MouseMove","data":{"x":0,"y":0}}'],
    ["MouseDown", '{"type":"MouseDown","data":{"x":0,"y":0,"button":"Left"}}'],
    ["MouseUp", '{"type":"MouseUp","data":{"x":0,"y":0,"button":"Left"}}'],
    ["Scroll", '{"type":"Scroll","data":{"x":0,"y":0,"direction":"Down","amount":3}}'],
    ["KeyPress", '{"type":"KeyPress","data":{"key":"Return"}}'],
    ["KeyDown", '{"type":"KeyDown","data":{"key":"Shift"}}'],
    ["KeyUp", '{"type":"KeyUp","data":{"key":"Shift"}}'],
    ["TypeText", '{"type":"TypeText","data":{"text":""}}'],
    ["Delay", '{"type":"Delay","data":{"ms":500}}'],
    [
      "WaitForPixel",
      '{"type":"WaitForPixel","data":{"x":0,"y":0,"color":"#FF0000","timeout_ms":5000}}',
    ],
    ["LoopStart", '{"type":"LoopStart","data":{"count":3}}'],
    ["LoopEnd", '{"type":"LoopEnd"}'],
  ] as const)("%s", (type, json) => {
    expect(JSON.stringify(defaultAction(type))).toBe(json);
  });

  it("gives LoopEnd no data key at all", () => {
    expect("data" in defaultAction("LoopEnd")).toBe(false);
  });

  it("reads as the menu promises on a new card", () => {
    const label = (type: StepType) => stepLabel(newStep(type));
    expect([label("MouseClick"), label("Scroll"), label("Delay")]).toEqual([
      "Left click at (0, 0)",
      "Scroll Down ×3 at (0, 0)",
      "Wait 500ms",
    ]);
  });
});

describe("newStep", () => {
  it("is on, without a comment, with the kind's default action", () => {
    const step = newStep("KeyPress");
    expect(step).toEqual({
      id: step.id,
      action: { type: "KeyPress", data: { key: "Return" } },
      enabled: true,
      comment: "",
    });
  });

  it("gets a fresh version-4 UUID in lower-case hyphenated form", () => {
    const ids = Array.from({ length: 200 }, newStepId);
    for (const id of ids) {
      expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    }
    expect(new Set(ids).size).toBe(ids.length);
  });
});
