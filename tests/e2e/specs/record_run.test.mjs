// The record bar and playback end to end: real (XTest) input recorded into a
// profile file, and a profile's steps arriving at another application's window.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { By } from 'selenium-webdriver';

import { waitFor } from '../lib/harness.mjs';
import {
  bar,
  clickRecord,
  clickRun,
  selectProfile,
  text,
  waitForBadge,
  withApp,
} from '../lib/recordbar.mjs';
import { profile, step } from '../lib/profiles.mjs';
import { inject, openTestWindow } from '../lib/xtools.mjs';

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

function newProfile(fields) {
  return profile({ name: 'Playback', ...fields, steps: fields.steps.map((action) => step(action)) });
}

describe('recording', () => {
  test('records XTest input into the selected profile, whose file then holds the steps', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      // The input goes to a window of its own, away from the program's window, so
      // that nothing of it acts on the page.
      const sink = await openTestWindow(app.display, { caption: 'Input sink', x: 1020, y: 120 });
      try {
        await driver.findElement(By.css('button[title="New profile"]')).click();
        const field = await driver.findElement(By.css('.new-profile-form input'));
        await field.sendKeys('Recorded');
        await driver.findElement(By.css('.new-profile-form button')).click();
        await waitFor('the new profile in the editor', async () => (await text(driver, '.editor-name')) === 'Recorded');

        await clickRecord(driver);
        const recording = await waitForBadge(driver, 'REC');
        assert.equal(recording.record, ' Stop Rec');
        assert.equal(recording.recordTitle, 'Stop recording');
        assert.match(recording.badgeClass, /\bstatus-recording\b/);

        await sink.activate();
        const x = sink.x + 40;
        const y = sink.y + 50;
        await inject(app.display, 'move', x, y, 'wait', 60, 'click', 1, 'wait', 60, 'key', 'a');
        await inject(app.display, 'wait', 60, 'click', 3, 'wheel', 'down', 2, 'key', 'Return');
        // The sink saw it all, so the server has handed it to every recording client.
        await sink.waitForEvent((e) => e.type === 'KeyRelease' && e.keysym === 'Return');

        await clickRecord(driver);
        const after = await waitForBadge(driver, 'IDLE');
        assert.equal(after.record, ' Record');
        assert.equal(after.recordTitle, 'Start recording');

        let saved;
        await waitFor('the recorded steps in the file', () => {
          saved = Object.values(app.readProfiles())[0];
          return saved?.steps.length > 0;
        });
        assert.equal(saved.name, 'Recorded');
        const steps = saved.steps;
        for (const step of steps) {
          assert.match(step.id, UUID);
          assert.equal(step.enabled, true);
          assert.equal(step.comment, '');
        }
        assert.equal(new Set(steps.map((s) => s.id)).size, steps.length);

        // Releases add no step; gaps above 10 ms become Delay steps.
        assert.deepEqual(
          steps.filter((s) => s.action.type !== 'Delay').map((s) => s.action),
          [
            { type: 'MouseMove', data: { x, y } },
            { type: 'MouseClick', data: { x, y, button: 'Left' } },
            { type: 'KeyPress', data: { key: 'a' } },
            { type: 'MouseClick', data: { x, y, button: 'Right' } },
            { type: 'Scroll', data: { x, y, direction: 'Down', amount: 1 } },
            { type: 'Scroll', data: { x, y, direction: 'Down', amount: 1 } },
            { type: 'KeyPress', data: { key: 'Return' } },
          ],
        );
        const kinds = steps.map((s) => s.action.type);
        const click = kinds.indexOf('MouseClick');
        assert.equal(kinds[click - 1], 'Delay', `a pause of 60 ms before the click: ${kinds}`);
        assert.ok(steps[click - 1].action.data.ms >= 60, JSON.stringify(steps[click - 1]));
        for (const s of steps.filter((s) => s.action.type === 'Delay')) assert.ok(s.action.data.ms > 10);

        // The page shows what it saved.
        await waitFor('the editor to show the recorded steps', async () =>
          (await text(driver, '.editor-meta'))?.startsWith(`${steps.length} steps`),
        );
        const status = await app.invokeOk('get_status');
        assert.equal(status.recording, false);
      } finally {
        await sink.close();
      }
    });
  });

  test('Stop Rec without a selected profile keeps recording', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await clickRecord(driver);
      await waitForBadge(driver, 'REC');
      assert.equal((await bar(driver)).runDisabled, true);
      await clickRecord(driver);
      // The click is handled on the page alone: give the native side a command's
      // round trip to show it was not asked to stop.
      const status = await app.invokeOk('get_status');
      assert.equal(status.recording, true);
      const still = await bar(driver);
      assert.equal(still.badge, 'REC');
      assert.equal(still.record, ' Stop Rec');
      // Ends it for the next test's sake (and proves the bar would have).
      assert.equal((await app.invoke('stop_recording')).ok, true);
    });
  });
});

describe('playback', () => {
  // The target found by its caption gets the steps as posted events (send_event set);
  // with no target they are system-wide XTest input to whatever is under the pointer.
  const cases = [
    { name: 'posted to the target window', target: 'PLAYBACK target', sent: true },
    { name: 'as synthetic input without a target', target: null, sent: false },
  ];
  for (const c of cases) {
    test(`a profile's click and key reach a test window, ${c.name}`, async () => {
      await withApp({}, async (app) => {
        const { driver } = app;
        const w = await openTestWindow(app.display, { caption: 'Playback Target window', x: 1020, y: 140 });
        try {
          // The click's screen position is known only once the window manager has
          // framed the window: the profile is saved then, and the page loaded again
          // to list it.
          const profile = newProfile({
            target_window: c.target,
            steps: [
              { type: 'Delay', data: { ms: 600 } },
              { type: 'MouseClick', data: { x: w.x + 30, y: w.y + 45, button: 'Left' } },
              { type: 'KeyPress', data: { key: 'b' } },
              { type: 'Delay', data: { ms: 600 } },
            ],
          });
          await app.invokeOk('save_profile', { profile });
          await driver.navigate().refresh();
          // Synthetic keys go to the focused window.
          await w.activate();
          await selectProfile(driver, 'Playback');
          await clickRun(driver);
          const running = await waitForBadge(driver, 'RUNNING');
          assert.match(running.badgeClass, /\bstatus-running\b/);
          assert.equal(running.hint, null);
          if (c.sent) await app.screenshot('run-running');

          const press = await w.waitForEvent((e) => e.type === 'ButtonPress', 10000, 'button press');
          assert.deepEqual(
            { button: press.button, x: press.x, y: press.y, send_event: press.send_event },
            { button: 1, x: 30, y: 45, send_event: c.sent },
          );
          await w.waitForEvent((e) => e.type === 'ButtonRelease' && e.button === 1, 10000, 'button release');
          const key = await w.waitForEvent((e) => e.type === 'KeyPress', 10000, 'key press');
          assert.deepEqual({ keysym: key.keysym, send_event: key.send_event }, { keysym: 'b', send_event: c.sent });
          await w.waitForEvent((e) => e.type === 'KeyRelease' && e.keysym === 'b', 10000, 'key release');

          const done = await waitForBadge(driver, 'IDLE');
          assert.equal(done.run, ' Run');
          assert.equal(done.hint, null);
          const status = await app.invokeOk('get_status');
          assert.equal(status.running, false);
          assert.equal(status.current_step, 3);
        } finally {
          await w.close();
        }
      });
    });
  }
});
