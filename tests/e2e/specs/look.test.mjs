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
import { popups, screenshotScreen } from '../lib/xtools.mjs';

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

          const before = popups(app.display).length;
          await input.click('.add-step-bar .select');
          await waitFor(
            'the step-type list',
            () => popups(app.display).length > before,
          );
          await sleep(300);
          fs.mkdirSync(ARTIFACTS, { recursive: true });
          await screenshotScreen(
            app.display,
            path.join(ARTIFACTS, `look-step-types-${size}.png`),
          );
          await input.keys('Escape');
          await waitFor(
            'the list to close',
            () => popups(app.display).length === before,
          );
        },
      );
    });
  });
}
