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
  onEdit: (changes: ProfileChanges) => void;
}

export function ProfileSettingsPanel({ profile, onEdit }: Props) {
  const store = useAppStore();
  // What the user typed stays in the field while it reads as the saved count,
  // so a cleared field or a half-typed number isn't rewritten under the caret.
  const [typed, setTyped] = useState<{ profileId: string; text: string } | null>(null);
  const loopText =
    typed && typed.profileId === profile.id && readLoopCount(typed.text) === profile.loop_count
      ? typed.text
      : String(profile.loop_count);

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
              setTyped({ profileId: profile.id, text: e.currentTarget.value });
              onEdit({ loop_count: readLoopCount(e.currentTarget.value) });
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
