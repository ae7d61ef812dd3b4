// Which cards of a long step list lie in view. Cards come in two heights (with
// and without a comment line) and sit a fixed gap apart, so their offsets are
// a running sum and the first card in view is found by binary search.

import type { MacroStep } from "./types";

export interface CardHeights {
  plain: number;
  commented: number;
}

// offsets[i] is the top of card i; offsets[n] is the height of the whole list.
export function cardOffsets(steps: MacroStep[], heights: CardHeights, gap: number): Float64Array {
  const offsets = new Float64Array(steps.length + 1);
  let top = 0;
  for (let i = 0; i < steps.length; i++) {
    offsets[i] = top;
    top += (steps[i].comment ? heights.commented : heights.plain) + gap;
  }
  offsets[steps.length] = Math.max(0, top - gap);
  return offsets;
}

// The cards [first, end) that meet the band from `top` to `bottom`, with
// `extra` more on each side.
export function cardsInView(
  offsets: Float64Array,
  top: number,
  bottom: number,
  extra: number,
): { first: number; end: number } {
  const count = offsets.length - 1;
  let lo = 0;
  let hi = count;
  // The first card whose bottom edge (the next card's top) lies below `top`.
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (offsets[mid + 1] <= top) lo = mid + 1;
    else hi = mid;
  }
  let end = lo;
  while (end < count && offsets[end] < bottom) end++;
  return { first: Math.max(0, lo - extra), end: Math.min(count, end + extra) };
}
