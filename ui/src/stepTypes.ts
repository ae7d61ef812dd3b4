// The step kinds the add menu offers, in menu order. Image waits come only
// from files: the page has no way to make their template.

export const stepTypes = [
  "MouseClick",
  "MouseMove",
  "MouseDown",
  "MouseUp",
  "Scroll",
  "KeyPress",
  "KeyDown",
  "KeyUp",
  "TypeText",
  "Delay",
  "WaitForPixel",
  "LoopStart",
  "LoopEnd",
] as const;

export type StepType = (typeof stepTypes)[number];
