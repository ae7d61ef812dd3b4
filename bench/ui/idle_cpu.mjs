// CPU taken by the idle window: the program and every process it started
// (WebKit's web and network processes), over 30 s with the page showing and
// nothing happening. The same window is then measured again with every
// animation of the page switched off, as the floor to compare with. Run by hand
// after building the ci preset and installing tests/e2e's packages:
//
//   node bench/ui/idle_cpu.mjs [seconds]
import fs from 'node:fs';
import { sleep, startApp } from '../../tests/e2e/lib/harness.mjs';

const seconds = Number(process.argv[2] ?? 30);
const ticksPerSecond = 100; // USER_HZ on Linux

function descendants(pid) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // Gone while we looked.
    }
  }
  const out = [];
  const walk = (p) => {
    for (const [child, parent] of parents) {
      if (parent === p) {
        out.push(child);
        walk(child);
      }
    }
  };
  walk(pid);
  return out;
}

// utime + stime of each process, in clock ticks.
function cpuTicks(pids) {
  const ticks = new Map();
  for (const pid of pids) {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks.set(pid, Number(fields[11]) + Number(fields[12]));
    } catch {
      // Gone.
    }
  }
  return ticks;
}

async function idleCpu(rootPid) {
  const pids = descendants(rootPid);
  const before = cpuTicks(pids);
  await sleep(seconds * 1000);
  const after = cpuTicks(pids);
  let used = 0;
  for (const [pid, t] of after) used += t - (before.get(pid) ?? t);
  return (used * 1000) / ticksPerSecond / seconds;
}

const app = await startApp();
try {
  // The web driver started the program; everything below it is the window.
  const webdriver = app.children.find((c) => c.quillonName === 'WebKitWebDriver');
  await sleep(2000);
  const shown = await idleCpu(webdriver.pid);
  await app.driver.executeScript(`
    const style = document.createElement('style');
    style.textContent = '*, *::before, *::after { animation: none !important; }';
    document.head.append(style);`);
  await sleep(1000);
  const still = await idleCpu(webdriver.pid);
  const ratio = still > 0 ? (shown / still).toFixed(1) : 'n/a';
  console.log(`idle CPU over ${seconds} s, program + web processes:`);
  console.log(`  as shipped:            ${shown.toFixed(1)} ms per s`);
  console.log(`  every animation off:   ${still.toFixed(1)} ms per s`);
  console.log(`  ratio: ${ratio}`);
} finally {
  await app.stop();
}
