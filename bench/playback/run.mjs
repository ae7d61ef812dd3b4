// The playback benchmark: profiles of MouseMove and KeyPress steps played by
// start_macro through the real program with its page open (the test host under
// Xvfb with openbox, driven by WebKitWebDriver as bench/window/run.mjs does), next
// to, in the same run:
//  - the engine alone (bench/input's bench_input, on its own Xvfb), whose lines are
//    printed as it gives them;
//  - xdotool doing the same steps in one process, on the program's display;
//  - a raw XTest loop syncing once per step (server_probe), on the program's display.
// The steps go to a window that has the focus, as they would to the window a user
// plays into (one that reads no input, so that no client's reading sets the pace).
// An XRecord listener counts what reached the server in every run.
//
//   node bench/playback/run.mjs [--steps 10000] [--rounds 3] [--no-build] [--also HOST]
//
// --also HOST starts another build of the test host (an older one, say) on a display
// of its own and plays the same profiles through its page in the same rounds.
//
// Needs tests/e2e's packages (scripts/setup installs them).
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

import { HOST, processTree, sleep, startApp } from '../../tests/e2e/lib/harness.mjs';
import { profileFile, step } from '../../tests/e2e/lib/profiles.mjs';
import { commandName, statusMb } from '../window/procfs.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const build = path.join(repo, 'build/ci');
const PROBE = path.join(build, 'bench/playback/bench_server_probe');
const BENCH_INPUT = path.join(build, 'bench/input/bench_input');
const ENGINE = path.join(build, 'bench/playback/bench_engine_alone');

const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at < 0 ? fallback : Number(process.argv[at + 1]);
};
const STEPS = option('steps', 10_000);
const alsoAt = process.argv.indexOf('--also');
const ALSO = alsoAt < 0 ? null : path.resolve(process.argv[alsoAt + 1]);
const ROUNDS = option('rounds', 3);

if (!process.argv.includes('--no-build')) {
  const run = (...args) => execFileSync(args[0], args.slice(1), { cwd: repo, stdio: 'inherit' });
  if (!fs.existsSync(path.join(build, 'build.ninja'))) run('cmake', '--preset', 'ci');
  run('cmake', '--build', '--preset', 'ci', '-j8', '--target', 'quillon-e2e-host', 'bench_input',
    'bench_server_probe', 'bench_engine_alone');
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// The same points as bench_input and server_probe: every move changes the position.
const point = (i) => ({ x: 100 + (i % 500), y: 100 + ((i * 7) % 400) });
const KINDS = {
  moves: {
    title: 'MouseMove',
    steps: Array.from({ length: STEPS }, (_, i) => step({ type: 'MouseMove', data: point(i) })),
    xdotool: Array.from({ length: STEPS }, (_, i) => ['mousemove', point(i).x, point(i).y]).flat().map(String),
    // Events the server applies for one step.
    expect: { motion: 1 },
  },
  keys: {
    title: 'KeyPress',
    steps: Array.from({ length: STEPS }, () => step({ type: 'KeyPress', data: { key: 'a' } })),
    xdotool: ['key', '--delay', '0', ...Array(STEPS).fill('a')],
    expect: { key_press: 1, key_release: 1 },
  },
};

// Starts `server_probe mode` and resolves with it once it printed "ready 1".
async function probe(display, mode, seen = {}) {
  const child = spawn(PROBE, [mode], {
    env: { ...process.env, DISPLAY: display },
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  let ready;
  const isReady = new Promise((r) => (ready = r));
  readline.createInterface({ input: child.stdout }).on('line', (line) => {
    const [key, value] = line.split(' ');
    seen[key] = Number(value);
    if (key === 'ready') ready();
  });
  const exited = new Promise((r) => child.once('exit', r));
  await Promise.race([isReady, exited]);
  if (child.exitCode !== null) throw new Error(`server_probe ${mode} failed`);
  return {
    stop: async () => {
      child.stdin.end();
      await exited;
    },
  };
}

// Counts, by XRecord, the device events the server applies while `body` runs.
async function counted(display, body) {
  const seen = {};
  const counter = await probe(display, 'count', seen);
  try {
    return { result: await body(), counts: seen };
  } finally {
    await counter.stop();
    delete seen.ready;
  }
}

function timed(file, args, display) {
  const t0 = process.hrtime.bigint();
  const out = execFileSync(file, args, { env: { ...process.env, DISPLAY: display }, encoding: 'utf8' });
  return { seconds: Number(process.hrtime.bigint() - t0) / 1e9, out };
}

// start_macro from the page, timed from the call to the run's macro_stopped, with
// the page's own subscriptions (the status, the current step) working meanwhile.
const PLAY = `
const [id, done] = arguments;
const ipc = (cmd, args) => window.webkit.messageHandlers.ipc.postMessage({ cmd, args }).then(JSON.parse);
const previous = window.__quillonEvent;
let t0 = 0, steps = 0, stopped;
const finished = new Promise((r) => (stopped = r));
window.__quillonEvent = (handler, event) => {
  if (handler === 910001) steps++;
  else if (handler === 910002) stopped(performance.now());
  else if (previous) previous(handler, event);
};
(async () => {
  const a = await ipc('plugin:event|listen', { event: 'macro_step', handler: 910001 });
  const b = await ipc('plugin:event|listen', { event: 'macro_stopped', handler: 910002 });
  t0 = performance.now();
  await ipc('start_macro', { id });
  const t1 = await finished;
  await ipc('plugin:event|unlisten', { event: 'macro_step', eventId: a });
  await ipc('plugin:event|unlisten', { event: 'macro_stopped', eventId: b });
  window.__quillonEvent = previous;
  done({ seconds: (t1 - t0) / 1000, steps });
})().catch((e) => done({ error: String(e) }));`;

// The program and the web processes it started: resident memory now, in MB.
const treeRss = (pid) => processTree(pid).reduce((sum, p) => sum + statusMb(p, 'VmRSS'), 0);

// --- the engine alone ------------------------------------------------------
console.log(`playback benchmark: ${STEPS} steps, ${ROUNDS} rounds, ${os.cpus().length} cores\n`);
const engineText = execFileSync(BENCH_INPUT, [String(STEPS)], { encoding: 'utf8' });
console.log('bench_input (the engine alone, its own Xvfb):');
console.log(engineText.trimEnd().replace(/^/gm, '  '));
// Its "engine" rate under each "N <Kind> steps:" heading.
const engineRate = {};
let heading = null;
for (const line of engineText.split('\n')) {
  const h = line.match(/^\d+ (\w+) steps/);
  if (h) heading = h[1];
  const r = line.match(/^\s+engine\S*\s+([\d.]+) \/s/);
  if (r && heading && engineRate[heading] === undefined) engineRate[heading] = Number(r[1]);
}
console.log('');

// --- the program with its page open -----------------------------------------
const files = {};
const ids = {};
for (const [kind, k] of Object.entries(KINDS)) {
  const f = profileFile(`Bench ${kind}`, k.steps);
  files[f.file] = f.text;
  ids[kind] = f.id;
}
const humanization = JSON.parse(Object.values(files)[0]).humanization;
const app = await startApp({ profiles: files });
const also = ALSO ? await startApp({ host: ALSO, profiles: files }) : null;
const results = {};
let target = null;
let alsoTarget = null;

// One page-open run on `a`: steps per second, and what reached its server.
async function pageRun(a, kind) {
  const page = await counted(a.display, () => a.driver.executeAsyncScript(PLAY, ids[kind]));
  if (page.result.error) throw new Error(page.result.error);
  if (page.result.steps !== STEPS) throw new Error(`the page saw ${page.result.steps} macro_step events`);
  return { rate: STEPS / page.result.seconds, counts: page.counts };
}

// The program and its web processes, found under WebKitWebDriver. The kernel keeps
// the first 15 bytes of a command's name.
function hostPid(a, binary) {
  const name = path.basename(binary).slice(0, 15);
  const pid = processTree(a.webdriverPid).find((p) => commandName(p) === name);
  if (!pid) throw new Error('no program process under WebKitWebDriver');
  return pid;
}

try {
  for (const a of [app, also]) {
    if (a) await a.driver.manage().setTimeouts({ script: 300000 });
  }
  target = await probe(app.display, 'window');
  if (also) alsoTarget = await probe(also.display, 'window');
  const host = hostPid(app, HOST);
  const alsoHost = also ? hostPid(also, ALSO) : null;
  for (const [kind, k] of Object.entries(KINDS)) {
    const r = (results[kind] = { page: [], also: [], engine: [], xdotool: [], raw: [], counts: {}, rss: [], alsoRss: [] });
    for (let round = 0; round < ROUNDS; round++) {
      const before = treeRss(host);
      const page = await pageRun(app, kind);
      r.page.push(page.rate);
      r.counts.page = page.counts;
      r.rss.push([before, treeRss(host)]);

      if (also) {
        const otherBefore = treeRss(alsoHost);
        const other = await pageRun(also, kind);
        r.alsoRss.push([otherBefore, treeRss(alsoHost)]);
        r.also.push(other.rate);
        r.counts.also = other.counts;
      }

      const engine = await counted(app.display, () => timed(ENGINE, [kind, String(STEPS)], app.display));
      r.engine.push(STEPS / Number(engine.result.out.match(/seconds ([\d.]+)/)[1]));
      r.counts.engine = engine.counts;

      const xdo = await counted(app.display, () => timed('xdotool', k.xdotool, app.display));
      r.xdotool.push(STEPS / xdo.result.seconds);
      r.counts.xdotool = xdo.counts;

      const raw = await counted(app.display, () => timed(PROBE, [kind, String(STEPS)], app.display));
      r.raw.push(STEPS / Number(raw.result.out.match(/seconds ([\d.]+)/)[1]));
      r.counts.raw = raw.counts;
      await sleep(200);
    }
  }
} finally {
  await target?.stop();
  await alsoTarget?.stop();
  await app.stop();
  await also?.stop();
}

// --- the figures ------------------------------------------------------------
console.log(`humanization of the played profiles: ${JSON.stringify(humanization)}`);
const x = (r) => `${r.toFixed(2)}×`;
const met = (ok) => (ok ? 'met' : 'NOT met');
const rate = (v) => `${Math.round(v)}/s`;
for (const [kind, k] of Object.entries(KINDS)) {
  const r = results[kind];
  const page = median(r.page);
  const xdo = median(r.xdotool);
  const raw = median(r.raw);
  const engine = median(r.engine);
  const bare = engineRate[k.title];
  console.log(`\n${STEPS} ${k.title} steps (medians of ${ROUNDS}; rounds: page ${r.page.map(rate).join(' ')})`);
  console.log(`  page open, start_macro          ${rate(page)}`);
  console.log(`  engine alone                    ${rate(engine)}`);
  console.log(`  xdotool, one process            ${rate(xdo)}`);
  console.log(`  XTest loop, one sync per step   ${rate(raw)}`);
  if (bare) console.log(`  (engine alone on a bare Xvfb, bench_input: ${rate(bare)})`);
  if (ALSO) {
    console.log(`  page open, ${path.basename(ALSO)} of --also: ${rate(median(r.also))}` +
      ` (rounds ${r.also.map(rate).join(' ')}); this build / that one ${x(page / median(r.also))}`);
  }
  console.log(`  page open / engine alone  ${x(page / engine)}  ≥ 0.8×: ${met(page >= 0.8 * engine)}`);
  console.log(`  page open / xdotool       ${x(page / xdo)}  ≥ 1.5×: ${met(page >= 1.5 * xdo)}`);
  console.log(`  page open / XTest loop    ${x(page / raw)}  ≥ 0.6×: ${met(page >= 0.6 * raw)}`);
  for (const [who, counts] of Object.entries(r.counts)) {
    const wrong = Object.entries(k.expect).filter(([e, n]) => counts[e] !== n * STEPS);
    console.log(`  reached the server (${who}, last round): ${JSON.stringify(counts)}` +
      (wrong.length ? `  NOT ${JSON.stringify(k.expect)} per step` : '  complete'));
  }
  const [b, a] = r.rss.at(-1);
  console.log(`  program + web processes, last round: ${b.toFixed(0)} → ${a.toFixed(0)} MB`);
  if (ALSO) {
    const [ob, oa] = r.alsoRss.at(-1);
    console.log(`  the same for --also: ${ob.toFixed(0)} → ${oa.toFixed(0)} MB`);
  }
}
