// The page's own start in the real web view: from the start of navigation to
// the end of the document's response, to DOMContentLoaded (the script has run
// and rendered), to the first contentful paint and to the load event, each the
// median of several starts of the program. Run by hand after building the ci
// preset and installing tests/e2e's packages:
//
//   node bench/ui/first_paint.mjs [starts] [--also HOST]
//
// --also HOST starts another test host (an older build, say) in turn with this
// one, so that both sets of figures come from the same run.
import path from 'node:path';

import { HOST, sleep, startApp } from '../../tests/e2e/lib/harness.mjs';

const starts = Number(process.argv[2] ?? 5);
const alsoAt = process.argv.indexOf('--also');
const hosts = [HOST, ...(alsoAt < 0 ? [] : [path.resolve(process.argv[alsoAt + 1])])];
const rows = new Map(hosts.map((h) => [h, []]));
for (let i = 0; i < starts; i++) {
  for (const host of hosts) {
    const app = await startApp({ host });
    try {
      await sleep(500);
      rows.get(host).push(
        await app.driver.executeScript(`
          const nav = performance.getEntriesByType('navigation')[0];
          const paint = performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint');
          return [nav.responseEnd, nav.domContentLoadedEventEnd, paint ? paint.startTime : NaN, nav.loadEventEnd];`),
      );
    } finally {
      await app.stop();
    }
  }
}
const names = ['document received', 'DOMContentLoaded', 'first contentful paint', 'load event'];
for (const [host, got] of rows) {
  const median = (k) => {
    const s = got.map((r) => r[k]).sort((a, b) => a - b);
    return s[Math.floor(s.length / 2)];
  };
  console.log(`${path.basename(host)}: ms after navigation start, median of ${starts} starts:`);
  names.forEach((n, k) => console.log(`  ${n.padEnd(24)} ${median(k).toFixed(0)}  (all: ${got.map((r) => r[k].toFixed(0)).join(', ')})`));
}
