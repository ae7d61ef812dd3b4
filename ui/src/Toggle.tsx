// An on/off switch: a hidden check box and the track that shows its state.

export function Toggle({ on, onChange }: { on: boolean; onChange: (on: boolean) => void }) {
  return (
    <label class="toggle">
      <input type="checkbox" checked={on} onChange={(e) => onChange(e.currentTarget.checked)} />
      <span class="toggle-track" />
    </label>
  );
}
