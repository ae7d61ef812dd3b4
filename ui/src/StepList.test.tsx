import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { fireEvent, waitFor } from "@testing-library/preact";
import { StepEditor } from "./StepEditor";
import { renderWithStore } from "./testing/renderWithStore";
import { makeProfile, makeStep } from "./testing/profiles";
import type { MacroProfile } from "./types";

// A recorded profile: many steps, a few with comments.
const many = Array.from({ length: 100_000 }, (_, i) =>
  makeStep(`s${i}`, {
    action: { type: "MouseMove", data: { x: i, y: 0 } },
    comment: i % 1000 === 0 ? `mark ${i}` : "",
  }),
);
const big = makeProfile("big", { steps: many });

// happy-dom lays nothing out: the cards measure as a web view draws them here
// at other sizes than the list's first guesses, which the list must take up.
const plainHeight = 36;
const commentedHeight = 52;
beforeAll(() => {
  const measured = HTMLElement.prototype.getBoundingClientRect;
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (
    this: HTMLElement,
  ) {
    if (!this.classList.contains("step-card")) return measured.call(this);
    const height = this.querySelector(".step-comment") ? commentedHeight : plainHeight;
    return new DOMRect(0, 0, 300, height);
  });
});
afterAll(() => vi.restoreAllMocks());

function renderBig() {
  const rendered = renderWithStore(<StepEditor />, {
    state: { profiles: [big], selectedId: "big" },
  });
  rendered.bridge.reply("save_profile", null);
  const list = rendered.container.querySelector<HTMLElement>(".step-list")!;
  const cards = () => [...rendered.container.querySelectorAll<HTMLElement>(".step-card")];
  const indexes = () => cards().map((c) => Number(c.querySelector(".step-index")?.textContent));
  const scrollTo = (top: number) => {
    list.scrollTop = top;
    fireEvent.scroll(list);
  };
  return { ...rendered, list, cards, indexes, scrollTo };
}

describe("StepList with a long profile", () => {
  it("puts only the cards near the view into the page", () => {
    const { cards, indexes, container } = renderBig();
    expect(cards().length).toBeGreaterThan(10);
    expect(cards().length).toBeLessThan(100);
    expect(indexes()[0]).toBe(1);
    const window = container.querySelector<HTMLElement>(".step-list-window")!;
    // 99,900 plain cards and 100 with a comment, 4 px apart.
    expect(window.style.height).toBe(
      `${99_900 * plainHeight + 100 * commentedHeight + 99_999 * 4}px`,
    );
  });

  it("shows the cards at the scroll position, placed at their offsets", async () => {
    const { scrollTo, indexes, cards } = renderBig();
    // Card 50,000 (index 49,999) sits below 49,949 plain and 50 commented cards.
    const top = 49_949 * (plainHeight + 4) + 50 * (commentedHeight + 4);
    scrollTo(top);
    await waitFor(() => expect(indexes()).toContain(50_000));
    const card = cards().find((c) => c.querySelector(".step-index")?.textContent === "50000")!;
    expect(card.style.top).toBe(`${top}px`);
    expect(card.querySelector(".step-label")?.textContent).toBe("Move to (49999, 0)");
    expect(cards().length).toBeLessThan(100);
    scrollTo(1e9);
    await waitFor(() => expect(indexes()).toContain(100_000));
  });

  it("keeps every card in view in the page while it scrolls a little at a time", async () => {
    const { scrollTo, indexes } = renderBig();
    // The first card has a comment, the next 999 not; each with its 4 px gap.
    const firstHeight = commentedHeight + 4;
    const plain = plainHeight + 4;
    const cardAt = (y: number) => (y < firstHeight ? 1 : 2 + Math.floor((y - firstHeight) / plain));
    for (let top = 0; top <= 6000; top += 150) {
      scrollTo(top);
      const first = cardAt(top);
      const last = cardAt(top + 799);
      await waitFor(() => {
        expect(indexes()).toContain(first);
        expect(indexes()).toContain(last);
      });
    }
  });

  it("switches and deletes a card far down the list", async () => {
    const { scrollTo, cards, bridge, indexes } = renderBig();
    scrollTo(80_000 * 38.5);
    await waitFor(() => expect(indexes().length).toBeGreaterThan(0));
    const card = cards()[10];
    const n = Number(card.querySelector(".step-index")?.textContent);
    fireEvent.click(card.querySelector('[title="Disable step"]')!);
    const sent = () =>
      bridge.calls
        .filter((c) => c.cmd === "save_profile")
        .map((c) => c.args.profile as MacroProfile);
    await waitFor(() => expect(sent()).toHaveLength(1));
    expect(
      sent()[0]
        .steps.filter((s) => !s.enabled)
        .map((s) => s.id),
    ).toEqual([`s${n - 1}`]);
    await waitFor(() =>
      expect(
        cards().find((c) => c.querySelector(".step-index")?.textContent === `${n}`)?.className,
      ).toBe("step-card step-disabled"),
    );
    fireEvent.click(cards()[10].querySelector('[title="Delete step"]')!);
    await waitFor(() => expect(sent()).toHaveLength(2));
    expect(sent()[1].steps).toHaveLength(99_999);
  });
});
