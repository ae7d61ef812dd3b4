// Shows a profile's hotkey and captures a new one from the next key press.

import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { captureKey } from "./hotkeyCapture";

interface Props {
  value: string | null;
  onChange: (hotkey: string | null) => void;
}

export function HotkeyBox({ value, onChange }: Props) {
  const [capturing, setCapturing] = useState(false);
  const change = useRef(onChange);
  change.current = onChange;

  // A layout effect: the listener is in place once the prompt shows, so a key
  // pressed at once is not lost to a later effect.
  useLayoutEffect(() => {
    if (!capturing) return;
    // On the window in the capture phase, so the press reaches nothing else.
    const onKeyDown = (event: KeyboardEvent) => {
      event.preventDefault();
      event.stopImmediatePropagation();
      const result = captureKey(event);
      if (result.kind === "ignore") return;
      // Let the very next press through, before the view has rendered again.
      window.removeEventListener("keydown", onKeyDown, true);
      setCapturing(false);
      if (result.kind === "accept") change.current(result.hotkey);
    };
    window.addEventListener("keydown", onKeyDown, true);
    return () => window.removeEventListener("keydown", onKeyDown, true);
  }, [capturing]);

  if (capturing) {
    return (
      <div class="hotkey-recording-box">
        Press a key… <span class="hotkey-hint">(Esc to cancel)</span>
      </div>
    );
  }
  return (
    <div class="hotkey-box">
      <span class="hotkey-value">{value || "—"}</span>
      <button class="hotkey-btn" onClick={() => setCapturing(true)}>
        {value ? "Change" : "Set"}
      </button>
      {value && (
        <button class="hotkey-btn hotkey-btn-clear" onClick={() => onChange(null)}>
          ✕
        </button>
      )}
    </div>
  );
}
