// The icon of a step's kind on its card.

import type { ComponentType } from "preact";
import { Clock, Eye, Image, Key, Move, MousePointer, Repeat, RotateCw, Type } from "lucide-preact";
import type { MacroStep } from "./types";

const icons: Record<string, ComponentType<{ size?: number }>> = {
  MouseMove: Move,
  MouseClick: MousePointer,
  MouseDown: MousePointer,
  MouseUp: MousePointer,
  Scroll: RotateCw,
  KeyPress: Key,
  KeyDown: Key,
  KeyUp: Key,
  TypeText: Type,
  Delay: Clock,
  WaitForPixel: Eye,
  WaitForImage: Image,
  LoopStart: Repeat,
  LoopEnd: Repeat,
};

export function stepIcon(step: MacroStep) {
  const Icon = (Object.hasOwn(icons, step.action.type) && icons[step.action.type]) || MousePointer;
  return <Icon size={14} />;
}
