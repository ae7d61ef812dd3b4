import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { flickerClass, startFlicker } from "./brandFlicker";

describe("brand flicker", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  // Milliseconds since the start, and whether the flicker runs then: the last
  // 0.3 s of every 6 s, as a 6 s endless animation would show it.
  it.each<[number, boolean]>([
    [0, false],
    [5699, false],
    [5700, true],
    [5999, true],
    [6000, false],
    [11699, false],
    [11700, true],
    [12000, false],
    [60000 - 300, true],
    [60000 + 1, false],
  ])("at %d ms flickering is %s", (ms, on) => {
    const el = document.createElement("span");
    startFlicker(el, () => Date.now());
    vi.advanceTimersByTime(ms);
    expect(el.classList.contains(flickerClass)).toBe(on);
  });

  it("keeps to the 6 s beat when a timer fires late", () => {
    const el = document.createElement("span");
    let late = 0;
    const now = () => Date.now() + late;
    startFlicker(el, now);
    vi.advanceTimersByTime(5600);
    // A busy page: the first flicker's timer runs 300 ms late.
    late = 300;
    vi.advanceTimersByTime(100);
    // That flicker, 6,000 ms after the start, is over at once...
    expect(el.classList.contains(flickerClass)).toBe(false);
    // ...and the next one comes at 11,700 ms, not 300 ms after that.
    vi.advanceTimersByTime(5699);
    expect(el.classList.contains(flickerClass)).toBe(false);
    vi.advanceTimersByTime(1);
    expect(el.classList.contains(flickerClass)).toBe(true);
  });

  it("stops with its class off", () => {
    const el = document.createElement("span");
    const stop = startFlicker(el, () => Date.now());
    vi.advanceTimersByTime(5800);
    stop();
    expect(el.classList.contains(flickerClass)).toBe(false);
    vi.advanceTimersByTime(60000);
    expect(el.classList.contains(flickerClass)).toBe(false);
  });
});
