// Edits of a recorded-size profile (100,000 steps) on the page, against the file
// on disk: every edit is written once, with its value, in the order made, also
// when edits follow each other faster than the saves.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { By, until } from 'selenium-webdriver';

import { watchVersions } from '../lib/file_versions.mjs';
import { startApp } from '../lib/harness.mjs';
import { profileFile, step } from '../lib/profiles.mjs';

const STEPS = 100_000;
const steps = Array.from({ length: STEPS }, (_, i) => step({ type: 'MouseMove', data: { x: i % 1280, y: i % 800 } }));
const fixture = profileFile('Recorded', steps, {
  humanization: { enabled: true, click_jitter_px: 3, delay_variance_pct: 15, bezier_movement: false, move_speed_ms: 8 },
});

let app;
let watch;
before(async () => {
  app = await startApp({ profiles: { [fixture.file]: fixture.text } });
  await app.driver.manage().setTimeouts({ script: 60000 });
  const item = await app.driver.wait(until.elementLocated(By.css('.profile-item')), 30000);
  await item.click();
  await app.driver.wait(until.elementLocated(By.css('.step-card')), 30000);
});
after(async () => {
  watch?.stop();
  await app?.stop();
});

const enabledAt = (profile) => profile.steps.map((s, i) => (s.enabled ? null : i)).filter((i) => i !== null);

test('switching one step writes the file once, with only that step changed', async () => {
  watch = watchVersions(path.join(app.profilesDir, fixture.file));
  const card = (await app.driver.findElements(By.css('.step-card')))[5];
  await app.driver.actions().move({ origin: card }).perform();
  await card.findElement(By.css('button[title="Disable step"]')).click();

  const [saved] = await watch.settle(1);
  assert.equal(watch.count(), 1);
  const original = JSON.parse(fixture.text);
  assert.deepEqual(
    { ...saved, updated_at: original.updated_at },
    { ...original, steps: original.steps.map((s, i) => (i === 5 ? { ...s, enabled: false } : s)) },
  );
  watch.stop();
  watch = null;
});

test('a burst of edits faster than the saves writes each value once, in order', async () => {
  watch = watchVersions(path.join(app.profilesDir, fixture.file));
  // Three switches at once (step 5 is off since the test above), then the move
  // speed dragged through four values.
  await app.driver.executeScript(`
    const cards = document.querySelectorAll('.step-card');
    for (const i of [0, 1, 2]) cards[i].querySelector('button[title="Disable step"]').click();`);
  await app.driver.findElement(By.css('button[title="Humanization"]')).click();
  await app.driver.wait(until.elementLocated(By.css('.h-slider')), 10000);
  await app.driver.executeScript(`
    const row = [...document.querySelectorAll('.h-row')].find((r) => r.textContent.startsWith('Move speed'));
    const slider = row.querySelector('.h-slider');
    for (const value of [9, 10, 11, 12]) {
      slider.value = String(value);
      slider.dispatchEvent(new Event('input', { bubbles: true }));
    }`);

  const saved = await watch.settle(7);
  assert.deepEqual(
    saved.map((p) => [enabledAt(p), p.humanization.move_speed_ms]),
    [
      [[0, 5], 8],
      [[0, 1, 5], 8],
      [[0, 1, 2, 5], 8],
      [[0, 1, 2, 5], 9],
      [[0, 1, 2, 5], 10],
      [[0, 1, 2, 5], 11],
      [[0, 1, 2, 5], 12],
    ],
  );
  assert.equal(saved.at(-1).steps.length, STEPS);
});
