// Starts the program for an end-to-end test and drives it: a private X server
// (Xvfb, -displayfd, -noreset) with openbox, WebKitWebDriver on a free port, and a
// WebDriver session on quillon-e2e-host whose profiles live in a temporary
// XDG_DATA_HOME. stop() ends everything it started, also after a failure.
//
//   const app = await startApp();
//   const status = await app.invoke('get_status');   // { ok, value, text } or { ok, error }
//   await app.stop();
//
// Add a suite as specs/<name>.test.mjs: start the app in before(), stop it in after();
// the files run in parallel, each on its own display and port.

import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Builder } from 'selenium-webdriver';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../../..');

export const HOST =
  process.env.QUILLON_E2E_HOST ?? path.join(repo, 'build/ci/tests/e2e/quillon-e2e-host');
export const ARTIFACTS = process.env.QUILLON_E2E_ARTIFACTS ?? path.join(here, '..', 'artifacts');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Every process started here, so that even a crash of the test process ends them.
const started = new Set();
process.on('exit', () => {
  for (const child of started) killTree(child.pid, 'SIGKILL');
});

function track(child, name) {
  child.quillonName = name;
  started.add(child);
  child.once('exit', () => started.delete(child));
  return child;
}

function childrenOf(pid) {
  const out = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      // The parent id is the second field after the parenthesised command name.
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === pid) out.push(Number(entry));
    } catch {
      // The process ended while we looked.
    }
  }
  return out;
}

// Ends a process we started and whatever it started in turn (WebKitWebDriver starts
// the host, the host starts WebKit's own processes).
function killTree(pid, signal) {
  if (!pid) return;
  for (const child of childrenOf(pid)) killTree(child, signal);
  try {
    process.kill(pid, signal);
  } catch {
    // Already gone.
  }
}

async function stopChild(child) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((r) => child.once('exit', r));
  killTree(child.pid, 'SIGTERM');
  const done = await Promise.race([exited.then(() => true), sleep(3000).then(() => false)]);
  if (!done) {
    killTree(child.pid, 'SIGKILL');
    await exited;
  }
}

async function startXvfb(screen = '1280x800') {
  const child = track(
    spawn('Xvfb', ['-displayfd', '3', '-noreset', '-nolisten', 'tcp', '-screen', '0', `${screen}x24`], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    }),
    'Xvfb',
  );
  const display = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Xvfb did not report a display')), 10000);
    child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve(`:${text.trim()}`);
      }
    });
    child.once('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
  });
  return { child, display };
}

async function waitFor(what, fn, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    try {
      if (await fn()) return;
    } catch {
      // Not yet.
    }
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}`);
}

async function startOpenbox(display) {
  const env = { ...process.env, DISPLAY: display };
  const child = track(spawn('openbox', ['--sm-disable'], { env, stdio: 'ignore' }), 'openbox');
  await waitFor('openbox', () =>
    execFileSync('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], { env, encoding: 'utf8' }).includes(
      'window id',
    ),
  );
  return child;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function startWebDriver(display, dataHome) {
  const port = await freePort();
  const env = { ...process.env, DISPLAY: display, XDG_DATA_HOME: dataHome };
  const child = track(
    spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: 'ignore' }),
    'WebKitWebDriver',
  );
  const url = `http://127.0.0.1:${port}`;
  await waitFor('WebKitWebDriver', async () => (await fetch(`${url}/status`)).ok);
  return { child, url };
}

const INVOKE = `
const [cmd, args, done] = arguments;
window.webkit.messageHandlers.ipc.postMessage({ cmd, args }).then(
  (text) => done({ ok: true, value: JSON.parse(text), text }),
  (e) => done({ ok: false, error: e instanceof Error ? e.message : String(e) }),
);`;

// A private X server with openbox on it, for programs started without WebDriver;
// stop() ends both.
export async function startDesktop() {
  const xvfb = await startXvfb();
  try {
    const openbox = await startOpenbox(xvfb.display);
    return {
      display: xvfb.display,
      stop: async () => {
        await stopChild(openbox);
        await stopChild(xvfb.child);
      },
    };
  } catch (e) {
    await stopChild(xvfb.child);
    throw e;
  }
}

// The process and everything it started, as ids.
export function processTree(pid) {
  return [pid, ...childrenOf(pid).flatMap(processTree)];
}

// `profiles`: file name → file text, written into the profile folder before the
// program starts (it reads the folder once, at start). `screen`: the X screen's
// size, "WIDTHxHEIGHT". Another program than the
// test host (a benchmark's peer) needs its `browserName` (the name it gives GLib),
// its `args` and a `ready` script that is true once its page is shown. `desktop`: a
// server of startDesktop()'s to start on instead of a new one, left running by stop().
export async function startApp({
  host = HOST,
  profiles = {},
  browserName = 'quillon',
  args = [],
  ready = 'return document.readyState === "complete" && location.protocol === "quillon:"',
  screen = '1280x800',
  desktop = null,
} = {}) {
  const app = { children: [], driver: null };
  app.dataHome = fs.mkdtempSync(path.join(os.tmpdir(), 'quillon-e2e-'));
  app.profilesDir = path.join(app.dataHome, 'Dravel', 'profiles');
  if (Object.keys(profiles).length > 0) {
    fs.mkdirSync(app.profilesDir, { recursive: true });
    for (const [name, text] of Object.entries(profiles)) {
      fs.writeFileSync(path.join(app.profilesDir, name), text);
    }
  }

  app.stop = async () => {
    if (app.driver) {
      const driver = app.driver;
      app.driver = null;
      await Promise.race([driver.quit().catch(() => {}), sleep(5000)]);
    }
    for (const child of app.children.reverse()) await stopChild(child);
    app.children = [];
    fs.rmSync(app.dataHome, { recursive: true, force: true });
  };

  try {
    if (!fs.existsSync(host)) throw new Error(`no test host at ${host}: build the ci preset first`);
    if (desktop) {
      app.display = desktop.display;
    } else {
      const xvfb = await startXvfb(screen);
      app.children.push(xvfb.child);
      app.display = xvfb.display;
      app.children.push(await startOpenbox(app.display));
    }
    const webdriver = await startWebDriver(app.display, app.dataHome);
    app.children.push(webdriver.child);
    app.webdriverPid = webdriver.child.pid;

    app.driver = await new Builder()
      .usingServer(webdriver.url)
      .withCapabilities({
        // WebKit reports the program's name, which the shell sets to "quillon".
        browserName,
        'webkitgtk:browserOptions': { binary: host, args },
      })
      .build();
    await app.driver.manage().setTimeouts({ script: 15000 });
    await waitFor(
      'the page',
      async () => (await app.driver.executeScript(ready)) === true,
      15000,
    );
  } catch (e) {
    await app.stop();
    throw e;
  }

  // Calls a command the way the page's bridge does; resolves with
  // { ok: true, value, text } (text: the JSON as sent) or { ok: false, error }.
  app.invoke = (cmd, args = {}) => app.driver.executeAsyncScript(INVOKE, cmd, args);
  // The same, for calls that must succeed: the parsed result.
  app.invokeOk = async (cmd, args = {}) => {
    const r = await app.invoke(cmd, args);
    if (!r.ok) throw new Error(`${cmd} failed: ${r.error}`);
    return r.value;
  };
  // Every profile file on disk, parsed, keyed by file name.
  app.readProfiles = () => {
    if (!fs.existsSync(app.profilesDir)) return {};
    const out = {};
    for (const name of fs.readdirSync(app.profilesDir).sort()) {
      if (!name.endsWith('.json')) continue;
      out[name] = JSON.parse(fs.readFileSync(path.join(app.profilesDir, name), 'utf8'));
    }
    return out;
  };
  app.screenshot = async (name) => {
    // The snapshot is the last frame WebKit painted, which can lag the DOM by
    // several hundred milliseconds: wait until two more frames have been drawn.
    await app.driver.executeAsyncScript(
      'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));',
    );
    fs.mkdirSync(ARTIFACTS, { recursive: true });
    const file = path.join(ARTIFACTS, `${name}.png`);
    fs.writeFileSync(file, Buffer.from(await app.driver.takeScreenshot(), 'base64'));
    return file;
  };
  return app;
}

export { childrenOf, sleep, waitFor };
