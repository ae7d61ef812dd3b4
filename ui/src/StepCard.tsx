// One step of the open profile as a row of the step list.

import { GripVertical, ToggleRight, Trash2 } from "lucide-preact";
import { stepIcon } from "./stepIcon";
import { stepLabel } from "./stepLabel";
import type { MacroStep } from "./types";

interface Props {
  step: MacroStep;
  index: number;
  active: boolean;
  onSwitch: (id: string) => void;
  onDelete: (id: string) => void;
  // Where the card sits in a list that places its cards itself.
  top?: number;
}

export function StepCard({ step, index, active, onSwitch, onDelete, top }: Props) {
  let cls = "step-card";
  if (active) cls += " step-active";
  if (!step.enabled) cls += " step-disabled";
  return (
    <div class={cls} style={top === undefined ? undefined : { top: `${top}px` }}>
      <GripVertical size={14} class="step-drag" />
      <span class="step-index">{index + 1}</span>
      <span class="step-icon">{stepIcon(step)}</span>
      <div class="step-text">
        <span class="step-label">{stepLabel(step)}</span>
        {step.comment && <span class="step-comment">{step.comment}</span>}
      </div>
      <div class="step-actions">
        <button
          class={step.enabled ? "icon-btn" : "icon-btn muted"}
          title={step.enabled ? "Disable step" : "Enable step"}
          onClick={() => onSwitch(step.id)}
        >
          <ToggleRight size={14} />
        </button>
        <button class="icon-btn danger" title="Delete step" onClick={() => onDelete(step.id)}>
          <Trash2 size={14} />
        </button>
      </div>
    </div>
  );
}
