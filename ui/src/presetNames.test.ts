import { describe, expect, it } from "vitest";
import {
  groupPresets,
  presetDisplayName,
  presetEmblem,
  presetGroup,
  presetSummary,
} from "./presetNames";
import { makeProfile, makeStep } from "./testing/profiles";

describe("preset names", () => {
  it.each([
    ["[Roblox] Auto Clicker", "Roblox", "Auto Clicker"],
    ["[Minecraft]   AFK Fisher", "Minecraft", "AFK Fisher"],
    ["[]Plain", "", "[]Plain"],
    ["[] Plain", "", "[] Plain"],
    ["No brackets", "", "No brackets"],
    ["[Unclosed name", "", "[Unclosed name"],
    ["[A]B", "A", "B"],
    [" [Roblox] Leading blank", "", " [Roblox] Leading blank"],
  ])("%j", (name, group, display) => {
    expect(presetGroup(name)).toBe(group);
    expect(presetDisplayName(name)).toBe(display);
  });

  it.each([
    ["Roblox", "🎮"],
    ["Minecraft", "⛏️"],
    ["Other", "🎮"],
    ["", "🎮"],
  ])("emblem of %j", (group, emblem) => expect(presetEmblem(group)).toBe(emblem));
});

describe("groupPresets", () => {
  it("orders groups by their first preset and keeps list indexes", () => {
    const names = ["[Roblox] A", "[Minecraft] B", "Plain", "[Roblox] C", "[Minecraft] D"];
    const groups = groupPresets(names.map((n, i) => makeProfile(String(i), { name: n })));
    expect(groups.map((g) => g.name)).toEqual(["Roblox", "Minecraft", ""]);
    expect(groups.map((g) => g.presets.map((p) => p.index))).toEqual([[0, 3], [1, 4], [2]]);
  });
});

describe("presetSummary", () => {
  const steps = (n: number) => Array.from({ length: n }, (_, i) => makeStep(String(i)));
  it.each([
    [4, 0, "Roblox", "4 steps · loops forever · Roblox"],
    [2, 3, null, "2 steps · ×3"],
    [1, 1, "", "1 steps · ×1"],
  ])("%i steps, %i loops, target %j", (n, loops, target, text) => {
    const preset = makeProfile("p", { steps: steps(n), loop_count: loops, target_window: target });
    expect(presetSummary(preset)).toBe(text);
  });
});
