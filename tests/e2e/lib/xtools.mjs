// The X test tools of tests/e2e/tools, on a test's display: real input through
// XTest (quillon-xinject) and windows that report what they receive
// (quillon-test-window).
//
//   await inject(app.display, 'move', 300, 200, 'click', 1, 'key', 'a');
//   const w = await openTestWindow(app.display, { caption: 'Target', x: 900, y: 100 });
//   await w.waitForEvent((e) => e.type === 'ButtonPress');
//   await w.close();

import { execFile, execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const TOOLS =
  process.env.QUILLON_E2E_TOOLS ?? path.resolve(here, '../../../build/ci/tests/e2e/tools');

function tool(name) {
  const file = path.join(TOOLS, name);
  if (!fs.existsSync(file)) throw new Error(`no ${name} at ${file}: build the ci preset first`);
  return file;
}

const open = new Set();
process.on('exit', () => {
  for (const child of open) child.kill('SIGKILL');
});

// Runs the actions in order (each synced with the server before the next); resolves
// with what the tool printed ("pointer" prints "X Y").
export function inject(display, ...actions) {
  return new Promise((resolve, reject) => {
    execFile(
      tool('quillon-xinject'),
      ['-d', display, ...actions.map(String)],
      { timeout: 30000 },
      (error, stdout, stderr) => {
        if (error) reject(new Error(`quillon-xinject ${actions.join(' ')}: ${stderr || error.message}`));
        else resolve(stdout);
      },
    );
  });
}

export async function pointer(display) {
  const [x, y] = (await inject(display, 'pointer')).trim().split(' ').map(Number);
  return { x, y };
}

// Resolves once the window is mapped, with { window, x, y } (its X id and the screen
// position of its client area), its received events so far in `events`, and
// waitForEvent / activate / close.
export async function openTestWindow(display, { caption, x = 0, y = 0, width = 240, height = 180 }) {
  const child = spawn(
    tool('quillon-test-window'),
    ['--caption', caption, '--x', x, '--y', y, '--width', width, '--height', height].map(String),
    { env: { ...process.env, DISPLAY: display }, stdio: ['pipe', 'pipe', 'inherit'] },
  );
  open.add(child);
  child.once('exit', () => open.delete(child));

  const events = [];
  const waiters = new Set();
  readline.createInterface({ input: child.stdout }).on('line', (line) => {
    events.push(JSON.parse(line));
    for (const w of waiters) w();
  });
  const exited = new Promise((r) => child.once('exit', r));

  const waitForEvent = (match, timeoutMs = 10000, what = 'an event') =>
    new Promise((resolve, reject) => {
      const check = () => {
        const found = events.find(match);
        if (!found) return;
        clear();
        resolve(found);
      };
      const timer = setTimeout(() => {
        clear();
        reject(new Error(`the window "${caption}" saw no ${what} in ${timeoutMs} ms; it saw ${JSON.stringify(events)}`));
      }, timeoutMs);
      const clear = () => {
        clearTimeout(timer);
        waiters.delete(check);
      };
      waiters.add(check);
      check();
    });

  const ready = await Promise.race([
    waitForEvent((e) => e.type === 'ready', 10000, 'map'),
    exited.then((code) => {
      throw new Error(`quillon-test-window exited with ${code}`);
    }),
  ]);
  events.splice(events.indexOf(ready), 1);

  return {
    window: ready.window,
    x: ready.x,
    y: ready.y,
    events,
    waitForEvent,
    async activate() {
      const before = events.length;
      child.stdin.write('activate\n');
      await waitForEvent((e, i) => i >= before && e.type === 'activated', 10000, 'activation');
    },
    async close() {
      if (child.exitCode !== null || child.signalCode !== null) return;
      child.stdin.end();
      const timer = setTimeout(() => child.kill('SIGKILL'), 3000);
      await exited;
      clearTimeout(timer);
    },
  };
}

// The viewable override-redirect windows: menus, such as a context menu or the
// list of a select.
export function popups(display) {
  const env = { ...process.env, DISPLAY: display };
  const tree = execFileSync('xwininfo', ['-root', '-children'], { env, encoding: 'utf8' });
  const ids = [...tree.matchAll(/^\s+(0x[0-9a-f]+)/gm)].map((m) => m[1]);
  return ids.filter((id) => {
    const info = execFileSync('xwininfo', ['-id', id], { env, encoding: 'utf8' });
    return /Map State: IsViewable/.test(info) && /Override Redirect State: yes/.test(info);
  });
}

// The whole screen, menus included, as a PNG file.
export function screenshotScreen(display, file) {
  return new Promise((resolve, reject) => {
    execFile(tool('quillon-xshot'), ['-d', display, file], { timeout: 30000 }, (error, _, stderr) => {
      if (error) reject(new Error(`quillon-xshot: ${stderr || error.message}`));
      else resolve(file);
    });
  });
}
