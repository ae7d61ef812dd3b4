// A step added on the page: a fresh id, the kind's default action, on, no comment.

import { defaultAction } from "./defaultAction";
import type { StepType } from "./stepTypes";
import type { MacroStep } from "./types";

// A version-4 UUID from the web view's cryptographic source. getRandomValues,
// unlike randomUUID, needs no secure context.
export function newStepId(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  const hex = Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

export function newStep(type: StepType): MacroStep {
  return { id: newStepId(), action: defaultAction(type), enabled: true, comment: "" };
}
