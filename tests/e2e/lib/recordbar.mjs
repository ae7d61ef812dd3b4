// What the page's record bar and editor show, read the way a user sees them, and
// the waits built on that.
//
//   const now = await bar(driver);          // { badge, badgeClass, hint, record, run, ... }
//   await waitForBadge(driver, 'RUNNING');  // resolves with the bar at that moment

import { By, until } from 'selenium-webdriver';

import { startApp, waitFor } from './harness.mjs';

// Starts the program, runs body(app) once the page shows its record bar, and stops
// the program whatever happens.
export async function withApp(options, body) {
  const app = await startApp(options);
  try {
    await app.driver.wait(until.elementLocated(By.css('.app .record-bar')), 10000);
    await body(app);
  } finally {
    await app.stop();
  }
}

// The text of the first element matching css, or null when there is none.
export const text = (driver, css) =>
  driver.executeScript(
    `return document.querySelector(${JSON.stringify(css)})?.textContent ?? null`,
  );

// The badge, its class, the hint line and both buttons of the record bar.
export const bar = (driver) =>
  driver.executeScript(`
    const q = (css) => document.querySelector(css);
    const badge = q('.record-bar .status-badge');
    const hint = q('.record-bar .status-hint');
    const record = q('.record-bar-left .bar-btn');
    const run = q('.record-bar-center .play-btn');
    return {
      badge: badge.textContent,
      badgeClass: badge.className,
      hint: hint ? hint.textContent : null,
      hintClass: hint ? hint.className : null,
      record: record.textContent,
      recordTitle: record.title,
      run: run.textContent,
      runTitle: run.title,
      runDisabled: run.disabled,
    };`);

export async function waitForBadge(driver, badge, timeoutMs = 10000) {
  let last;
  try {
    await waitFor(
      `the badge ${badge}`,
      async () => (last = await bar(driver)).badge === badge,
      timeoutMs,
    );
  } catch (e) {
    e.message += `; the bar shows ${JSON.stringify(last)}`;
    throw e;
  }
  return last;
}

export const clickRecord = (driver) => driver.findElement(By.css('.record-bar-left .bar-btn')).click();
export const clickRun = (driver) => driver.findElement(By.css('.record-bar-center .play-btn')).click();

// Clicks the sidebar entry of that name and waits until the editor shows it.
export async function selectProfile(driver, name) {
  const item = await driver.wait(
    until.elementLocated(
      By.xpath(
        `//div[contains(@class,"profile-item")][.//span[text()=${JSON.stringify(name)}]]`,
      ),
    ),
    10000,
  );
  await item.click();
  await waitFor('the profile in the editor', async () => (await text(driver, '.editor-name')) === name);
}
