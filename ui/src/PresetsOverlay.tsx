// Placeholder until the presets overlay lands.
export function PresetsOverlay() {
  return <div class="presets-overlay" />;
}
