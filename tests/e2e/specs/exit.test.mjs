// Closing the program's window the way a user does (Alt+F4, which the window
// manager turns into a close request) ends the process with status 0, also after
// the page read windows and pixels and a hotkey started a run that still goes on.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { By, until } from 'selenium-webdriver';

import { HOST, startApp, waitFor } from '../lib/harness.mjs';
import { profileFile, step } from '../lib/profiles.mjs';
import { inject } from '../lib/xtools.mjs';

// WebKitWebDriver starts the program and keeps its status to itself: a wrapper in
// its place starts the real host and writes down how it ended (128 + the signal
// for a crash, as the shell reports it).
function exitRecorder(dir) {
  const wrapper = path.join(dir, 'quillon');
  const status = path.join(dir, 'status');
  fs.writeFileSync(wrapper, `#!/bin/sh\n"${HOST}" "$@"\necho $? > "${status}"\n`, { mode: 0o755 });
  return { wrapper, status };
}

test('closing the window ends the program with status 0, ten times in a row', async () => {
  const endless = profileFile(
    'Endless',
    [step({ type: 'MouseMove', data: { x: 40, y: 40 } }), step({ type: 'Delay', data: { ms: 20 } })],
    { hotkey: 'Ctrl+F9', loop_count: 0 },
  );
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillon-exit-'));
  try {
    for (let round = 0; round < 10; round += 1) {
      const { wrapper, status } = exitRecorder(dir);
      fs.rmSync(status, { force: true });
      const app = await startApp({ host: wrapper, profiles: { [endless.file]: endless.text } });
      try {
        await app.driver.wait(until.elementLocated(By.css('.profile-item')), 10000);
        assert.ok(Array.isArray(await app.invokeOk('list_windows')));
        await app.invokeOk('get_pixel_color', { x: 5, y: 5 });
        await app.invokeOk('get_screen_size');

        await inject(app.display, 'keydown', 'Control_L', 'key', 'F9', 'keyup', 'Control_L');
        await waitFor('the hotkey to start the run', async () => (await app.invokeOk('get_status')).running);

        await inject(app.display, 'keydown', 'Alt_L', 'key', 'F4', 'keyup', 'Alt_L');
        await waitFor('the program to end', () => fs.existsSync(status), 15000);
        await waitFor('its status', () => fs.readFileSync(status, 'utf8').endsWith('\n'));
        assert.equal(fs.readFileSync(status, 'utf8').trim(), '0', `round ${round}`);
      } finally {
        await app.stop();
      }
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
