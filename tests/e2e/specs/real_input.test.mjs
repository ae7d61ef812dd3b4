// The page under a real pointer and keyboard: XTest clicks and key presses on the
// program's window, not values set or clicks made by a script.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { sleep, waitFor } from '../lib/harness.mjs';
import { profileFile, step } from '../lib/profiles.mjs';
import { bar, selectProfile, text, waitForBadge, withApp } from '../lib/recordbar.mjs';
import { realInput } from '../lib/realinput.mjs';
import { pointer, popups } from '../lib/xtools.mjs';

const stored = (app, file) => app.readProfiles()[file];
const fieldValue = (driver) =>
  driver.executeScript('return document.querySelector(".ps-number").value');

describe('the loop count typed key by key', () => {
  test('stores 0 for -3, 12 for 12 and 0 for an emptied field, and shows it once left', async () => {
    const p = profileFile('Counted', [step({ type: 'Delay', data: { ms: 10 } })], { loop_count: 5 });
    await withApp({ profiles: { [p.file]: p.text } }, async (app) => {
      const { driver } = app;
      await selectProfile(driver, 'Counted');
      const input = await realInput(app);
      await input.click('button[title="Profile settings"]');
      await waitFor('the settings panel', async () => (await text(driver, '.ps-label')) !== null);
      await input.click('.ps-number');

      const cases = [
        { keys: ['ctrl+a', 'minus', '3'], typed: '-3', count: 0, shown: '0' },
        { keys: ['ctrl+a', '1', '2'], typed: '12', count: 12, shown: '12' },
        { keys: ['ctrl+a', 'BackSpace'], typed: '', count: 0, shown: '0' },
      ];
      for (const c of cases) {
        // Each key's save lands before the next key, as when a person types.
        for (const key of c.keys) {
          await input.keys(key);
          await sleep(150);
        }
        await waitFor(`loop_count ${c.count} in the file after ${c.typed}`, () =>
          stored(app, p.file).loop_count === c.count,
        );
        assert.equal(await fieldValue(driver), c.typed, `while focused after ${c.keys}`);
      }
      // Leaving the field shows the stored count.
      await input.click('.editor-name');
      await waitFor('the stored count in the field', async () => (await fieldValue(driver)) === '0');
      assert.equal(stored(app, p.file).loop_count, 0);
    });
  });
});

describe('keys a run plays into this window', () => {
  test('after real clicks on Add Step and Run, Return and space press nothing', async () => {
    const steps = [
      { type: 'Delay', data: { ms: 400 } },
      { type: 'KeyPress', data: { key: 'Return' } },
      { type: 'KeyPress', data: { key: 'space' } },
      { type: 'Delay', data: { ms: 400 } },
    ].map((action) => step(action));
    const p = profileFile('Keys', steps, { loop_count: 1 });
    await withApp({ profiles: { [p.file]: p.text } }, async (app) => {
      const { driver } = app;
      await selectProfile(driver, 'Keys');
      const input = await realInput(app);
      await input.click('.add-step-bar .btn-primary');
      await waitFor('the added step in the file', () => stored(app, p.file).steps.length === 5);
      await input.click('.record-bar-center .play-btn');
      await waitForBadge(driver, 'RUNNING');
      await waitForBadge(driver, 'IDLE', 15000);
      // The added click, the last step, was played: nothing stopped the run.
      const { x, y } = stored(app, p.file).steps[4].action.data;
      assert.deepEqual(await pointer(app.display), { x, y });
      await sleep(300);
      assert.equal(stored(app, p.file).steps.length, 5);
      assert.equal(
        await driver.executeScript('return document.querySelectorAll(".step-card").length'),
        5,
      );
      assert.equal((await bar(driver)).badge, 'IDLE');
    });
  });
});

describe('the context menu', () => {
  test('has no navigation items, so none on the page and the editing ones in a field', async () => {
    const p = profileFile('Menu', [], { loop_count: 2 });
    await withApp({ profiles: { [p.file]: p.text } }, async (app) => {
      const { driver } = app;
      await selectProfile(driver, 'Menu');
      const input = await realInput(app);
      const before = popups(app.display).length;

      // Back, Forward, Stop and Reload were all WebKit offered here.
      await input.click('.editor-empty, .step-list', 3);
      await sleep(600);
      assert.equal(popups(app.display).length, before);

      await input.click('button[title="Profile settings"]');
      await waitFor('the settings panel', async () => (await text(driver, '.ps-label')) !== null);
      await input.click('.ps-number', 3);
      await waitFor('the field\'s menu', () => popups(app.display).length > before);
      await app.screenshot('context-menu-field');
      await input.keys('Escape');
      await waitFor('the menu to close', () => popups(app.display).length === before);
      assert.equal(await text(driver, '.editor-name'), 'Menu');
    });
  });
});
