// What one key press does to a running hotkey capture.

import { hotkeyKeyName } from "./hotkeyKeyName";

export type CaptureResult =
  { kind: "cancel" } | { kind: "ignore" } | { kind: "accept"; hotkey: string };

export interface KeyPress {
  key: string;
  ctrlKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

const modifierKeys = new Set(["Control", "Shift", "Alt", "Meta"]);

export function captureKey(press: KeyPress): CaptureResult {
  if (press.key === "Escape") return { kind: "cancel" };
  if (modifierKeys.has(press.key)) return { kind: "ignore" };
  const name = hotkeyKeyName(press.key);
  if (name === null) return { kind: "ignore" };
  // Meta is left out on purpose: the native hotkey has no such modifier.
  const parts = [press.ctrlKey && "Ctrl", press.shiftKey && "Shift", press.altKey && "Alt", name];
  return { kind: "accept", hotkey: parts.filter(Boolean).join("+") };
}
