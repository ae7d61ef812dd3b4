// The shell end to end: the page is served, calls reach the commands and come back,
// shell commands pass the permissions or are refused, events reach listeners.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { sleep, startApp } from '../lib/harness.mjs';

let app;
before(async () => {
  app = await startApp();
});
after(async () => {
  await app?.stop();
});

test('get_status answers from the native side with the idle status', async () => {
  const r = await app.invoke('get_status');
  assert.equal(r.ok, true, r.error);
  assert.equal(
    r.text,
    '{"running":false,"paused":false,"recording":false,"current_macro_id":null,"current_step":0}',
  );
  await app.screenshot('shell-started');
});

test('the page is the embedded start document with one root element', async () => {
  const href = await app.driver.executeScript('return location.href');
  assert.equal(href, 'quillon://localhost/index.html');
  const roots = await app.driver.executeScript('return document.querySelectorAll("#root").length');
  assert.equal(roots, 1);
});

test('an unknown command is rejected by the shell', async () => {
  const r = await app.invoke('no_such_command');
  assert.deepEqual(r, { ok: false, error: 'command no_such_command not found' });
});

test('ungranted shell commands reject the page promise', async () => {
  for (const cmd of [
    'plugin:window|set_title',
    'plugin:window|set_size',
    'plugin:window|close',
    'plugin:webview|create_webview_window',
    'plugin:opener|open_path',
  ]) {
    const r = await app.invoke(cmd, { value: 'x' });
    assert.deepEqual(r, { ok: false, error: `${cmd} not allowed. Command not found` });
  }
});

test('the opener refuses addresses outside its scope', async () => {
  for (const url of ['file:///etc/passwd', 'http://x\nfile:///etc/passwd']) {
    const r = await app.invoke('plugin:opener|open_url', { url });
    assert.deepEqual(r, { ok: false, error: `Not allowed to open url ${url}` });
  }
});

test('a NUL inside a command name or an args text stays part of it', async () => {
  // WebKit's rejection takes a C string: the NUL arrives written as \u0000.
  assert.deepEqual(await app.invoke('get_status\u0000x'), {
    ok: false,
    error: 'command get_status\\u0000x not found',
  });
  assert.deepEqual(await app.invoke('set_hotkey', { profileId: 'x', hotkey: 'Ctrl+\u0000A' }), {
    ok: false,
    error: 'Invalid hotkey: Ctrl+\\u0000A',
  });
  const raw = await app.driver.executeAsyncScript(`
    const done = arguments[0];
    window.webkit.messageHandlers.ipc.postMessage({ cmd: 'get_status', args: '{}\\u0000garbage' })
      .then((text) => done({ ok: true, text }), (e) => done({ ok: false, error: e.message }));`);
  assert.equal(raw.ok, false);
  assert.match(raw.error, /^invalid args for command get_status: /);
});

test('granted app queries answer', async () => {
  assert.equal(await app.invokeOk('plugin:app|name'), 'Quillon');
  assert.equal(await app.invokeOk('plugin:app|version'), '0.1.0');
  assert.equal(await app.invokeOk('plugin:app|identifier'), 'com.norvane.quillon');
});

test("the program's own commands need no grant", async () => {
  const made = await app.invokeOk('new_profile', { name: 'Ungranted' });
  const calls = [
    ['get_profiles', {}],
    ['save_profile', { profile: made }],
    ['get_presets', {}],
    ['import_preset', { presetIndex: 0 }],
    ['get_status', {}],
    ['set_hotkey', { profileId: made.id, hotkey: null }],
    ['list_windows', {}],
    ['get_foreground_window', {}],
    ['get_screen_size', {}],
    ['get_pixel_color', { x: 0, y: 0 }],
    ['start_recording', {}],
    ['stop_recording', {}],
    ['start_macro', { id: made.id }],
    ['stop_macro', {}],
    ['delete_profile', { id: 'no-such-profile' }],
  ];
  for (const [cmd, args] of calls) {
    const r = await app.invoke(cmd, args);
    assert.ok(r.ok || !/not allowed|^command .* not found$/.test(r.error), `${cmd}: ${r.error}`);
  }
  // A failure on the command's own terms still reaches the page.
  assert.deepEqual(await app.invoke('start_macro', { id: 'no-such-profile' }), {
    ok: false,
    error: 'Profile not found',
  });
});

test('the page subscribes to an event, receives it, and unsubscribes', async () => {
  // A handler number the page's own bridge does not know, so it ignores it.
  const received = await app.driver.executeAsyncScript(`
    const done = arguments[0];
    const ipc = (cmd, args) => window.webkit.messageHandlers.ipc.postMessage({ cmd, args }).then(JSON.parse);
    const seen = [];
    const previous = window.__quillonEvent;
    window.__quillonEvent = (handler, event) => {
      if (handler === 900001) seen.push(event);
      else if (previous) previous(handler, event);
    };
    (async () => {
      const eventId = await ipc('plugin:event|listen', { event: 'e2e-ping', handler: 900001 });
      await ipc('plugin:event|emit', { event: 'e2e-ping', payload: { n: 1, text: 'a' } });
      await ipc('plugin:event|emit', { event: 'other', payload: 2 });
      await new Promise((r) => setTimeout(r, 300));
      await ipc('plugin:event|unlisten', { event: 'e2e-ping', eventId });
      await ipc('plugin:event|emit', { event: 'e2e-ping', payload: 3 });
      await new Promise((r) => setTimeout(r, 300));
      done({ eventId, seen });
    })().catch((e) => done({ error: String(e) }));`);
  assert.equal(received.error, undefined);
  assert.equal(typeof received.eventId, 'number');
  assert.deepEqual(received.seen, [
    { event: 'e2e-ping', id: received.eventId, payload: { n: 1, text: 'a' } },
  ]);
});

test('navigation to another address is refused', async () => {
  await app.driver.executeScript('location.href = "http://127.0.0.1:9/elsewhere"');
  await sleep(500);
  assert.equal(await app.driver.executeScript('return location.href'), 'quillon://localhost/index.html');
  const r = await app.invoke('get_status');
  assert.equal(r.ok, true);
});

test('the window answers read-only queries about itself', async () => {
  assert.equal(await app.invokeOk('plugin:window|title'), 'Quillon');
  assert.deepEqual(await app.invokeOk('plugin:window|inner_size'), { width: 800, height: 600 });
  assert.deepEqual(await app.invokeOk('plugin:window|get_all_windows'), ['main']);
  for (const flag of ['is_resizable', 'is_decorated', 'is_closable', 'is_visible', 'is_maximizable']) {
    assert.equal(await app.invokeOk(`plugin:window|${flag}`), true, flag);
  }
  for (const flag of ['is_fullscreen', 'is_maximized', 'is_always_on_top']) {
    assert.equal(await app.invokeOk(`plugin:window|${flag}`), false, flag);
  }
  assert.equal(await app.invokeOk('plugin:window|scale_factor'), 1);
  const monitors = await app.invokeOk('plugin:window|available_monitors');
  assert.equal(monitors.length, 1);
  assert.deepEqual(monitors[0].size, { width: 1280, height: 800 });
  assert.deepEqual(await app.invoke('plugin:window|title', { label: 'other' }), {
    ok: false,
    error: 'window not found',
  });
  assert.deepEqual(await app.invoke('plugin:window|activity_name'), {
    ok: false,
    error: 'plugin:window|activity_name is not supported on this system',
  });
});

test('a profile made through the page lands in the temporary data folder', async () => {
  const made = await app.invokeOk('new_profile', { name: 'E2E harness' });
  const files = app.readProfiles();
  assert.equal(files[`${made.id}.json`]?.name, 'E2E harness');
});

test('events emitted on the runtime threads reach the page whole and in order', async () => {
  // Steps that take no time: their macro_step events come in a burst, far more of
  // them than one delivery to the page carries.
  const count = 10000;
  const profile = await app.invokeOk('new_profile', { name: 'Many delays' });
  profile.loop_count = 1;
  profile.steps = Array.from({ length: count }, (_, i) => ({
    id: `00000000-0000-4000-8000-${String(i).padStart(12, '0')}`,
    action: { type: 'Delay', data: { ms: 0 } },
    enabled: true,
    comment: "",
  }));
  const saved = await app.invoke('save_profile', { profile });
  assert.equal(saved.ok, true, saved.error);

  const events = await app.driver.executeAsyncScript(`
    const [id, done] = arguments;
    const ipc = (cmd, args) => window.webkit.messageHandlers.ipc.postMessage({ cmd, args }).then(JSON.parse);
    const seen = [];
    const previous = window.__quillonEvent;
    let stopped;
    const finished = new Promise((r) => (stopped = r));
    window.__quillonEvent = (handler, event) => {
      if (handler === 900010 || handler === 900011) {
        seen.push([event.event, event.payload]);
        if (event.event === 'macro_stopped') stopped();
      } else if (previous) previous(handler, event);
    };
    (async () => {
      const a = await ipc('plugin:event|listen', { event: 'macro_step', handler: 900010 });
      const b = await ipc('plugin:event|listen', { event: 'macro_stopped', handler: 900011 });
      await ipc('start_macro', { id });
      await Promise.race([finished, new Promise((r) => setTimeout(r, 12000))]);
      await ipc('plugin:event|unlisten', { event: 'macro_step', eventId: a });
      await ipc('plugin:event|unlisten', { event: 'macro_stopped', eventId: b });
      window.__quillonEvent = previous;
      done({ seen });
    })().catch((e) => done({ error: String(e) }));`, profile.id);
  assert.equal(events.error, undefined);
  assert.deepEqual(events.seen.at(-1), ['macro_stopped', null]);
  const steps = events.seen.slice(0, -1);
  assert.equal(steps.length, count);
  steps.forEach(([name, index], i) => assert.deepEqual([name, index], ['macro_step', i]));
});

test('the start document gets no security policy and prototypes stay writable', async () => {
  const page = await app.driver.executeScript(`return {
    csp: document.querySelectorAll('meta[http-equiv="Content-Security-Policy" i]').length,
    frozen: Object.isFrozen(Object.prototype),
    globalApi: typeof window.__TAURI__ !== 'undefined' || typeof window.__QUILLON__ !== 'undefined',
  }`);
  assert.deepEqual(page, { csp: 0, frozen: false, globalApi: false });
});

// Last: it reloads the page.
test('a reloaded page starts without the old page subscriptions', async () => {
  const before = await app.driver.executeAsyncScript(`
    const done = arguments[0];
    window.webkit.messageHandlers.ipc
      .postMessage({ cmd: 'plugin:event|listen', args: { event: 'e2e-reload', handler: 900020 } })
      .then(done, (e) => done(String(e)));`);
  assert.equal(typeof JSON.parse(before), 'number');
  await app.driver.navigate().refresh();
  await app.driver.wait(
    async () => (await app.driver.executeScript('return document.readyState')) === 'complete',
    10000,
  );
  const seen = await app.driver.executeAsyncScript(`
    const done = arguments[0];
    const seen = [];
    const previous = window.__quillonEvent;
    window.__quillonEvent = (handler, event) => {
      seen.push(handler);
      if (previous) previous(handler, event);
    };
    window.webkit.messageHandlers.ipc
      .postMessage({ cmd: 'plugin:event|emit', args: { event: 'e2e-reload', payload: 1 } })
      .then(() => setTimeout(() => done(seen), 300), (e) => done(String(e)));`);
  assert.deepEqual(seen, []);
});
