// Profiles as the program stores them, for tests to put on disk or save.
import { randomUUID } from 'node:crypto';

// A whole profile: a fresh id, humanization off, one pass; `fields` override.
export function profile(fields = {}) {
  return {
    id: randomUUID(),
    name: 'Profile',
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
    ...fields,
  };
}

// A step of `action`, switched on, with a fresh id.
export function step(action, comment = '') {
  return { id: randomUUID(), action, enabled: true, comment };
}

// A profile file: its id, its file name and its pretty text.
export function profileFile(name, steps = [], fields = {}) {
  const p = profile({ name, steps, ...fields });
  return { id: p.id, file: `${p.id}.json`, text: JSON.stringify(p, null, 2) };
}
