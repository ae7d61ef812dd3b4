// The action a newly added step starts with.

import type { ActionType } from "./types";
import type { StepType } from "./stepTypes";

export function defaultAction(type: StepType): ActionType {
  switch (type) {
    case "MouseClick":
    case "MouseDown":
    case "MouseUp":
      return { type, data: { x: 0, y: 0, button: "Left" } };
    case "MouseMove":
      return { type, data: { x: 0, y: 0 } };
    case "Scroll":
      return { type, data: { x: 0, y: 0, direction: "Down", amount: 3 } };
    case "KeyPress":
      return { type, data: { key: "Return" } };
    case "KeyDown":
    case "KeyUp":
      return { type, data: { key: "Shift" } };
    case "TypeText":
      return { type, data: { text: "" } };
    case "Delay":
      return { type, data: { ms: 500 } };
    case "WaitForPixel":
      return { type, data: { x: 0, y: 0, color: "#FF0000", timeout_ms: 5000 } };
    case "LoopStart":
      return { type, data: { count: 3 } };
    case "LoopEnd":
      // The native side writes and reads this variant without a data key.
      return { type };
  }
}
