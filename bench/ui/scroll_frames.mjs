// Frame times while the step list scrolls, for a recorded-size profile of
// 100,000 steps against one of 100 steps, in the same window and run. Each
// frame moves the list by 40 px, as a wheel does, for 240 frames. Run by hand
// after building the ci preset and installing tests/e2e's packages:
//
//   node bench/ui/scroll_frames.mjs [steps]
import { startApp } from '../../tests/e2e/lib/harness.mjs';
import { profileFile, step } from '../../tests/e2e/lib/profiles.mjs';

const count = Number(process.argv[2] ?? 100_000);
const recorded = (n) =>
  Array.from({ length: n }, (_, i) =>
    step({ type: 'MouseMove', data: { x: i % 1280, y: i % 800 } }, i % 5000 === 0 ? `mark ${i}` : ''),
  );
const big = profileFile('Big', recorded(count));
const small = profileFile('Small', recorded(100));

// Opens the named profile, then scrolls its list frame by frame; answers the
// intervals between painted frames in milliseconds.
const SCROLL = `
const [name, done] = arguments;
const item = [...document.querySelectorAll('.profile-item')].find((e) => e.textContent.includes(name));
item.click();
const frames = [];
let last = 0, n = 0, down = 1;
(function wait() {
  const list = document.querySelector('.step-list');
  if (!list || !document.querySelector('.step-card') || !document.querySelector('.editor-name')?.textContent.includes(name))
    return requestAnimationFrame(wait);
  list.scrollTop = 0;
  requestAnimationFrame(function tick(t) {
    if (last) frames.push(t - last);
    last = t;
    // Up and down again within the short list, straight on in the long one.
    if (list.scrollTop + list.clientHeight >= list.scrollHeight - 1) down = -1;
    if (list.scrollTop <= 0) down = 1;
    list.scrollTop += 40 * down;
    if (++n < 240) requestAnimationFrame(tick); else done(frames);
  });
})();`;

const stats = (frames) => {
  const s = [...frames].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { median: at(0.5), p95: at(0.95), max: s[s.length - 1], mean: s.reduce((a, b) => a + b, 0) / s.length };
};

const app = await startApp({ profiles: { [big.file]: big.text, [small.file]: small.text } });
try {
  const { driver } = app;
  await driver.manage().setTimeouts({ script: 120000 });
  await driver.executeAsyncScript(`
    const done = arguments[0];
    (function wait() { document.querySelectorAll('.profile-item').length === 2 ? done() : setTimeout(wait, 20); })();`);
  // Warm up both lists once, then measure them in turn, twice.
  const rows = { Small: [], Big: [] };
  for (const round of [0, 1, 2]) {
    for (const name of ['Small', 'Big']) {
      const frames = await driver.executeAsyncScript(SCROLL, name);
      if (round > 0) rows[name].push(...frames);
    }
  }
  const f = (x) => `${x.toFixed(1)} ms`;
  const a = stats(rows.Small);
  const b = stats(rows.Big);
  console.log(`scroll frames, ${rows.Small.length} per list (mean / median / p95 / max):`);
  console.log(`  100 steps:     ${f(a.mean)} / ${f(a.median)} / ${f(a.p95)} / ${f(a.max)}`);
  console.log(`  ${count} steps:  ${f(b.mean)} / ${f(b.median)} / ${f(b.p95)} / ${f(b.max)}`);
  console.log(`  ratio of means: ${(b.mean / a.mean).toFixed(2)}, of p95: ${(b.p95 / a.p95).toFixed(2)}`);
} finally {
  await app.stop();
}
