import { describe, expect, it } from "vitest";
import { edgeGap, menuPlacement } from "./menuPlacement";

describe("menuPlacement", () => {
  const control = (top: number) => ({ top, bottom: top + 26, left: 12 });

  it.each([
    ["below, whole, where it fits", 100, 300, 600, { top: 126, maxHeight: 600 - 126 - edgeGap }],
    ["above, whole, at the foot of the window", 560, 300, 600, { bottom: 40, maxHeight: 556 }],
    ["above when below is too short and above has more room", 400, 300, 600, { bottom: 200 }],
    ["below, cut, when below has more room", 200, 500, 600, { top: 226, maxHeight: 370 }],
    ["above, cut, in a window too short either way", 300, 900, 400, { bottom: 100 }],
  ])("opens %s", (_, top, height, viewport, expected) => {
    const placed = menuPlacement(control(top), height, viewport);
    expect(placed).toMatchObject(expected);
    expect("top" in placed && "bottom" in placed).toBe(false);
  });

  it("never lets the list pass either edge of the window", () => {
    for (const viewport of [120, 400, 600, 1000]) {
      for (let top = 0; top + 26 <= viewport; top += 7) {
        for (const height of [50, 312, 2000]) {
          const placed = menuPlacement(control(top), height, viewport);
          const shown = Math.min(height, placed.maxHeight);
          const start = placed.top ?? viewport - placed.bottom! - shown;
          expect(start).toBeGreaterThanOrEqual(0);
          expect(start + shown).toBeLessThanOrEqual(viewport);
          // It never lies over the control it came from.
          expect(start >= top + 26 || start + shown <= top).toBe(true);
        }
      }
    }
  });

  it("keeps the list's left edge inside the window", () => {
    expect(menuPlacement({ top: 10, bottom: 30, left: -5 }, 100, 600).left).toBe(0);
  });
});
