import { describe, expect, it } from "vitest";
import { cardOffsets, cardsInView } from "./stepWindow";
import { makeStep } from "./testing/profiles";

const heights = { plain: 30, commented: 50 };

describe("cardOffsets", () => {
  it("stacks cards of both heights a gap apart", () => {
    const steps = [makeStep("a"), makeStep("b", { comment: "note" }), makeStep("c")];
    expect([...cardOffsets(steps, heights, 4)]).toEqual([0, 34, 88, 118]);
  });

  it("is zero high without steps", () => {
    expect([...cardOffsets([], heights, 4)]).toEqual([0]);
  });
});

describe("cardsInView", () => {
  // Ten plain cards: tops at 0, 34, 68, …; the list is 336 high.
  const offsets = cardOffsets(
    Array.from({ length: 10 }, (_, i) => makeStep(`${i}`)),
    heights,
    4,
  );

  it.each([
    [0, 60, 0, { first: 0, end: 2 }],
    [33, 34, 0, { first: 0, end: 1 }],
    [34, 35, 0, { first: 1, end: 2 }],
    [100, 200, 0, { first: 2, end: 6 }],
    [100, 200, 3, { first: 0, end: 9 }],
    [320, 900, 2, { first: 7, end: 10 }],
    [5000, 6000, 1, { first: 9, end: 10 }],
  ])("the band %d to %d with %d extra", (top, bottom, extra, range) => {
    expect(cardsInView(offsets, top, bottom, extra)).toEqual(range);
  });

  it("finds nothing in an empty list", () => {
    expect(cardsInView(new Float64Array([0]), 0, 100, 5)).toEqual({ first: 0, end: 0 });
  });
});
