// Peak memory while the page has many calls open at once: 200 concurrent
// get_profiles over about 8.6 MB of profiles. Run by hand after building the ci
// preset and installing tests/e2e's packages:
//
//   node bench/shell/concurrent_replies_rss.mjs [calls] [host]
//
// Prints the resident memory of the program and of all its processes (the
// program, WebKit's web and network processes) before the calls and at their peak,
// sampled every 5 ms while the calls run. The page keeps only each reply's length.
import fs from 'node:fs';
import path from 'node:path';

import { childrenOf, startApp } from '../../tests/e2e/lib/harness.mjs';
import { profileFile, step } from '../../tests/e2e/lib/profiles.mjs';

const calls = Number(process.argv[2] ?? 200);
const host = process.argv[3] && path.resolve(process.argv[3]);

const profiles = {};
for (let p = 0; p < 8; p++) {
  const steps = Array.from({ length: 8300 }, (_, i) =>
    step({ type: 'MouseMove', data: { x: i % 1280, y: (i * 7) % 800 } }),
  );
  const { file, text } = profileFile(`Recorded ${p}`, steps);
  profiles[file] = text;
}

function status(pid) {
  try {
    return fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  } catch {
    return '';
  }
}
const field = (text, name) => Number(new RegExp(`^${name}:\\s+(\\d+)`, 'm').exec(text)?.[1] ?? 0);

const descendants = (pid) => childrenOf(pid).flatMap((child) => [child, ...descendants(child)]);

const app = await startApp({ profiles, ...(host ? { host } : {}) });
try {
  await app.driver.manage().setTimeouts({ script: 300000 });
  const driverPid = app.children.find((c) => c.quillonName === 'WebKitWebDriver').pid;
  const all = descendants(driverPid);
  const program = all.find((pid) => /^Name:\s+quillon/m.test(status(pid)));
  const rss = (pids) => pids.reduce((sum, pid) => sum + field(status(pid), 'VmRSS'), 0);

  const size = await app.driver.executeAsyncScript(`
    const done = arguments[0];
    window.webkit.messageHandlers.ipc.postMessage({ cmd: 'get_profiles', args: '{}' })
      .then((t) => done(t.length), (e) => done(String(e)));`);
  await new Promise((r) => setTimeout(r, 1000));
  const base = { program: field(status(program), 'VmRSS'), all: rss(all) };
  const peak = { ...base };
  const timer = setInterval(() => {
    peak.program = Math.max(peak.program, field(status(program), 'VmRSS'));
    peak.all = Math.max(peak.all, rss(all));
  }, 5);
  const t0 = Date.now();
  const lengths = await app.driver.executeAsyncScript(`
    const [n, done] = arguments;
    const ipc = window.webkit.messageHandlers.ipc;
    Promise.all(Array.from({ length: n }, () =>
      ipc.postMessage({ cmd: 'get_profiles', args: '{}' }).then((t) => t.length)))
      .then((l) => done(l), (e) => done(String(e)));`, calls);
  const ms = Date.now() - t0;
  clearInterval(timer);
  const hwm = field(status(program), 'VmHWM');
  const mb = (kb) => (kb / 1024).toFixed(0);
  console.log(`${calls} calls of get_profiles, reply ${(size / 1e6).toFixed(2)} MB each, ${ms} ms`);
  console.log(`  all answered whole: ${Array.isArray(lengths) && lengths.every((l) => l === size)}`);
  console.log(`  program:       base ${mb(base.program)} MB, peak ${mb(peak.program)} MB (+${mb(peak.program - base.program)}), VmHWM ${mb(hwm)} MB`);
  console.log(`  all processes: base ${mb(base.all)} MB, peak ${mb(peak.all)} MB (+${mb(peak.all - base.all)})`);
} finally {
  await app.stop();
}
