// What /proc tells about a group of processes: CPU time and resident memory.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

export const tickMs = 1000 / Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());

function read(file) {
  try {
    return fs.readFileSync(file, 'utf8');
  } catch {
    return null; // the process ended
  }
}

// User + system CPU milliseconds of one process so far, or null once it is gone.
export function cpuMs(pid) {
  const stat = read(`/proc/${pid}/stat`);
  if (!stat) return null;
  // utime and stime are fields 14 and 15; the command name before them may hold blanks.
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return (Number(fields[11]) + Number(fields[12])) * tickMs;
}

// A field of /proc/PID/status in megabytes (VmRSS, VmHWM), 0 once the process is gone.
export function statusMb(pid, field) {
  const status = read(`/proc/${pid}/status`);
  const match = status && status.match(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm'));
  return match ? Number(match[1]) / 1024 : 0;
}

export function commandName(pid) {
  return (read(`/proc/${pid}/comm`) ?? '').trim();
}
