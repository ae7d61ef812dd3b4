// Times the step editor in the real web view with a recorded-size profile of
// 100,000 steps: loading the profiles, opening the profile, scrolling to its
// middle and switching one step (which saves the whole profile). Run by hand
// after building the ci preset and installing tests/e2e's packages:
//
//   node bench/ui/step_editor_100k.mjs [steps]
//
// Each figure is taken inside the page, from the action to the second frame
// painted after the change shows.
import { startApp } from '../../tests/e2e/lib/harness.mjs';
import { profileFile, step } from '../../tests/e2e/lib/profiles.mjs';

const count = Number(process.argv[2] ?? 100_000);
const steps = Array.from({ length: count }, (_, i) =>
  step({ type: 'MouseMove', data: { x: i % 1280, y: i % 800 } }, i % 5000 === 0 ? `mark ${i}` : ''),
);
const { file, text } = profileFile('Recorded', steps);

// Runs `act` in the page, then waits until `done` holds and two frames have
// been painted; answers the milliseconds taken.
const TIMED = `
const [act, done, finish] = arguments;
const actFn = new Function(act), doneFn = new Function(done);
const t0 = performance.now();
actFn();
(function poll() {
  if (!doneFn()) return requestAnimationFrame(poll);
  requestAnimationFrame(() => requestAnimationFrame(() => finish(performance.now() - t0)));
})();`;

const app = await startApp({ profiles: { [file]: text } });
try {
  const { driver } = app;
  await driver.manage().setTimeouts({ script: 120000 });
  const timed = (act, done) => driver.executeAsyncScript(TIMED, act, done);

  // The web view's frame interval here, which every figure below includes twice.
  const frame = await driver.executeAsyncScript(`
    const done = arguments[0], t0 = performance.now();
    let n = 0;
    (function tick() { if (++n < 20) requestAnimationFrame(tick); else done((performance.now() - t0) / 19); })();`);
  const loaded = await timed('', 'return !!document.querySelector(".profile-item")');
  const sinceStart = await driver.executeScript('return performance.now()');
  const open = await timed(
    'document.querySelector(".profile-item").click()',
    'return !!document.querySelector(".step-card")',
  );
  const cards = await driver.executeScript('return document.querySelectorAll(".step-card").length');
  const middle = Math.floor(count / 2);
  const scroll = await timed(
    `const list = document.querySelector(".step-list");
     list.scrollTop = list.scrollHeight / 2;`,
    `return [...document.querySelectorAll(".step-index")].some((e) => Math.abs(e.textContent - ${middle}) < 30)`,
  );
  const switches = [];
  for (let i = 0; i < 5; i++) {
    switches.push(
      await timed(
        `window.__card = document.querySelectorAll(".step-card")[5];
         window.__was = window.__card.classList.contains("step-disabled");
         window.__card.querySelector(".step-actions .icon-btn").click();`,
        'return window.__card.classList.contains("step-disabled") !== window.__was',
      ),
    );
  }
  const fmt = (ms) => `${ms.toFixed(0)} ms`;
  const sorted = [...switches].sort((a, b) => a - b);
  console.log(`steps: ${count} (profile file ${(text.length / 1e6).toFixed(1)} MB); one frame: ${frame.toFixed(1)} ms`);
  console.log(`page start to profile listed: ${fmt(sinceStart)} (wait after load ${fmt(loaded)})`);
  console.log(`open the profile (click to cards painted): ${fmt(open)}, ${cards} cards in the page`);
  console.log(`scroll to the middle: ${fmt(scroll)}`);
  console.log(`switch one step (click to card changed, save included): median ${fmt(sorted[2])}, all ${switches.map(fmt).join(', ')}`);
} finally {
  await app.stop();
}
