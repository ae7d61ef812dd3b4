import { describe, expect, it } from "vitest";
import { captureKey } from "./hotkeyCapture";
import { hotkeyKeyName } from "./hotkeyKeyName";

describe("hotkeyKeyName", () => {
  it.each([
    ["F1", "F1"],
    ["F9", "F9"],
    ["F12", "F12"],
    ["Insert", "Insert"],
    ["Delete", "Delete"],
    ["Home", "Home"],
    ["End", "End"],
    ["PageUp", "PageUp"],
    ["PageDown", "PageDown"],
    ["a", "A"],
    ["K", "K"],
    ["7", "7"],
  ])("%s is %s", (key, name) => {
    expect(hotkeyKeyName(key)).toBe(name);
  });

  it.each([
    "F13",
    "F0",
    "F01",
    "ArrowUp",
    " ",
    "Escape",
    "Enter",
    "!",
    "é",
    "ab",
    "",
    "Control",
    "home",
  ])("%j can't be a hotkey", (key) => {
    expect(hotkeyKeyName(key)).toBeNull();
  });
});

describe("captureKey", () => {
  const press = (
    key: string,
    mods: Partial<Record<"ctrlKey" | "shiftKey" | "altKey", boolean>> = {},
  ) => captureKey({ key, ctrlKey: false, shiftKey: false, altKey: false, ...mods });

  it("writes the modifiers as Ctrl, Shift, Alt in that order", () => {
    expect(press("K", { altKey: true, shiftKey: true, ctrlKey: true })).toEqual({
      kind: "accept",
      hotkey: "Ctrl+Shift+Alt+K",
    });
    expect(press("F5", { altKey: true })).toEqual({ kind: "accept", hotkey: "Alt+F5" });
    expect(press("a")).toEqual({ kind: "accept", hotkey: "A" });
  });

  it.each(["Control", "Shift", "Alt", "Meta", "F13", "!", "ArrowLeft"])("ignores %s", (key) => {
    expect(press(key, { shiftKey: true })).toEqual({ kind: "ignore" });
  });

  it("cancels on Escape, held modifiers or not", () => {
    expect(press("Escape", { ctrlKey: true })).toEqual({ kind: "cancel" });
  });
});
