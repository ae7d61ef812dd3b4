// The one-line description of a step shown on its card.

import type { MacroStep } from "./types";

const typedTextShown = 30;

function typedText(text: string): string {
  // Count characters, not UTF-16 units, so a pair is never cut in half.
  const chars = Array.from(text);
  const shown = chars.slice(0, typedTextShown).join("");
  return `Type "${shown}${chars.length > typedTextShown ? "…" : ""}"`;
}

export function stepLabel(step: MacroStep): string {
  const action = step.action;
  switch (action.type) {
    case "MouseMove": {
      const { x, y } = action.data;
      return `Move to (${x}, ${y})`;
    }
    case "MouseClick": {
      const { x, y, button } = action.data;
      return `${button} click at (${x}, ${y})`;
    }
    case "MouseDown": {
      const { x, y, button } = action.data;
      return `Press ${button} at (${x}, ${y})`;
    }
    case "MouseUp": {
      const { x, y, button } = action.data;
      return `Release ${button} at (${x}, ${y})`;
    }
    case "Scroll": {
      const { x, y, direction, amount } = action.data;
      return `Scroll ${direction} ×${amount} at (${x}, ${y})`;
    }
    case "KeyPress":
      return `Press key [${action.data.key}]`;
    case "KeyDown":
      return `Hold key [${action.data.key}]`;
    case "KeyUp":
      return `Release key [${action.data.key}]`;
    case "TypeText":
      return typedText(action.data.text);
    case "Delay":
      return `Wait ${action.data.ms}ms`;
    case "WaitForPixel": {
      const { x, y, color } = action.data;
      return `Wait for pixel ${color} at (${x}, ${y})`;
    }
    case "WaitForImage": {
      // Rounded on the decimal value: 0.145 × 100 comes out as 14.4999… in
      // binary, and 12 significant digits take that error away again.
      const percent = Math.round(Number(((action.data.confidence ?? 0) * 100).toPrecision(12)));
      return `Wait for image (${percent}% match)`;
    }
    case "LoopStart": {
      const { count } = action.data;
      return `Loop ×${count === 0 ? "∞" : count}`;
    }
    case "LoopEnd":
      return "End loop";
    default:
      return (action as { type: string }).type;
  }
}
