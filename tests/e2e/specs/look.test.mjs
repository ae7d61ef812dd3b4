// The page's look at a small and a large window: screenshots of the step-type
// list open, the settings panel and the humanization panel in tests/e2e/artifacts,
// and the measures a long profile name used to break.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { ARTIFACTS, sleep, waitFor } from '../lib/harness.mjs';
import { profileFile, step } from '../lib/profiles.mjs';
import { selectProfile, text, withApp } from '../lib/recordbar.mjs';
import { realInput } from '../lib/realinput.mjs';
import { screenshotScreen } from '../lib/xtools.mjs';

const longName =
  'Evening farm route through the northern fields and back to base';

for (const [width, height] of [
  [800, 600],
  [1600, 1000],
]) {
  describe(`the page at ${width}×${height}`, () => {
    test('keeps the top bar on one line and shows its panels and lists in its own look', async () => {
      const p = profileFile(
        longName,
        [
          step({ type: 'Delay', data: { ms: 100 } }),
          step({ type: 'KeyPress', data: { key: 'a' } }),
        ],
        { hotkey: 'Ctrl+Shift+K', target_window: 'Roblox', loop_count: 3 },
      );
      await withApp(
        { profiles: { [p.file]: p.text }, screen: `${width}x${height}` },
        async (app) => {
          const { driver } = app;
          await driver.manage().window().setRect({ x: 0, y: 0, width, height });
          await selectProfile(driver, longName);
          const size = `${width}x${height}`;

          const bar = await driver.executeScript(`
          const q = (css) => document.querySelector(css);
          const name = q('.editor-name');
          const window = q('.editor-window-badge').getBoundingClientRect();
          const hotkey = q('.editor-hotkey-badge').getBoundingClientRect();
          return {
            height: q('.editor-topbar').getBoundingClientRect().height,
            nameCut: name.scrollWidth > name.clientWidth,
            metaLines: Math.round(q('.editor-meta').getBoundingClientRect().height / 15),
            hotkeyGap: hotkey.left - window.right,
          };`);
          assert.ok(bar.height < 50, `the top bar is ${bar.height} px high`);
          // The name gives way where the bar is too short for it, and only there.
          assert.equal(bar.nameCut, width < 1000);
          assert.equal(bar.metaLines, 1);
          assert.equal(bar.hotkeyGap, 8);

          const input = await realInput(app);
          await input.click('button[title="Profile settings"]');
          await waitFor(
            'the settings panel',
            async () => (await text(driver, '.ps-label')) !== null,
          );
          await app.screenshot(`look-settings-${size}`);
          await input.click('button[title="Humanization"]');
          await waitFor(
            'the humanization panel',
            async () => (await text(driver, '.h-label')) !== null,
          );
          await app.screenshot(`look-humanization-${size}`);

          await input.click('.add-step-bar .select');
          let list = null;
          await waitFor('the step-type list', async () => {
            list = await driver.executeScript(`
              const list = document.querySelector('.add-step-bar [role="listbox"]');
              if (!list || list.style.visibility === 'hidden') return null;
              const last = list.lastElementChild.getBoundingClientRect();
              const box = list.getBoundingClientRect();
              const x = last.left + last.width / 2;
              const y = last.top + last.height / 2;
              return {
                top: box.top,
                bottom: box.bottom,
                window: innerHeight,
                lastText: list.lastElementChild.textContent,
                lastHit: document.elementFromPoint(x, y) === list.lastElementChild,
              };`);
            return list !== null;
          });
          await sleep(300);
          fs.mkdirSync(ARTIFACTS, { recursive: true });
          await screenshotScreen(
            app.display,
            path.join(ARTIFACTS, `look-step-types-${size}.png`),
          );
          // All of the list is inside the window, and its last item can be hit.
          assert.ok(list.top >= 0 && list.bottom <= list.window, JSON.stringify(list));
          assert.equal(list.lastText, 'LoopEnd');
          assert.equal(list.lastHit, true);

          await input.click('.add-step-bar [role="option"]:last-child');
          await waitFor(
            'the list to close on the choice',
            async () => (await text(driver, '.add-step-bar [role="listbox"]')) === null,
          );
          assert.equal(await text(driver, '.add-step-bar .select'), 'LoopEnd');
          assert.equal(
            await driver.executeScript('return document.activeElement === document.body'),
            true,
          );
          await input.click('.add-step-bar .btn-primary');
          await waitFor(
            'the added loop end',
            async () =>
              (await driver.executeScript(
                `return [...document.querySelectorAll('.step-label')].map((l) => l.textContent)`,
              )).at(-1) === 'End loop',
          );
        },
      );
    });
  });
}
