// The loop-count field's text read as a loop count: empty reads as 0, and
// nothing below 0 is kept.

export function readLoopCount(text: string): number {
  const n = text.trim() === "" ? 0 : Number(text);
  return Number.isNaN(n) ? 0 : Math.max(0, n);
}
