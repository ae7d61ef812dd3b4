// The brand name's flicker: the last 0.3 s of every 6 s. Between flickers the
// name doesn't change, yet an endless CSS animation makes the web view draw
// every frame, so the animation is switched on only for the flicker itself.
// The class runs the style sheet's `flicker` frames over those 0.3 s.

export const flickerPeriodMs = 6000;
export const flickerStartMs = 5700;
export const flickerClass = "brand-flicker";

// Flickers `el` from now on, in step with a 6 s animation started now; the
// returned function stops it.
export function startFlicker(el: Element, now: () => number = () => performance.now()): () => void {
  const origin = now();
  let cycle = 0;
  let timer: ReturnType<typeof setTimeout>;

  // Each moment is placed from the origin, so late timers don't add up.
  const at = (offsetMs: number, run: () => void) => {
    timer = setTimeout(run, Math.max(0, origin + cycle * flickerPeriodMs + offsetMs - now()));
  };
  const begin = () => {
    // A flicker whose time is already over is left out.
    if (now() >= origin + (cycle + 1) * flickerPeriodMs) return end();
    el.classList.add(flickerClass);
    at(flickerPeriodMs, end);
  };
  const end = () => {
    el.classList.remove(flickerClass);
    cycle++;
    at(flickerStartMs, begin);
  };

  at(flickerStartMs, begin);
  return () => {
    clearTimeout(timer);
    el.classList.remove(flickerClass);
  };
}
