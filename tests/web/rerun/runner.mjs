// Runs a suite through support/run_suite.mjs as CTest does, for the runner's own tests: its
// exit status, everything it printed, and how many times the suite ran (the suites here count
// their runs in QUORVEL_SCRIPT_RUNS).
import { spawn } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const RUNNER = fileURLToPath(new URL('../support/run_suite.mjs', import.meta.url));

export const suitePath = (name) => fileURLToPath(new URL(name, import.meta.url));

// whileRunning(child, output) may act on the runner while it runs, as a timeout would.
export async function runThroughRunner(args, env, whileRunning = () => {}) {
  const folder = await mkdtemp(join(tmpdir(), 'quorvel-runner-test-'));
  const runs = join(folder, 'runs');
  // Without node's mark of a test file's process, which would make the inner `node --test` skip.
  const { NODE_TEST_CONTEXT, ...outer } = process.env;
  try {
    const child = spawn(process.execPath, [RUNNER, ...args], {
      env: { ...outer, ...env, QUORVEL_SCRIPT_RUNS: runs }, stdio: ['ignore', 'pipe', 'pipe'] });
    const output = { text: '' };
    for (const stream of [child.stdout, child.stderr]) stream.on('data', (chunk) => { output.text += chunk; });
    whileRunning(child, output);
    const status = await new Promise((resolve) => child.once('close', (code, signal) => resolve(signal ?? code)));
    return { status, output: output.text, runs: existsSync(runs) ? readFileSync(runs, 'utf8').length : 0 };
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}
