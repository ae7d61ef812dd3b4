// The three edits of a step list; each returns a new list.

import type { MacroStep } from "./types";

export function addStep(steps: MacroStep[], step: MacroStep): MacroStep[] {
  return [...steps, step];
}

export function switchStep(steps: MacroStep[], id: string): MacroStep[] {
  return steps.map((s) => (s.id === id ? { ...s, enabled: !s.enabled } : s));
}

export function deleteStep(steps: MacroStep[], id: string): MacroStep[] {
  return steps.filter((s) => s.id !== id);
}
