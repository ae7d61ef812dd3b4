// Where a list that drops from a control goes so that all of it stays inside
// the window: below the control when it fits there, else on the side with more
// room, cut to that room and scrolled inside itself.

export interface Anchor {
  top: number;
  bottom: number;
  left: number;
}

export interface Placement {
  left: number;
  // Exactly one of top and bottom is set: the edge the list hangs from.
  top?: number;
  bottom?: number;
  maxHeight: number;
}

// Room kept free between the list and the window's edge.
export const edgeGap = 4;

export function menuPlacement(anchor: Anchor, listHeight: number, viewport: number): Placement {
  const below = Math.max(0, viewport - anchor.bottom - edgeGap);
  const above = Math.max(0, anchor.top - edgeGap);
  const left = Math.max(0, anchor.left);
  if (listHeight <= below || below >= above) {
    return { left, top: anchor.bottom, maxHeight: below };
  }
  return { left, bottom: viewport - anchor.top, maxHeight: above };
}
