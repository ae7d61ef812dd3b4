// Loop count, target window, hotkey and background mode of the open profile.

import { useState } from "preact/hooks";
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
  // While the field has the focus it shows what the user typed, so a save that
  // lands doesn't rewrite a half-typed number under the caret ("-" reads as
  // empty and saves 0); once it loses the focus it shows the stored count.
  const [typed, setTyped] = useState<{ profileId: string; text: string } | null>(null);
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
              setTyped({ profileId: profile.id, text });
              void onEdit({ loop_count: readLoopCount(text) });
            }}
            onBlur={() => setTyped(null)}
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
