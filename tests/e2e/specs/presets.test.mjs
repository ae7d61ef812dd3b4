// The presets overlay end to end: the nine presets listed by game, imported as
// profile files, and an imported preset run against a window that doesn't exist.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { By, until } from 'selenium-webdriver';

import { waitFor } from '../lib/harness.mjs';
import { bar, clickRun, text, waitForBadge, withApp } from '../lib/recordbar.mjs';

const overlayClosed = async (driver) =>
  (await driver.findElements(By.css('.presets-overlay'))).length === 0;

const importButton = (driver, name) =>
  driver.wait(
    until.elementLocated(
      By.xpath(`//div[contains(@class,"preset-card")][.//div[text()="${name}"]]//button`),
    ),
    10000,
  );

describe('the presets overlay', () => {
  test('lists the presets by game; an imported one run with its game absent shows NO WINDOW, then PAUSED, until stopped', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      const idle = await bar(driver);
      assert.equal(idle.badge, 'IDLE');
      assert.equal(idle.runDisabled, true);

      await driver.findElement(By.css('button[title="Game presets"]')).click();
      await driver.wait(until.elementLocated(By.css('.presets-overlay .presets-panel')), 10000);
      await waitFor(
        'nine preset cards',
        async () => (await driver.findElements(By.css('.preset-card'))).length === 9,
      );
      const groups = await driver.executeScript(`
        return [...document.querySelectorAll('.preset-group')].map((g) => ({
          title: g.querySelector('.preset-group-title').textContent,
          cards: [...g.querySelectorAll('.preset-card')].map((c) => [
            c.querySelector('.preset-card-name').textContent,
            c.querySelector('.preset-card-meta').textContent,
          ]),
        }))`);
      assert.deepEqual(groups, [
        {
          title: '🎮 Roblox',
          cards: [
            ['AFK Movement Loop', '15 steps · loops forever · Roblox'],
            ['Auto Clicker', '2 steps · loops forever · Roblox'],
            ['Simulator Farm', '8 steps · loops forever · Roblox'],
            ['Obby Jump Spam', '5 steps · loops forever · Roblox'],
          ],
        },
        {
          title: '⛏️ Minecraft',
          cards: [
            ['AFK Fisher', '4 steps · loops forever · Minecraft'],
            ['Anti-AFK', '7 steps · loops forever · Minecraft'],
            ['Auto Mine', '4 steps · loops forever · Minecraft'],
            ['Auto Eat', '4 steps · loops forever · Minecraft'],
            ['Mob Grinder AFK', '2 steps · loops forever · Minecraft'],
          ],
        },
      ]);
      assert.equal(await text(driver, '.presets-header .presets-title'), 'Game Presets');
      await app.screenshot('presets-overlay');

      await (await importButton(driver, 'Auto Clicker')).click();
      await waitFor('the overlay to close', () => overlayClosed(driver));
      await waitFor(
        'the imported profile in the editor',
        async () => (await text(driver, '.editor-name')) === '[Roblox] Auto Clicker',
      );
      let files = {};
      await waitFor(
        'the imported profile file',
        () => Object.keys((files = app.readProfiles())).length === 1,
      );
      const [[file, imported]] = Object.entries(files);
      assert.equal(file, `${imported.id}.json`);
      assert.equal(imported.target_window, 'Roblox');
      assert.equal(imported.loop_count, 0);
      assert.deepEqual(
        imported.steps.map((s) => s.action),
        [
          { type: 'MouseClick', data: { x: 960, y: 540, button: 'Left' } },
          { type: 'Delay', data: { ms: 80 } },
        ],
      );

      // No window is called Roblox here: the first pass says so, and the focus gate
      // holds the run before its first step, so nothing is clicked.
      await clickRun(driver);
      // The first pass's notice can come before the start's own reply, which turns
      // Run into Stop.
      let notFound;
      await waitFor('NO WINDOW on a started run', async () => {
        notFound = await bar(driver);
        return notFound.badge === 'NO WINDOW' && notFound.run === ' Stop';
      });
      assert.match(notFound.badgeClass, /\bstatus-recording\b/);
      assert.equal(notFound.hint, '"Roblox" not found — is the game open?');
      assert.match(notFound.hintClass, /\bstatus-hint-error\b/);
      assert.equal(notFound.run, ' Stop');
      assert.equal(notFound.runTitle, 'Stop macro');
      await app.screenshot('run-no-window');

      // The notice goes after its time; the run status shows again.
      const paused = await waitForBadge(driver, 'PAUSED', 15000);
      assert.match(paused.badgeClass, /\bstatus-paused\b/);
      assert.equal(paused.hint, 'alt-tab to Roblox');
      const status = await app.invokeOk('get_status');
      assert.equal(status.running, true);
      assert.equal(status.paused, true);
      assert.equal(status.current_macro_id, imported.id);
      await app.screenshot('run-paused');

      await clickRun(driver);
      const stopped = await waitForBadge(driver, 'IDLE');
      assert.equal(stopped.hint, null);
      assert.equal(stopped.run, ' Run');
      await waitFor('the native side to stop', async () => {
        const s = await app.invokeOk('get_status');
        return !s.running && !s.paused && s.current_macro_id === null;
      });
    });
  });

  test('closes by its X without importing; the same preset imported twice makes two profiles', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      await driver.findElement(By.css('button[title="Game presets"]')).click();
      await importButton(driver, 'AFK Fisher');
      await driver.findElement(By.css('.presets-header .icon-btn')).click();
      await waitFor('the overlay to close', () => overlayClosed(driver));
      assert.equal(await text(driver, '.profile-empty'), 'No profiles yet');

      for (let i = 0; i < 2; i++) {
        await driver.findElement(By.css('button[title="Game presets"]')).click();
        await (await importButton(driver, 'AFK Fisher')).click();
        await waitFor('the overlay to close', () => overlayClosed(driver));
      }
      let files = {};
      await waitFor(
        'two profile files',
        () => Object.keys((files = app.readProfiles())).length === 2,
      );
      const profiles = Object.values(files);
      assert.deepEqual(
        profiles.map((p) => p.name),
        ['[Minecraft] AFK Fisher', '[Minecraft] AFK Fisher'],
      );
      assert.notEqual(profiles[0].id, profiles[1].id);
      const names = await driver.executeScript(
        'return [...document.querySelectorAll(".profile-item .profile-name")].map((n) => n.textContent)',
      );
      assert.deepEqual(names, ['[Minecraft] AFK Fisher', '[Minecraft] AFK Fisher']);
      // The second import is the one selected.
      const active = await driver.executeScript(
        'return [...document.querySelectorAll(".profile-item")].map((n) => n.classList.contains("active"))',
      );
      assert.deepEqual(active, [false, true]);
    });
  });
});

