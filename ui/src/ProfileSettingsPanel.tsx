// Loop count, target window, hotkey and background mode of the open profile.

import { useRef, useState } from "preact/hooks";
import { HotkeyBox } from "./HotkeyBox";
import { readLoopCount } from "./loopCountField";
import type { ProfileChanges } from "./saveEdit";
import { useAppStore } from "./store";
import { TargetWindowSelector } from "./TargetWindowSelector";
import { Toggle } from "./Toggle";
import type { MacroProfile } from "./types";
import "./ProfileSettingsPanel.css";

interface Props {
  profile: MacroProfile;
  // Settles once the save has landed or failed.
  onEdit: (changes: ProfileChanges) => Promise<void>;
}

export function ProfileSettingsPanel({ profile, onEdit }: Props) {
  const store = useAppStore();
  // What the user typed stays in the field until the save of it has landed,
  // so a half-typed number isn't rewritten under the caret; then the field
  // shows the stored count ("-3" and an empty field were saved as 0).
  const [typed, setTyped] = useState<{ profileId: string; text: string; save: number } | null>(
    null,
  );
  const saves = useRef(0);
  const loopText =
    typed && typed.profileId === profile.id ? typed.text : String(profile.loop_count);

  return (
    <div class="profile-settings">
      <div class="ps-row">
        <span class="ps-label">Loop count</span>
        <div class="ps-input-group">
          <input
            class="input ps-number"
            type="number"
            min={0}
            value={loopText}
            onInput={(e) => {
              const text = e.currentTarget.value;
              const save = ++saves.current;
              setTyped({ profileId: profile.id, text, save });
              void onEdit({ loop_count: readLoopCount(text) }).then(() =>
                setTyped((t) => (t?.save === save ? null : t)),
              );
            }}
          />
          <span class="ps-hint">0 = infinite</span>
        </div>
      </div>
      <TargetWindowSelector
        value={profile.target_window}
        onChange={(target_window) => onEdit({ target_window })}
      />
      <div class="ps-row">
        <span class="ps-label">Hotkey</span>
        <HotkeyBox
          value={profile.hotkey}
          onChange={(hotkey) => {
            // A failed set_hotkey leaves the old hotkey on show.
            store.setHotkey(profile.id, hotkey).catch(() => {});
          }}
        />
      </div>
      <div class="ps-row">
        <span class="ps-label">Background mode</span>
        <div class="ps-input-group">
          <Toggle on={profile.background_mode} onChange={(on) => onEdit({ background_mode: on })} />
          <span class="ps-hint">
            {profile.background_mode
              ? "Input sent via PostMessage — target window stays in background"
              : "Target window must be focused to receive input"}
          </span>
        </div>
      </div>
    </div>
  );
}
