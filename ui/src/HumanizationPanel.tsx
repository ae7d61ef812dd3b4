// The profile's humanization settings.

import { SliderRow } from "./SliderRow";
import { Toggle } from "./Toggle";
import type { HumanizationSettings } from "./types";

interface Props {
  settings: HumanizationSettings;
  onChange: (settings: HumanizationSettings) => void;
}

export function HumanizationPanel({ settings, onChange }: Props) {
  const set = <K extends keyof HumanizationSettings>(key: K, value: HumanizationSettings[K]) =>
    onChange({ ...settings, [key]: value });
  return (
    <div class="h-panel">
      <div class="h-toggle-row">
        <span class="h-section-title">Humanization</span>
        <Toggle on={settings.enabled} onChange={(on) => set("enabled", on)} />
      </div>
      <div class={settings.enabled ? undefined : "h-disabled"}>
        <SliderRow
          label="Click jitter"
          value={settings.click_jitter_px}
          min={0}
          max={20}
          unit="px"
          onChange={(v) => set("click_jitter_px", v)}
        />
        <SliderRow
          label="Delay variance"
          value={settings.delay_variance_pct}
          min={0}
          max={80}
          unit="%"
          onChange={(v) => set("delay_variance_pct", v)}
        />
        <SliderRow
          label="Move speed"
          value={settings.move_speed_ms}
          min={1}
          max={30}
          unit="ms/step"
          onChange={(v) => set("move_speed_ms", v)}
        />
        <div class="h-row">
          <span class="h-label">Bezier movement</span>
          <Toggle on={settings.bezier_movement} onChange={(on) => set("bezier_movement", on)} />
        </div>
      </div>
    </div>
  );
}
