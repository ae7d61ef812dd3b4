// Real pointer and keyboard input on the program's window, aimed at elements of
// the page: XTest events through quillon-xinject, as a user's hardware makes them.
//
//   const input = await realInput(app);
//   await input.click('.btn-primary');
//   await input.keys('ctrl+a', 'minus', '3');

import { execFileSync } from 'node:child_process';

import { waitFor } from './harness.mjs';
import { inject } from './xtools.mjs';

// The screen position of the page's top left corner, found by moving the pointer
// into the window and comparing where the page saw it with where it was.
async function pageOrigin(app) {
  const env = { ...process.env, DISPLAY: app.display };
  const geometry = execFileSync('xdotool', ['getactivewindow', 'getwindowgeometry', '--shell'], {
    env,
    encoding: 'utf8',
  });
  const value = (key) => Number(new RegExp(`^${key}=(-?\\d+)$`, 'm').exec(geometry)[1]);
  const x = value('X') + Math.floor(value('WIDTH') / 2);
  const y = value('Y') + Math.floor(value('HEIGHT') / 2);
  await app.driver.executeScript(`
    window.__seenPointer = null;
    addEventListener('mousemove', (e) => { window.__seenPointer = [e.screenX - e.clientX, e.screenY - e.clientY, e.clientX, e.clientY]; });`);
  let seen = null;
  await waitFor('the page to see the pointer', async () => {
    await inject(app.display, 'move', x, y, 'wait', 20, 'move', x + 1, y + 1);
    seen = await app.driver.executeScript('return window.__seenPointer');
    return seen !== null;
  });
  // screenX may count from the window's frame; the pointer's own position doesn't.
  return { x: x + 1 - seen[2], y: y + 1 - seen[3] };
}

const modifiers = { ctrl: 'Control_L', shift: 'Shift_L', alt: 'Alt_L' };

export async function realInput(app) {
  const origin = await pageOrigin(app);
  const centre = async (css) => {
    const r = await app.driver.executeScript(
      `const r = document.querySelector(${JSON.stringify(css)})?.getBoundingClientRect();
       return r ? [r.left + r.width / 2, r.top + r.height / 2] : null;`,
    );
    if (!r) throw new Error(`nothing on the page matches ${css}`);
    return { x: Math.round(origin.x + r[0]), y: Math.round(origin.y + r[1]) };
  };
  return {
    origin,
    centre,
    // A press and release of the button over the element's centre.
    async click(css, button = 1) {
      const { x, y } = await centre(css);
      await inject(app.display, 'move', x, y, 'wait', 30, 'click', button, 'wait', 30);
    },
    // Keys by their keysym names, one after another; "ctrl+a" holds Control for "a".
    async keys(...names) {
      for (const name of names) {
        const parts = name.split('+');
        const key = parts.pop();
        const held = parts.map((m) => modifiers[m]);
        await inject(
          app.display,
          ...held.flatMap((k) => ['keydown', k]),
          'key',
          key,
          ...held.reverse().flatMap((k) => ['keyup', k]),
          'wait',
          30,
        );
      }
    },
  };
}
