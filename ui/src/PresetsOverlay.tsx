import { useEffect, useState } from "preact/hooks";
import { Download, Gamepad2, X } from "lucide-preact";
import { groupPresets, presetDisplayName, presetEmblem, presetSummary } from "./presetNames";
import { useAppStore } from "./store";
import type { MacroProfile } from "./types";

export function PresetsOverlay() {
  const store = useAppStore();
  const [presets, setPresets] = useState<MacroProfile[]>([]);
  const [importing, setImporting] = useState<number | null>(null);

  useEffect(() => {
    let open = true;
    store.getPresets().then(
      (list) => open && setPresets(list),
      () => {},
    );
    return () => {
      open = false;
    };
  }, [store]);

  async function importAt(index: number) {
    setImporting(index);
    try {
      await store.importPreset(index);
    } catch {
      // The card keeps reading "Importing…" until the overlay closes.
      return;
    }
    setImporting(null);
  }

  return (
    <div class="presets-overlay">
      <div class="presets-panel">
        <div class="presets-header">
          <Gamepad2 size={16} />
          <span class="presets-title">Game Presets</span>
          <button class="icon-btn" onClick={() => store.setShowPresets(false)}>
            <X size={16} />
          </button>
        </div>
        <p class="presets-sub">
          Ready-made macros for Roblox and Minecraft. Import any preset — it becomes a profile you
          can edit.
        </p>
        <div class="presets-body">
          {groupPresets(presets).map((group) => (
            <div class="preset-group" key={group.name}>
              <div class="preset-group-title">
                {presetEmblem(group.name)} {group.name}
              </div>
              {group.presets.map(({ preset, index }) => (
                <div class="preset-card" key={index}>
                  <div class="preset-card-text">
                    <div class="preset-card-name">{presetDisplayName(preset.name)}</div>
                    <div class="preset-card-meta">{presetSummary(preset)}</div>
                  </div>
                  <button
                    class="btn btn-primary btn-sm"
                    disabled={importing === index}
                    onClick={() => void importAt(index)}
                  >
                    <Download size={13} /> {importing === index ? "Importing…" : "Import"}
                  </button>
                </div>
              ))}
            </div>
          ))}
        </div>
      </div>
    </div>
  );
}
