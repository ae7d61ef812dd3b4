// Preset names read "[Game] Name": the game groups them, the rest is shown.

import type { MacroProfile } from "./types";

const bracketed = /^\[([^\]]+)\]/;

export function presetGroup(name: string): string {
  return bracketed.exec(name)?.[1] ?? "";
}

export function presetDisplayName(name: string): string {
  const match = bracketed.exec(name);
  return match ? name.slice(match[0].length).trimStart() : name;
}

export function presetEmblem(group: string): string {
  return group === "Minecraft" ? "⛏️" : "🎮";
}

export interface PresetGroup {
  name: string;
  presets: { preset: MacroProfile; index: number }[];
}

// Groups in the order of their first preset; each preset keeps its list index.
export function groupPresets(presets: MacroProfile[]): PresetGroup[] {
  const groups: PresetGroup[] = [];
  presets.forEach((preset, index) => {
    const name = presetGroup(preset.name);
    let group = groups.find((g) => g.name === name);
    if (!group) {
      group = { name, presets: [] };
      groups.push(group);
    }
    group.presets.push({ preset, index });
  });
  return groups;
}

export function presetSummary(preset: MacroProfile): string {
  const loops = preset.loop_count === 0 ? "loops forever" : `×${preset.loop_count}`;
  const target = preset.target_window ? ` · ${preset.target_window}` : "";
  return `${preset.steps.length} steps · ${loops}${target}`;
}
