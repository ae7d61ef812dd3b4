// Small profile fixtures for tests.

import type { MacroProfile, MacroStep } from "../types";

export function makeProfile(id: string, changes: Partial<MacroProfile> = {}): MacroProfile {
  return {
    id,
    name: `Profile ${id}`,
    hotkey: null,
    target_window: null,
    background_mode: false,
    steps: [],
    loop_count: 1,
    created_at: 1700000000,
    updated_at: 1700000000,
    humanization: {
      enabled: false,
      click_jitter_px: 3,
      delay_variance_pct: 15,
      bezier_movement: false,
      move_speed_ms: 8,
    },
    ...changes,
  };
}

export function makeStep(id: string, changes: Partial<MacroStep> = {}): MacroStep {
  return {
    id,
    action: { type: "Delay", data: { ms: 500 } },
    enabled: true,
    comment: "",
    ...changes,
  };
}
