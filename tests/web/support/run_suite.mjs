// Runs one browser test file as `node --test FILE` does, and once more when the first run failed
// and its engine's process died under it (recorded through crash.mjs): an engine crash is not the
// page's fault. Any other failure is reported as it is; the second run's result is the one that
// counts. Usage: node run_suite.mjs FILE
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { CRASH_FILE_VARIABLE, readEngineCrashes } from './crash.mjs';

// Set once CTest's timeout (or ^C) ends the runner: a suite ended that way is not run again.
let interrupted = false;

// The suite's output goes straight through; the crashes come back through a file of this run's.
async function runOnce(suite) {
  const folder = await mkdtemp(join(tmpdir(), 'quorvel-run-'));
  const crashFile = join(folder, 'engine-crashes');
  try {
    const child = spawn(process.execPath, ['--test', suite], {
      stdio: 'inherit', env: { ...process.env, [CRASH_FILE_VARIABLE]: crashFile } });
    const forward = (signal) => { interrupted = true; child.kill(signal); };
    process.on('SIGTERM', forward).on('SIGINT', forward);
    const status = await new Promise((resolve) => child.once('exit', (code, signal) => resolve(signal ? 1 : code)));
    process.off('SIGTERM', forward).off('SIGINT', forward);
    return { status, crashes: readEngineCrashes(crashFile) };
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

const suite = process.argv[2];
if (!suite || process.argv.length > 3) {
  console.error('usage: node run_suite.mjs FILE');
  process.exit(2);
}
const first = await runOnce(suite);
if (first.status === 0 || first.crashes.length === 0 || interrupted) process.exit(first.status);
console.log(`engine crash: ${first.crashes.join('; ')} — run again`);
const second = await runOnce(suite);
if (second.status !== 0 && second.crashes.length > 0) {
  console.log(`engine crash again: ${second.crashes.join('; ')} — this run fails`);
}
process.exit(second.status);
