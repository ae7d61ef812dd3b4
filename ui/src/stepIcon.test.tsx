import { render } from "@testing-library/preact";
import { describe, expect, it } from "vitest";
import { stepIcon } from "./stepIcon";
import { makeStep } from "./testing/profiles";
import type { ActionType } from "./types";

describe("stepIcon", () => {
  it.each([
    ["MouseMove", "lucide-move"],
    ["MouseClick", "lucide-mouse-pointer"],
    ["MouseDown", "lucide-mouse-pointer"],
    ["MouseUp", "lucide-mouse-pointer"],
    ["Scroll", "lucide-rotate-cw"],
    ["KeyPress", "lucide-key"],
    ["KeyDown", "lucide-key"],
    ["KeyUp", "lucide-key"],
    ["TypeText", "lucide-type"],
    ["Delay", "lucide-clock"],
    ["WaitForPixel", "lucide-eye"],
    ["WaitForImage", "lucide-image"],
    ["LoopStart", "lucide-repeat"],
    ["LoopEnd", "lucide-repeat"],
    ["Teleport", "lucide-mouse-pointer"],
    ["toString", "lucide-mouse-pointer"],
  ])("%s shows %s at 14 px", (type, icon) => {
    const step = makeStep("s", { action: { type } as unknown as ActionType });
    const svg = render(stepIcon(step)).container.querySelector("svg")!;
    expect([...svg.classList]).toContain(icon);
    expect(svg.getAttribute("width")).toBe("14");
  });
});
