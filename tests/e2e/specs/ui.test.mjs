// The page end to end: the sidebar against the real program and its profile files.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { By, Key, until } from 'selenium-webdriver';

import { sleep, startApp, waitFor } from '../lib/harness.mjs';
import { profileFile as fileOf, step } from '../lib/profiles.mjs';
import { inject } from '../lib/xtools.mjs';

function profileFile(name, steps = [delayStep(10)], fields = {}) {
  return fileOf(name, steps, fields);
}

function delayStep(ms) {
  return step({ type: 'Delay', data: { ms } });
}

const names = (driver) =>
  driver.executeScript(
    'return [...document.querySelectorAll(".profile-item .profile-name")].map((n) => n.textContent)',
  );

async function withApp(options, body) {
  const app = await startApp(options);
  try {
    await app.driver.wait(until.elementLocated(By.css('.app .sidebar')), 10000);
    await body(app);
  } finally {
    await app.stop();
  }
}

describe('the profile sidebar', () => {
  test('starts empty and creates a profile through the form, which is then a file', async () => {
    await withApp({}, async (app) => {
      const { driver } = app;
      const empty = await driver.wait(until.elementLocated(By.css('.profile-empty')), 10000);
      assert.equal(await empty.getText(), 'No profiles yet');

      await driver.findElement(By.css('button[title="New profile"]')).click();
      const field = await driver.findElement(By.css('.new-profile-form input'));
      assert.equal(await field.getAttribute('placeholder'), 'Profile name');
      await field.sendKeys('  Farm loop  ', Key.ENTER);

      await driver.wait(until.elementLocated(By.css('.profile-item.active')), 10000);
      assert.deepEqual(await names(driver), ['Farm loop']);
      assert.equal((await driver.findElements(By.css('.new-profile-form'))).length, 0);

      let files = {};
      await waitFor('the profile file', () => Object.keys((files = app.readProfiles())).length === 1);
      const [[file, saved]] = Object.entries(files);
      assert.equal(saved.name, 'Farm loop');
      assert.equal(file, `${saved.id}.json`);
      await app.screenshot('ui-profile-created');
    });
  });

  test('lists the profiles on disk at start and deletes one with its file', async () => {
    const alpha = profileFile('Alpha');
    const beta = profileFile('Beta');
    await withApp({ profiles: { [alpha.file]: alpha.text, [beta.file]: beta.text } }, async (app) => {
      const { driver } = app;
      await waitFor('the listed profiles', async () => (await names(driver)).length === 2);
      assert.deepEqual([...(await names(driver))].sort(), ['Alpha', 'Beta']);
      assert.equal((await driver.findElements(By.css('.profile-empty'))).length, 0);
      await app.screenshot('ui-profiles-listed');

      const betaItem = await driver.findElement(
        By.xpath('//div[contains(@class,"profile-item")][.//span[text()="Beta"]]'),
      );
      // The delete button shows only under the pointer.
      await driver.actions().move({ origin: betaItem }).perform();
      await betaItem.findElement(By.css('button[title="Delete"]')).click();

      await waitFor('the list without Beta', async () => (await names(driver)).length === 1);
      assert.deepEqual(await names(driver), ['Alpha']);
      // Deleting doesn't select the item.
      assert.equal((await driver.findElements(By.css('.profile-item.active'))).length, 0);
      await waitFor('the deleted file to go', () => !(beta.file in app.readProfiles()));
      assert.deepEqual(Object.keys(app.readProfiles()), [alpha.file]);
    });
  });
});

describe('global hotkeys on the page', () => {
  test('start their profile, stop it, and do nothing while another profile runs', async () => {
    const endless = profileFile('Endless', [delayStep(50)], { hotkey: 'Ctrl+F9', loop_count: 0 });
    const other = profileFile('Other', [delayStep(50)], { hotkey: 'Ctrl+F10', loop_count: 0 });
    const profiles = { [endless.file]: endless.text, [other.file]: other.text };
    await withApp({ profiles }, async (app) => {
      const { driver } = app;
      await waitFor('the listed profiles', async () => (await names(driver)).length === 2);
      const state = () =>
        driver.executeScript(`return {
          selected: document.querySelector('.profile-item.active .profile-name')?.textContent ?? null,
          running: document.querySelectorAll('.play-btn.running').length === 1,
          badge: document.querySelector('.status-badge')?.textContent,
        }`);
      const press = (key) => inject(app.display, 'keydown', 'Control_L', 'key', key, 'keyup', 'Control_L');
      const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

      await press('F9');
      const started = { selected: 'Endless', running: true, badge: 'RUNNING' };
      await waitFor('the hotkey to start its profile', async () => same(await state(), started));

      await press('F10');
      await sleep(500);
      assert.deepEqual(await state(), started);

      await press('F9');
      const stopped = { selected: 'Endless', running: false, badge: 'IDLE' };
      await waitFor('the hotkey to stop its profile', async () => same(await state(), stopped));
    });
  });
});

describe('the page', () => {
  test('loads nothing but its own files and shows its dark look', async () => {
    await withApp({}, async (app) => {
      const { urls, fonts, inUse } = await app.driver.executeAsyncScript(`
        const done = arguments[0];
        document.fonts.ready.then(() => {
          const linked = [...document.querySelectorAll('[src], [href]')].map((e) => e.src || e.href);
          const sheets = [...document.styleSheets].map((s) => s.href);
          done({
            urls: [location.href, ...linked, ...sheets],
            fonts: [...document.fonts].map((f) => [f.family.replaceAll('"', ''), f.status]),
            inUse: document.fonts.check('12px "JetBrains Mono"'),
          });
        });`);
      assert.ok(urls.length >= 4, urls.join(' '));
      for (const url of urls) assert.match(url, /^quillon:\/\/localhost\//);
      // The page's own font, loaded from its files and drawing its text.
      assert.deepEqual(fonts, [['JetBrains Mono', 'loaded']]);
      assert.equal(inUse, true);
      const look = await app.driver.executeScript(`
        const body = getComputedStyle(document.body);
        const accent = getComputedStyle(document.documentElement).getPropertyValue('--accent');
        return [body.backgroundColor, body.fontSize, accent.trim()];`);
      assert.deepEqual(look, ['rgb(6, 10, 15)', '12px', '#00d4ff']);

      // The editor's empty text sits in the middle of the main area, every line of it.
      const gaps = await app.driver.executeScript(`
        const main = document.querySelector('.main').getBoundingClientRect();
        const range = document.createRange();
        range.selectNodeContents(document.querySelector('.editor-empty p'));
        const lines = [...range.getClientRects()];
        const top = Math.min(...lines.map((l) => l.top));
        const bottom = Math.max(...lines.map((l) => l.bottom));
        return {
          sides: lines.map((l) => Math.abs((l.left - main.left) - (main.right - l.right))),
          ends: Math.abs((top - main.top) - (main.bottom - bottom)),
        };`);
      for (const side of gaps.sides) assert.ok(side <= 2, JSON.stringify(gaps));
      assert.ok(gaps.ends <= 2, JSON.stringify(gaps));
    });
  });

  test('draws the preset emblems, which are emoji, in colour', async () => {
    await withApp({}, async (app) => {
      // Without an emoji font the emblems come out empty or as grey boxes.
      const coloured = await app.driver.executeScript(`
        const canvas = document.createElement('canvas');
        canvas.width = canvas.height = 40;
        const ctx = canvas.getContext('2d');
        ctx.font = '32px ' + getComputedStyle(document.body).fontFamily;
        ctx.textBaseline = 'top';
        return ['🎮', '⛏️'].map((emblem) => {
          ctx.clearRect(0, 0, 40, 40);
          ctx.fillStyle = '#000';
          ctx.fillText(emblem, 2, 2);
          const px = ctx.getImageData(0, 0, 40, 40).data;
          let n = 0;
          for (let i = 0; i < px.length; i += 4) {
            const [r, g, b, a] = [px[i], px[i + 1], px[i + 2], px[i + 3]];
            if (a > 128 && Math.max(r, g, b) - Math.min(r, g, b) > 40) n++;
          }
          return n;
        });`);
      for (const n of coloured) assert.ok(n > 20, JSON.stringify(coloured));
    });
  });

  test('a run shorter than its own start reply ends showing idle', async () => {
    // With no steps, macro_stopped comes before start_macro's reply here.
    const quick = profileFile('Quick', []);
    await withApp({ profiles: { [quick.file]: quick.text } }, async (app) => {
      const { driver } = app;
      const item = await driver.wait(until.elementLocated(By.css('.profile-item')), 10000);
      await item.click();
      const run = await driver.wait(until.elementLocated(By.css('.play-btn:not([disabled])')), 10000);
      for (let i = 0; i < 10; i++) {
        await run.click();
        await waitFor('the run to end', async () => {
          const badge = await driver.findElement(By.css('.status-badge')).getText();
          const running = await driver.findElements(By.css('.play-btn.running'));
          return badge === 'IDLE' && running.length === 0;
        });
      }
    });
  });
});
