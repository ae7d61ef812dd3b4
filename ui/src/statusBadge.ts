// What the record bar's right side shows for a run status and a not-found notice.

import type { MacroProfile, MacroStatus } from "./types";

export interface Badge {
  text: string;
  className: string;
}

export function statusBadge(status: MacroStatus, notice: string | null): Badge {
  if (notice !== null) return { text: "NO WINDOW", className: "status-recording" };
  if (status.paused) return { text: "PAUSED", className: "status-paused" };
  if (status.running) return { text: "RUNNING", className: "status-running" };
  if (status.recording) return { text: "REC", className: "status-recording" };
  return { text: "IDLE", className: "status-idle" };
}

export interface Hint {
  text: string;
  error: boolean;
}

// The selected profile names the target, also when another profile is the one paused.
export function statusHint(
  status: MacroStatus,
  notice: string | null,
  selected: MacroProfile | null,
): Hint | null {
  if (notice !== null) return { text: notice, error: true };
  const target = selected?.target_window;
  if (status.paused && target) return { text: `alt-tab to ${target}`, error: false };
  return null;
}

export function notFoundNotice(target: string): string {
  return `"${target}" not found — is the game open?`;
}
