// The records the native side hands the page, in their JSON form.

export type MouseButton = "Left" | "Right" | "Middle";
export type ScrollDir = "Up" | "Down" | "Left" | "Right";

export type ActionType =
  | { type: "MouseMove"; data: { x: number; y: number } }
  | { type: "MouseClick"; data: { x: number; y: number; button: MouseButton } }
  | { type: "MouseDown"; data: { x: number; y: number; button: MouseButton } }
  | { type: "MouseUp"; data: { x: number; y: number; button: MouseButton } }
  | {
      type: "Scroll";
      data: { x: number; y: number; direction: ScrollDir; amount: number };
    }
  | { type: "KeyPress"; data: { key: string } }
  | { type: "KeyDown"; data: { key: string } }
  | { type: "KeyUp"; data: { key: string } }
  | { type: "TypeText"; data: { text: string } }
  | { type: "Delay"; data: { ms: number } }
  | {
      type: "WaitForPixel";
      data: { x: number; y: number; color: string; timeout_ms: number };
    }
  | {
      type: "WaitForImage";
      data: { template_b64: string; confidence: number | null; timeout_ms: number };
    }
  | { type: "LoopStart"; data: { count: number } }
  | { type: "LoopEnd" };

export interface MacroStep {
  id: string;
  action: ActionType;
  enabled: boolean;
  comment: string;
}

export interface HumanizationSettings {
  enabled: boolean;
  click_jitter_px: number;
  delay_variance_pct: number;
  bezier_movement: boolean;
  move_speed_ms: number;
}

export interface MacroProfile {
  id: string;
  name: string;
  hotkey: string | null;
  target_window: string | null;
  background_mode: boolean;
  steps: MacroStep[];
  loop_count: number;
  created_at: number;
  updated_at: number;
  humanization: HumanizationSettings;
}

export interface MacroStatus {
  running: boolean;
  paused: boolean;
  recording: boolean;
  current_macro_id: string | null;
  current_step: number | null;
}

export interface WindowInfo {
  title: string;
  process: string;
}
