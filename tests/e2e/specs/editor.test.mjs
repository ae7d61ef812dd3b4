// The step editor and the profile settings end to end: edits made on the page
// against the real program and the profile file on disk.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { spawn } from 'node:child_process';
import { describe, test } from 'node:test';
import { By, Key, until } from 'selenium-webdriver';

import { startApp, waitFor } from '../lib/harness.mjs';
import { profileFile } from '../lib/profiles.mjs';
import { realInput } from '../lib/realinput.mjs';

async function withProfile(profile, body) {
  const app = await startApp({ profiles: { [profile.file]: profile.text } });
  try {
    const { driver } = app;
    const item = await driver.wait(until.elementLocated(By.css('.profile-item')), 10000);
    await item.click();
    await driver.wait(until.elementLocated(By.css('.editor .editor-topbar')), 10000);
    await body(app, () => app.readProfiles()[profile.file]);
  } finally {
    await app.stop();
  }
}

const cardTexts = (driver) =>
  driver.executeScript(
    `return [...document.querySelectorAll('.step-card')].map((c) => [
      c.querySelector('.step-label').textContent,
      !c.classList.contains('step-disabled'),
    ])`,
  );

async function cardButton(driver, index, title) {
  const card = (await driver.findElements(By.css('.step-card')))[index];
  // The card's buttons show only under the pointer.
  await driver.actions().move({ origin: card }).perform();
  return card.findElement(By.css(`button[title="${title}"]`));
}

describe('the step editor', () => {
  test('adds, switches and deletes steps, and the file holds the same steps', async () => {
    await withProfile(profileFile('Editing'), async (app, onDisk) => {
      const { driver } = app;
      const empty = await driver.findElement(By.css('.step-list-empty'));
      assert.equal(await empty.getText(), 'No steps yet. Add one below.');

      const input = await realInput(app);
      const cards = async () => (await driver.findElements(By.css('.step-card'))).length;
      const listOpen = () =>
        driver.executeScript(`
          const list = document.querySelector('.add-step-bar [role="listbox"]');
          return !!list && list.style.visibility !== 'hidden';`);
      // Three types picked with the mouse, the last one from the keyboard on the
      // list the mouse opened.
      for (const [type, keys] of [
        ['MouseClick', null],
        ['Delay', null],
        ['LoopEnd', null],
        ['TypeText', ['t', 'y', 'Return']],
      ]) {
        await input.click('.add-step-bar .select');
        await waitFor('the step-type list', listOpen);
        if (keys) await input.keys(...keys);
        else await input.click(`.add-step-bar [role="option"]#step-type-${type}`);
        await waitFor('the list to close', async () => !(await listOpen()));
        assert.equal(await driver.findElement(By.css('.add-step-bar .select')).getText(), type);
        const before = await cards();
        await input.click('.add-step-bar .btn-primary');
        await waitFor(`the ${type} card`, async () => (await cards()) > before);
      }
      assert.deepEqual(await cardTexts(driver), [
        ['Left click at (0, 0)', true],
        ['Wait 500ms', true],
        ['End loop', true],
        ['Type ""', true],
      ]);

      await (await cardButton(driver, 1, 'Disable step')).click();
      await waitFor('the delay switched off', async () => (await cardTexts(driver))[1][1] === false);
      await (await cardButton(driver, 0, 'Delete step')).click();
      await waitFor('the click deleted', async () => (await cardTexts(driver)).length === 3);
      assert.deepEqual(await cardTexts(driver), [
        ['Wait 500ms', false],
        ['End loop', true],
        ['Type ""', true],
      ]);
      const meta = await driver.findElement(By.css('.editor-meta')).getText();
      assert.equal(meta, '3 steps · loop ×1');

      await waitFor('the file with three steps', () => onDisk().steps.length === 3);
      const saved = onDisk();
      assert.deepEqual(
        saved.steps.map(({ action, enabled, comment }) => ({ action, enabled, comment })),
        [
          { action: { type: 'Delay', data: { ms: 500 } }, enabled: false, comment: '' },
          { action: { type: 'LoopEnd' }, enabled: true, comment: '' },
          { action: { type: 'TypeText', data: { text: '' } }, enabled: true, comment: '' },
        ],
      );
      for (const step of saved.steps) {
        assert.match(step.id, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
      }
      assert.equal(saved.created_at, 1700000000);
      assert.ok(Number.isInteger(saved.updated_at) && saved.updated_at > 1700000000);
      await app.screenshot('editor-steps-edited');
    });
  });
});

describe('the profile settings', () => {
  test('sets the loop count and background mode, saved to the file', async () => {
    await withProfile(profileFile('Settings'), async (app, onDisk) => {
      const { driver } = app;
      await driver.findElement(By.css('button[title="Profile settings"]')).click();
      const field = await driver.wait(until.elementLocated(By.css('.ps-number')), 5000);
      await field.sendKeys(Key.BACK_SPACE, '25');
      await waitFor('loop count 25 on disk', () => onDisk().loop_count === 25);
      assert.equal(await driver.findElement(By.css('.editor-meta')).getText(), '0 steps · loop ×25');

      await driver.findElement(By.css('.profile-settings .toggle')).click();
      await waitFor('background mode on disk', () => onDisk().background_mode === true);
    });
  });

  test('sets a hotkey by pressing keys', async () => {
    await withProfile(profileFile('Hotkey'), async (app, onDisk) => {
      const { driver } = app;
      await driver.findElement(By.css('button[title="Profile settings"]')).click();
      const set = await driver.wait(until.elementLocated(By.css('.hotkey-btn')), 5000);
      assert.equal(await set.getText(), 'SET');
      await set.click();
      await driver.wait(until.elementLocated(By.css('.hotkey-recording-box')), 5000);
      await driver
        .actions()
        .keyDown(Key.CONTROL)
        .keyDown(Key.SHIFT)
        .sendKeys('k')
        .keyUp(Key.SHIFT)
        .keyUp(Key.CONTROL)
        .perform();
      await waitFor('the hotkey on disk', () => onDisk().hotkey === 'Ctrl+Shift+K');
      const value = await driver.wait(until.elementLocated(By.css('.hotkey-box .hotkey-value')), 5000);
      await driver.wait(until.elementTextIs(value, 'Ctrl+Shift+K'), 5000);
      const badge = await driver.findElement(By.css('.editor-hotkey-badge'));
      assert.equal(await badge.getAttribute('textContent'), 'Ctrl+Shift+K');
    });
  });

  test('sets the target window by picking a real window from the list', async () => {
    const title = `Notes ${randomUUID().slice(0, 8)}`;
    await withProfile(profileFile('Target'), async (app, onDisk) => {
      const { driver } = app;
      const other = spawn('xmessage', ['-title', title, '-name', title, 'a window to pick'], {
        env: { ...process.env, DISPLAY: app.display },
        stdio: 'ignore',
      });
      try {
        await driver.findElement(By.css('button[title="Profile settings"]')).click();
        const pick = await driver.wait(until.elementLocated(By.xpath('//button[text()="Pick window…"]')), 5000);
        await pick.click();
        const refresh = await driver.findElement(By.css('.win-list-header .icon-btn'));
        const row = By.xpath(`//button[contains(@class,"win-row")][.//div[text()="${title}"]]`);
        // The window may map after the first load: refresh until it is listed.
        await waitFor('the window in the list', async () => {
          if ((await driver.findElements(row)).length > 0) return true;
          if (await refresh.isEnabled()) await refresh.click();
          return false;
        });
        await app.screenshot('editor-window-list');
        await driver.findElement(row).click();
        await waitFor('the target on disk', () => onDisk().target_window === title);
        assert.equal((await driver.findElements(By.css('.win-list'))).length, 0);
        const current = await driver.findElement(By.css('.win-current')).getText();
        assert.equal(current, `Pauses when ${title} is not focused`);
        assert.equal(await driver.findElement(By.css('.editor-window-badge')).getText(), title);
      } finally {
        other.kill();
      }
    });
  });
});
