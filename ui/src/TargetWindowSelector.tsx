// Picks the target window: a game shortcut or a window from the open-window list.

import { useRef, useState } from "preact/hooks";
import { Monitor, RefreshCw } from "lucide-preact";
import { useAppStore } from "./store";
import type { WindowInfo } from "./types";
import "./TargetWindowSelector.css";

export const windowShortcuts = ["Roblox", "Minecraft"];

interface Props {
  value: string | null;
  onChange: (value: string | null) => void;
}

export function TargetWindowSelector({ value, onChange }: Props) {
  const store = useAppStore();
  const [windows, setWindows] = useState<WindowInfo[]>([]);
  const [loading, setLoading] = useState(false);
  const [open, setOpen] = useState(false);
  const loads = useRef(0);

  async function load() {
    // Only the last load started may fill the list and end the loading state.
    const load = ++loads.current;
    setLoading(true);
    try {
      const list = await store.listWindows();
      if (load === loads.current) setWindows(list);
    } catch {
      // The previous list stays; the page shows no error texts.
    } finally {
      if (load === loads.current) setLoading(false);
    }
  }

  function toggleList() {
    if (!open) void load();
    setOpen(!open);
  }

  return (
    <div class="win-selector">
      <div class="win-label-row">
        <Monitor size={13} />
        <span>Target window</span>
        {value && (
          <button class="win-clear" onClick={() => onChange(null)}>
            ✕ clear
          </button>
        )}
      </div>
      <div class="win-shortcuts">
        {windowShortcuts.map((name) => (
          <button
            key={name}
            class={value === name ? "win-chip active" : "win-chip"}
            onClick={() => onChange(value === name ? null : name)}
          >
            {name}
          </button>
        ))}
        <button class="win-chip" onClick={toggleList}>
          {open ? "Hide list" : "Pick window…"}
        </button>
      </div>
      {value && (
        <div class="win-current">
          Pauses when <b>{value}</b> is not focused
        </div>
      )}
      {open && (
        <div class="win-list">
          <div class="win-list-header">
            <span>Open windows</span>
            <button class="icon-btn" title="Refresh" disabled={loading} onClick={() => void load()}>
              <RefreshCw size={13} class={loading ? "spin" : undefined} />
            </button>
          </div>
          {windows.length === 0 && (
            <div class="win-list-empty">{loading ? "Loading…" : "No windows found"}</div>
          )}
          {windows.map((w, i) => (
            <button
              key={i}
              class={value === w.title ? "win-row active" : "win-row"}
              onClick={() => {
                onChange(w.title);
                setOpen(false);
              }}
            >
              <div class="win-row-title">{w.title}</div>
              <div class="win-row-proc">{w.process}</div>
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
