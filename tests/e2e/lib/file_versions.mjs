// Every version a file takes while it is watched, so that a test can tell how
// often it was written and what each write held. The program saves a profile by
// renaming a new file over the old one: each save is a new inode, and a hard link
// made as soon as inotify reports the rename keeps exactly that version. The links
// also keep every seen inode alive, so no later file can reuse its number.
//
//   const watch = watchVersions(path.join(app.profilesDir, file));
//   ... edit ...
//   const saved = await watch.settle(2);   // the parsed versions written since
//   watch.stop();
import fs from 'node:fs';
import path from 'node:path';

import { sleep, waitFor } from './harness.mjs';

export function watchVersions(file) {
  const name = path.basename(file);
  // Beside the watched folder, on the same file system, for the hard links.
  const keep = fs.mkdtempSync(path.join(path.dirname(path.dirname(file)), 'versions-'));
  const links = [];
  const inodes = new Set();
  const take = () => {
    const link = path.join(keep, `${links.length}.json`);
    try {
      fs.linkSync(file, link);
    } catch {
      return; // not there (yet)
    }
    const { ino } = fs.statSync(link);
    if (inodes.has(ino)) {
      fs.unlinkSync(link);
      return;
    }
    inodes.add(ino);
    links.push(link);
  };
  take();
  const before = links.length;
  const watcher = fs.watch(path.dirname(file), (_, changed) => {
    if (changed === name) take();
  });
  return {
    count: () => links.length - before,
    // Waits for `count` writes since watching began and then for `quietMs` more
    // without another; resolves with every written version, parsed, in order.
    async settle(count, { timeoutMs = 60000, quietMs = 1000 } = {}) {
      await waitFor(`${count} writes of ${name}`, () => links.length - before >= count, timeoutMs);
      await sleep(quietMs);
      return links.slice(before).map((link) => JSON.parse(fs.readFileSync(link, 'utf8')));
    },
    stop() {
      watcher.close();
      fs.rmSync(keep, { recursive: true, force: true });
    },
  };
}
