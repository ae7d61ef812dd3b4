// Typing characters that are not on the keyboard layout binds spare keycodes for
// them. The program gives them back: after it ends (closed by the user, or killed
// and then started again) the server's keyboard map, as xmodmap prints it, is the
// one it found, and typing off the layout keeps working run after run.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import { By, until } from 'selenium-webdriver';

import { HOST, processTree, startApp, startDesktop, waitFor } from '../lib/harness.mjs';
import { profileFile, step } from '../lib/profiles.mjs';
import { inject } from '../lib/xtools.mjs';

// count Cyrillic letters from `first` on; none of them is on the US layout.
function cyrillic(first, count) {
  return Array.from({ length: count }, (_, i) => String.fromCodePoint(first.codePointAt(0) + i)).join('');
}

const keymap = (display) => execFileSync('xmodmap', ['-display', display, '-pke'], { encoding: 'utf8' });

const host = fs.realpathSync(HOST);
function hostPid(app) {
  const pid = processTree(app.webdriverPid).find((p) => {
    try {
      return fs.readlinkSync(`/proc/${p}/exe`) === host;
    } catch {
      return false;
    }
  });
  assert.ok(pid, 'the program runs');
  return pid;
}
const alive = (pid) => fs.existsSync(`/proc/${pid}`) && !/\) Z /.test(fs.readFileSync(`/proc/${pid}/stat`, 'utf8'));

// Starts a program on the desktop that holds one profile typing `text`, plays it to
// its end and resolves with the program and the errors the run reported.
async function typeIn(desktop, text) {
  const typer = profileFile('Typer', [step({ type: 'TypeText', data: { text } })]);
  const app = await startApp({ desktop, profiles: { [typer.file]: typer.text } });
  await app.driver.wait(until.elementLocated(By.css('.profile-item')), 10000);
  const run = await app.driver.executeAsyncScript(
    `
    const [id, done] = arguments;
    const ipc = (cmd, args) => window.webkit.messageHandlers.ipc.postMessage({ cmd, args }).then(JSON.parse);
    const errors = [];
    const previous = window.__quillonEvent;
    let stopped;
    const finished = new Promise((r) => (stopped = r));
    window.__quillonEvent = (handler, event) => {
      if (handler === 900020) errors.push(event.payload);
      else if (handler === 900021) stopped();
      else if (previous) previous(handler, event);
    };
    (async () => {
      const a = await ipc('plugin:event|listen', { event: 'macro_error', handler: 900020 });
      const b = await ipc('plugin:event|listen', { event: 'macro_stopped', handler: 900021 });
      await ipc('start_macro', { id });
      const ended = await Promise.race([finished.then(() => true), new Promise((r) => setTimeout(r, 12000, false))]);
      await ipc('plugin:event|unlisten', { event: 'macro_error', eventId: a });
      await ipc('plugin:event|unlisten', { event: 'macro_stopped', eventId: b });
      window.__quillonEvent = previous;
      done({ ended, errors });
    })().catch((e) => done({ error: String(e) }));`,
    typer.id,
  );
  assert.equal(run.error, undefined);
  return { app, ...run };
}

let desktop;
before(async () => {
  desktop = await startDesktop();
});
after(async () => {
  await desktop?.stop();
});

test('keys bound for typing are given back when the program is closed or killed', async () => {
  const found = keymap(desktop.display);

  // More characters than the server has spare keycodes, then the user closes the window.
  const first = await typeIn(desktop, cyrillic('А', 40));
  try {
    assert.deepEqual([first.ended, first.errors], [true, []]);
    const pid = hostPid(first.app);
    // openbox grabs its keys again after each change of the map, and a press in
    // between passes it by: press again, as a user would.
    await waitFor(
      'the program to end',
      async () => {
        if (!alive(pid)) return true;
        await inject(desktop.display, 'keydown', 'Alt_L', 'key', 'F4', 'keyup', 'Alt_L');
        await new Promise((r) => setTimeout(r, 1000));
        return !alive(pid);
      },
      15000,
    );
  } finally {
    await first.app.stop();
  }
  assert.equal(keymap(desktop.display), found, 'the map after a closed run');

  // A run killed outright can give nothing back: the next start takes its keys back.
  const second = await typeIn(desktop, cyrillic('ж', 3));
  try {
    assert.deepEqual([second.ended, second.errors], [true, []]);
    assert.notEqual(keymap(desktop.display), found, 'the run holds keys of its own');
    const pid = hostPid(second.app);
    process.kill(pid, 'SIGKILL');
    await waitFor('the program to die', () => !alive(pid), 15000);
  } finally {
    await second.app.stop();
  }

  const third = await typeIn(desktop, cyrillic('ж', 3));
  try {
    assert.deepEqual([third.ended, third.errors], [true, []]);
  } finally {
    await third.app.stop();
  }
  assert.equal(keymap(desktop.display), found, 'the map after a killed run and one more');
});
