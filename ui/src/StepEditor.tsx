// The main area: the open profile's name and summary, its settings panels, its
// steps and the bar that adds a step.

import { useState } from "preact/hooks";
import { Plus, Settings, SlidersHorizontal } from "lucide-preact";
import { HumanizationPanel } from "./HumanizationPanel";
import { newStep } from "./newStep";
import { ProfileSettingsPanel } from "./ProfileSettingsPanel";
import type { Edit } from "./saveEdit";
import { addStep, deleteStep, switchStep } from "./stepEdits";
import { StepList } from "./StepList";
import type { StepType } from "./stepTypes";
import { StepTypeMenu } from "./StepTypeMenu";
import { useAppState, useAppStore } from "./store";
import { useEditSaver } from "./useEditSaver";

type Panel = "settings" | "humanization" | null;

export function StepEditor() {
  const store = useAppStore();
  const { profiles, selectedId, status } = useAppState();
  const saver = useEditSaver(store);
  const [panel, setPanel] = useState<Panel>(null);
  const [chosenType, setChosenType] = useState<StepType>("MouseClick");

  const profile = profiles.find((p) => p.id === selectedId) ?? null;
  if (!profile) {
    return (
      <div class="editor-empty">
        <p>Select a profile from the sidebar, or import a game preset to get started.</p>
      </div>
    );
  }

  const id = profile.id;
  // A failed save leaves the store, and so the view, as it was.
  const saveEdit = (edit: Edit) => saver.saveEdit(id, edit).catch(() => {});
  // The settings panel shows the stored profile: a chip, switch or hint
  // changes only once its save has succeeded. The sliders show the value last
  // sent, so a reply that arrives while one is dragged doesn't pull the knob back.
  const latest = saver.latest(id) ?? profile;

  const activeIndex = status.current_step ?? -1;
  const isActive = (index: number) => status.running && !status.paused && index === activeIndex;
  const togglePanel = (which: Exclude<Panel, null>) => setPanel(panel === which ? null : which);

  return (
    <div class="editor">
      <div class="editor-topbar">
        <span class="editor-name">{profile.name}</span>
        <span class="editor-meta">
          {profile.steps.length} steps · loop ×{profile.loop_count === 0 ? "∞" : profile.loop_count}
          {profile.target_window && (
            <span class="editor-window-badge">{profile.target_window}</span>
          )}
          {profile.hotkey && <span class="editor-hotkey-badge">{profile.hotkey}</span>}
        </span>
        <button
          class={panel === "settings" ? "icon-btn active" : "icon-btn"}
          title="Profile settings"
          onClick={() => togglePanel("settings")}
        >
          <SlidersHorizontal size={16} />
        </button>
        <button
          class={panel === "humanization" ? "icon-btn active" : "icon-btn"}
          title="Humanization"
          onClick={() => togglePanel("humanization")}
        >
          <Settings size={16} />
        </button>
      </div>
      {panel === "settings" && <ProfileSettingsPanel profile={profile} onEdit={saveEdit} />}
      {panel === "humanization" && (
        <HumanizationPanel
          settings={latest.humanization}
          onChange={(humanization) => saveEdit({ humanization })}
        />
      )}
      <StepList
        steps={profile.steps}
        isActive={isActive}
        onSwitch={(stepId) => saveEdit((p) => ({ steps: switchStep(p.steps, stepId) }))}
        onDelete={(stepId) => saveEdit((p) => ({ steps: deleteStep(p.steps, stepId) }))}
      />
      <div class="add-step-bar">
        <StepTypeMenu value={chosenType} onChange={setChosenType} />
        <button
          class="btn btn-primary"
          onClick={() => saveEdit((p) => ({ steps: addStep(p.steps, newStep(chosenType)) }))}
        >
          <Plus size={15} /> Add Step
        </button>
      </div>
    </div>
  );
}
