// The open profile's steps. Recorded profiles hold tens of thousands of steps,
// so only the cards in view (and a few around them) are in the page; the rest
// of the list is empty space of the right height.

import { useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";
import { StepCard } from "./StepCard";
import { cardOffsets, cardsInView, type CardHeights } from "./stepWindow";
import type { MacroStep } from "./types";
import "./StepList.css";

const gap = 4;
const extraCards = 8;
// Until the list has been laid out (and in tests, where nothing is) it counts
// as this high.
const fallbackHeight = 800;

interface Props {
  steps: MacroStep[];
  isActive: (index: number) => boolean;
  onSwitch: (id: string) => void;
  onDelete: (id: string) => void;
}

export function StepList({ steps, isActive, onSwitch, onDelete }: Props) {
  const list = useRef<HTMLDivElement>(null);
  const [view, setView] = useState({ top: 0, height: 0 });
  // First guesses, as the page draws the cards; the real ones are read from
  // the first cards shown.
  const [heights, setHeights] = useState<CardHeights>({ plain: 40, commented: 49 });
  const offsets = useMemo(() => cardOffsets(steps, heights, gap), [steps, heights]);

  // The cards in the page; a scroll that keeps every card in view among them
  // changes nothing to render, so it doesn't re-render the list.
  const shown = useRef({ first: 0, end: 0, height: -1, offsets });
  const readView = () => {
    const el = list.current;
    if (!el) return;
    const top = el.scrollTop;
    const height = el.clientHeight;
    const rendered = shown.current;
    if (rendered.height === height && rendered.offsets === offsets) {
      const needed = cardsInView(offsets, top, top + (height || fallbackHeight), 0);
      if (needed.first >= rendered.first && needed.end <= rendered.end) return;
    }
    setView((v) => (v.top === top && v.height === height ? v : { top, height }));
  };
  // The observer outlives renders; it reads the view with this render's offsets.
  const latestReadView = useRef(readView);
  latestReadView.current = readView;
  useLayoutEffect(() => {
    const el = list.current;
    if (!el || typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(() => latestReadView.current());
    observer.observe(el);
    return () => observer.disconnect();
  }, []);

  useLayoutEffect(() => {
    const el = list.current;
    if (!el) return;
    // A shorter list moves the scroll position without a scroll event.
    latestReadView.current();
    const measure = (commented: boolean) => {
      for (const card of el.querySelectorAll<HTMLElement>(".step-list-window > .step-card")) {
        if (!!card.querySelector(".step-comment") === commented)
          return card.getBoundingClientRect().height;
      }
      return 0;
    };
    const plain = measure(false) || heights.plain;
    const commented = measure(true) || heights.commented;
    if (Math.abs(plain - heights.plain) > 0.01 || Math.abs(commented - heights.commented) > 0.01) {
      setHeights({ plain, commented });
    }
  }, [offsets, view, heights]);

  if (steps.length === 0) {
    return (
      <div class="step-list" ref={list}>
        <p class="step-list-empty">No steps yet. Add one below.</p>
      </div>
    );
  }

  const height = view.height || fallbackHeight;
  const { first, end } = cardsInView(offsets, view.top, view.top + height, extraCards);
  shown.current = { first, end, height: view.height, offsets };
  const cards = [];
  for (let i = first; i < end; i++) {
    const step = steps[i];
    cards.push(
      <StepCard
        key={step.id}
        step={step}
        index={i}
        active={isActive(i)}
        onSwitch={onSwitch}
        onDelete={onDelete}
        top={offsets[i]}
      />,
    );
  }
  return (
    <div class="step-list" ref={list} onScroll={readView}>
      <div class="step-list-window" style={{ height: `${offsets[steps.length]}px` }}>
        {cards}
      </div>
    </div>
  );
}
