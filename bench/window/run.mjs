// The window benchmark: the program's window against a bare GTK 3 + WebKitGTK 4.1
// window (bare_window.c), measured in one run, each on private X servers with
// openbox. Builds what it needs in the ci preset, then prints each figure, its
// peer and the ratio:
//
//   node bench/window/run.mjs [--steps 100000] [--rounds 5] [--starts N] [--no-build]
//                             [--only start,edit,echo,memory] [--also PROGRAM]
//
// --only runs the named figures alone (start: first paint and idle CPU; edit: the
// step switches, scrolling and save_profile; echo: the bare window's echo;
// memory: the get_profiles burst); --starts sets how many starts of each window
// the first-paint figure takes; --also PROGRAM starts another build of the
// program (an older one, say) in the same rounds and gives its first paint too.
//
// Needs tests/e2e's packages (scripts/setup installs them).
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

import { HOST, processTree, sleep, startApp, startDesktop } from '../../tests/e2e/lib/harness.mjs';
import { profile, profileFile, step } from '../../tests/e2e/lib/profiles.mjs';
import { commandName, cpuMs, statusMb, tickMs } from './procfs.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const build = path.join(repo, 'build/ci');
const PROGRAM = path.join(build, 'src/quillon');
const BARE = path.join(build, 'bench/window/bench_bare_window');
const PROBE = path.join(build, 'bench/window/bench_window_probe');

const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at < 0 ? fallback : Number(process.argv[at + 1]);
};
const STEPS = option('steps', 100_000);
const ROUNDS = option('rounds', 5);
const STARTS = option('starts', Math.max(3, Math.ceil(ROUNDS / 2)));
const onlyAt = process.argv.indexOf('--only');
const ONLY = onlyAt < 0 ? null : new Set(process.argv[onlyAt + 1].split(','));
const runs = (figure) => ONLY === null || ONLY.has(figure);
const alsoAt = process.argv.indexOf('--also');
const ALSO = alsoAt < 0 ? null : path.resolve(process.argv[alsoAt + 1]);
// Idle CPU comes in bursts, which 10 s windows miss and read low; 30 s also resolves
// one 10 ms tick to 0.3 ms/s.
const IDLE_MS = 30_000;
const CONCURRENT = 200;
const PROFILES_MB = 8.6;

if (!process.argv.includes('--no-build')) {
  const run = (...args) => execFileSync(args[0], args.slice(1), { cwd: repo, stdio: 'inherit' });
  if (!fs.existsSync(path.join(build, 'build.ninja'))) run('cmake', '--preset', 'ci');
  run('cmake', '--build', '--preset', 'ci', '-j8', '--target', 'quillon', 'quillon-e2e-host',
    'bench_bare_window', 'bench_window_probe');
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (x) => `${x.toFixed(0)} ms`;
const range = (xs) => `${Math.min(...xs).toFixed(0)}–${Math.max(...xs).toFixed(0)}`;

// A recorded-looking profile: mouse moves with a comment now and then.
const recorded = (name, count) =>
  Array.from({ length: count }, (_, i) =>
    step({ type: 'MouseMove', data: { x: i % 1280, y: i % 800 } }, i % 5000 === 0 ? `${name} ${i}` : ''),
  );

// The "key value" lines a child prints: answers a function that waits for a key's value.
function lines(child) {
  const seen = new Map();
  const waiting = new Map();
  readline.createInterface({ input: child.stdout }).on('line', (line) => {
    const [key, value] = line.split(' ');
    seen.set(key, Number(value));
    waiting.get(key)?.(Number(value));
  });
  return (key) =>
    seen.has(key) ? Promise.resolve(seen.get(key)) : new Promise((r) => waiting.set(key, r));
}

// How long the window's main loop is stuck while `body` runs.
async function withStallProbe(display, body) {
  const probe = spawn(PROBE, ['stall'], {
    env: { ...process.env, DISPLAY: display },
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const line = lines(probe);
  await sleep(100);
  const result = await body();
  probe.stdin.end();
  return { result, stall: await line('stall') };
}

// exec → first paint of `program` with no profiles, then its CPU over IDLE_MS of
// idling (after a settling second), the program and every process it started.
async function startAndIdle(program, idle) {
  const desktop = await startDesktop();
  const dataHome = fs.mkdtempSync(path.join(os.tmpdir(), 'quillon-bench-'));
  const probe = spawn(PROBE, ['paint', program], {
    env: { ...process.env, DISPLAY: desktop.display, XDG_DATA_HOME: dataHome },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const line = lines(probe);
  let pid = null;
  try {
    pid = await line('pid');
    const paint = await Promise.race([
      line('paint'),
      sleep(20000).then(() => {
        throw new Error(`${program} did not paint`);
      }),
    ]);
    let cpu = null;
    if (idle) {
      await sleep(1000);
      const before = new Map(processTree(pid).map((p) => [p, cpuMs(p) ?? 0]));
      await sleep(IDLE_MS);
      let used = 0;
      for (const p of new Set([...before.keys(), ...processTree(pid)])) {
        const now = cpuMs(p);
        // A process that ended meanwhile took its last figures with it.
        if (now !== null) used += now - (before.get(p) ?? 0);
      }
      cpu = used / (IDLE_MS / 1000);
    }
    return { paint, cpu, pid };
  } finally {
    const exited = new Promise((r) => probe.once('exit', r));
    for (const p of pid ? processTree(pid).reverse() : []) {
      try {
        process.kill(p, 'SIGTERM');
      } catch {
        // already gone
      }
    }
    await Promise.race([exited, sleep(5000)]);
    probe.kill('SIGKILL');
    await desktop.stop();
    fs.rmSync(dataHome, { recursive: true, force: true });
  }
}

// Runs `act` in the page, then follows every frame until `done` holds and two
// more frames have been painted: the milliseconds taken and the longest gap
// between two frames meanwhile.
const FOLLOW = `
const [act, done, finish] = arguments;
const doneFn = new Function(done);
const t0 = performance.now();
let last = t0, gap = 0, after = -1;
new Function(act)();
(function frame() {
  requestAnimationFrame(() => {
    const now = performance.now();
    gap = Math.max(gap, now - last);
    last = now;
    if (after < 0 && doneFn()) after = 0;
    if (after >= 0 && ++after > 2) finish({ ms: now - t0, gap });
    else frame();
  });
})();`;

const SWITCH_ACT = `
const card = document.querySelectorAll('.step-card')[5];
window.__benchWas = card.classList.contains('step-disabled');
card.querySelector('.step-actions .icon-btn').click();`;
const SWITCH_DONE = `
return document.querySelectorAll('.step-card')[5].classList.contains('step-disabled') !== window.__benchWas;`;

// Scrolls the step list by `delta` pixels a frame for `frames` frames, turning at
// either end: the mean frame and the longest one.
const SCROLL = `
const [frames, delta, finish] = arguments;
const list = document.querySelector('.step-list');
const times = [];
let direction = 1;
(function frame() {
  requestAnimationFrame(() => {
    times.push(performance.now());
    if (times.length > frames) {
      let longest = 0;
      for (let i = 1; i < times.length; i++) longest = Math.max(longest, times[i] - times[i - 1]);
      return finish({ mean: (times[frames] - times[0]) / frames, longest });
    }
    const end = list.scrollHeight - list.clientHeight;
    if (list.scrollTop + direction * delta > end || list.scrollTop + direction * delta < 0) direction = -direction;
    list.scrollTop += direction * delta;
    frame();
  });
})();`;

// The round trip of one `ipc` call whose args are the text held in the page, as
// the page's bridge sends them.
const ROUND_TRIP = `
const [cmd, finish] = arguments;
const t0 = performance.now();
window.webkit.messageHandlers.ipc.postMessage({ cmd, args: window.__benchArgs }).then(
  () => finish(performance.now() - t0),
  (e) => finish('failed: ' + (e instanceof Error ? e.message : String(e))),
);`;

// `count` calls of `cmd` at once; resolves when all have answered.
const BURST = `
const [cmd, count, finish] = arguments;
const t0 = performance.now();
let left = count, failed = 0;
const one = () => { if (--left === 0) finish({ ms: performance.now() - t0, failed }); };
for (let i = 0; i < count; i++) {
  window.webkit.messageHandlers.ipc.postMessage({ cmd, args: '{}' }).then(one, () => { failed++; one(); });
}`;

async function roundTrips(app, cmd, argsText) {
  await app.driver.executeScript('window.__benchArgs = arguments[0];', argsText);
  const times = [];
  for (let i = 0; i < ROUNDS; i++) {
    const t = await app.driver.executeAsyncScript(ROUND_TRIP, cmd);
    if (typeof t !== 'number') throw new Error(`${cmd}: ${t}`);
    times.push(t);
  }
  return times;
}

async function openFirstProfile(app) {
  await app.driver.executeAsyncScript(FOLLOW, '', 'return !!document.querySelector(".profile-item")');
  await app.driver.executeAsyncScript(
    FOLLOW,
    'document.querySelector(".profile-item").click()',
    'return document.querySelectorAll(".step-card").length > 5',
  );
}

// Step switches and scrolling in a profile of `count` steps; with `argsText`, also
// the save_profile round trip of that profile's args.
async function editorFigures(count, { argsText = null } = {}) {
  const { file, text } = profileFile('Recorded', recorded('mark', count));
  const app = await startApp({ profiles: { [file]: text } });
  try {
    await app.driver.manage().setTimeouts({ script: 120000 });
    // The web view's frame interval at rest, which every frame figure includes.
    const frame = await app.driver.executeAsyncScript(`
      const done = arguments[0], t0 = performance.now();
      let n = 0;
      (function tick() { if (++n < 31) requestAnimationFrame(tick); else done((performance.now() - t0) / 30); })();`);
    await openFirstProfile(app);
    const switches = [];
    for (let i = 0; i < ROUNDS; i++) {
      const { result, stall } = await withStallProbe(app.display, () =>
        app.driver.executeAsyncScript(FOLLOW, SWITCH_ACT, SWITCH_DONE),
      );
      switches.push({ ...result, stall });
      await sleep(200);
    }
    const scroll = await app.driver.executeAsyncScript(SCROLL, 240, 240);
    const saves = argsText ? await roundTrips(app, 'save_profile', argsText) : null;
    return { frame, switches, scroll, saves };
  } finally {
    await app.stop();
  }
}

async function bareEcho(argsText) {
  const app = await startApp({
    host: BARE,
    browserName: 'bare-window',
    args: ['--automation'],
    ready: 'return document.readyState === "complete" && !!window.webkit?.messageHandlers?.ipc',
  });
  try {
    await app.driver.manage().setTimeouts({ script: 120000 });
    return await roundTrips(app, 'save_profile', argsText);
  } finally {
    await app.stop();
  }
}

// RSS of the program and of its whole tree before and during CONCURRENT
// get_profiles calls, with PROFILES_MB of profiles stored.
async function burstMemory() {
  const files = {};
  let total = 0;
  for (let i = 0; total < PROFILES_MB * 1e6; i++) {
    const p = profile({ name: `Stored ${i}`, steps: recorded('stored', 1000) });
    total += JSON.stringify(p).length;
    files[`${p.id}.json`] = JSON.stringify(p, null, 2);
  }
  const app = await startApp({ profiles: files });
  try {
    await app.driver.manage().setTimeouts({ script: 300000 });
    // The kernel keeps the first 15 bytes of a command's name.
    const name = path.basename(HOST).slice(0, 15);
    const host = processTree(app.webdriverPid).find((p) => commandName(p) === name);
    if (!host) throw new Error('no program process under WebKitWebDriver');
    const treeRss = () => processTree(host).reduce((sum, p) => sum + statusMb(p, 'VmRSS'), 0);
    await sleep(1000);
    const base = { program: statusMb(host, 'VmRSS'), tree: treeRss(), hwm: statusMb(host, 'VmHWM') };
    const peak = { program: base.program, tree: base.tree };
    const sampler = setInterval(() => {
      peak.program = Math.max(peak.program, statusMb(host, 'VmRSS'));
      peak.tree = Math.max(peak.tree, treeRss());
    }, 10);
    const burst = await app.driver.executeAsyncScript(BURST, 'get_profiles', CONCURRENT);
    clearInterval(sampler);
    // The kernel's high-water mark catches a peak between two samples.
    const hwm = statusMb(host, 'VmHWM');
    if (hwm > base.hwm) peak.program = Math.max(peak.program, hwm);
    return { base, peak, burst, stored: total / 1e6 };
  } finally {
    await app.stop();
  }
}

// --- the run ---------------------------------------------------------------
const big = profile({ name: 'Recorded', steps: recorded('mark', STEPS) });
const argsText = JSON.stringify({ profile: big });
const argsMb = argsText.length / 1e6;

console.log(`window benchmark: ${STEPS} steps, ${ROUNDS} rounds, ${os.cpus().length} cores`);
const starts = { program: [], bare: [], also: [] };
const idle = {};
if (runs('start')) {
  const windows = [['bare', BARE], ['program', PROGRAM], ...(ALSO ? [['also', ALSO]] : [])];
  for (let i = 0; i < STARTS; i++) {
    for (const [name, binary] of windows) {
      const r = await startAndIdle(binary, i === 0 && name !== 'also');
      starts[name].push(r.paint);
      if (r.cpu !== null) idle[name] = r.cpu;
    }
  }
  console.log('start and idle: done');
}
let large = null;
let small = null;
if (runs('edit')) {
  large = await editorFigures(STEPS, { argsText });
  console.log(`${STEPS} steps: done`);
  small = await editorFigures(100);
  console.log('100 steps: done');
}
const echo = runs('echo') ? await bareEcho(argsText) : null;
if (echo) console.log('bare echo: done');
const memory = runs('memory') ? await burstMemory() : null;
if (memory) console.log('memory: done');
console.log('');

const cpuResolution = tickMs / (IDLE_MS / 1000);
const rows = [];
const row = (figure, program, peer, ratio, target) => rows.push([figure, program, peer, ratio, target]);
const x = (r) => `${r.toFixed(2)}×`;
const met = (ok) => (ok ? 'met' : 'NOT met');

if (large) {
  const bigSwitch = median(large.switches.map((s) => s.ms));
  const smallSwitch = median(small.switches.map((s) => s.ms));
  row(`switch one step → card flips (median)`, ms(bigSwitch), `${ms(smallSwitch)} at 100 steps`,
    x(bigSwitch / smallSwitch), '');
  const frozen = Math.max(...large.switches.map((s) => s.stall));
  row(`  window frozen (longest main-loop stall)`, ms(frozen),
    `${ms(Math.max(...small.switches.map((s) => s.stall)))} at 100 steps`, '', `≤ 250 ms: ${met(frozen <= 250)}`);
  row(`  longest page frame meanwhile`, ms(Math.max(...large.switches.map((s) => s.gap))),
    `${ms(Math.max(...small.switches.map((s) => s.gap)))} at 100 steps`, '', '');
}
if (large && echo) {
  const save = median(large.saves);
  const bare = median(echo);
  row(`save_profile of ${argsMb.toFixed(1)} MB args (median)`, `${ms(save)} (${range(large.saves)})`,
    `${ms(bare)} echo (${range(echo)})`, x(save / bare), `≤ 2×: ${met(save <= 2 * bare)}`);
}
if (runs('start')) {
  row(`CPU while idle, ${IDLE_MS / 1000} s, all processes`, `${idle.program.toFixed(1)} ms/s`,
    `${idle.bare.toFixed(1)} ms/s`,
    // Below one clock tick over the whole wait, the peer counts as one tick.
    idle.bare > 0 ? x(idle.program / idle.bare) : `> ${x(idle.program / cpuResolution)}`,
    `≤ 20 ms/s: ${met(idle.program <= 20)}`);
  const paint = median(starts.program);
  const barePaint = median(starts.bare);
  row(`exec → first paint, no profiles (median)`, `${ms(paint)} (${range(starts.program)})`,
    `${ms(barePaint)} (${range(starts.bare)})`, x(paint / barePaint), `≤ 1.3×: ${met(paint <= 1.3 * barePaint)}`);
  if (ALSO) {
    const also = median(starts.also);
    row(`  the same, ${path.basename(ALSO)} (median)`, `${ms(also)} (${range(starts.also)})`,
      `${ms(barePaint)} (${range(starts.bare)})`, x(also / barePaint), `≤ 1.3×: ${met(also <= 1.3 * barePaint)}`);
  }
}
if (memory) {
  row(`${CONCURRENT} concurrent get_profiles, ${memory.stored.toFixed(1)} MB stored: program RSS`,
    `peak ${memory.peak.program.toFixed(0)} MB`, `base ${memory.base.program.toFixed(0)} MB`,
    `+${(memory.peak.program - memory.base.program).toFixed(0)} MB`,
    `≤ base + 300 MB: ${met(memory.peak.program <= memory.base.program + 300)}`);
  row(`  program + web processes`, `peak ${memory.peak.tree.toFixed(0)} MB`, `base ${memory.base.tree.toFixed(0)} MB`,
    `+${(memory.peak.tree - memory.base.tree).toFixed(0)} MB`, `${ms(memory.burst.ms)} for all replies`);
}
if (large) {
  row(`scroll frame of the ${STEPS}-step list (mean)`, ms(large.scroll.mean), `${ms(small.scroll.mean)} at 100 steps`,
    x(large.scroll.mean / small.scroll.mean), `≤ 1.3×: ${met(large.scroll.mean <= 1.3 * small.scroll.mean)}`);
  row(`  longest scroll frame`, ms(large.scroll.longest), `${ms(small.scroll.longest)} at 100 steps`, '',
    `≤ 100 ms: ${met(large.scroll.longest <= 100)}`);
  console.log(`one frame at rest: ${large.frame.toFixed(1)} ms (${STEPS} steps), ${small.frame.toFixed(1)} ms (100 steps)\n`);
}
const header = ['figure', 'Quillon', 'peer', 'ratio', 'target'];
const widths = header.map((h, i) => Math.max(h.length, ...rows.map((r) => String(r[i]).length)));
for (const r of [header, widths.map((w) => '-'.repeat(w)), ...rows]) {
  console.log(r.map((c, i) => String(c).padEnd(widths[i])).join(' | '));
}
if (memory?.burst.failed) console.log(`\n${memory.burst.failed} of the get_profiles calls failed`);
