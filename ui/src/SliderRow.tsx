// A labelled range control with its value and unit.

interface Props {
  label: string;
  value: number;
  min: number;
  max: number;
  unit: string;
  onChange: (value: number) => void;
}

export function SliderRow({ label, value, min, max, unit, onChange }: Props) {
  const shown = Math.min(max, Math.max(min, value));
  // How far the knob stands along the track, for the track's filled part.
  const fill = max > min ? ((shown - min) / (max - min)) * 100 : 0;
  return (
    <div class="h-row">
      <span class="h-label">{label}</span>
      <input
        class="h-slider"
        type="range"
        min={min}
        max={max}
        step={1}
        style={{ "--fill": `${fill}%` }}
        value={String(shown)}
        onInput={(e) => onChange(Number(e.currentTarget.value))}
      />
      <span class="h-value">
        {value}
        {unit}
      </span>
    </div>
  );
}
