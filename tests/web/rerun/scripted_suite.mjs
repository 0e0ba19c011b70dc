// A stand-in suite for run_suite.mjs's tests: its nth run does the nth step of
// QUORVEL_SCRIPT ("pass", "fail", "crash" = an engine crash recorded and the test failed,
// "crash-pass" = a crash recorded yet the test passed, "crash-hang" = a crash recorded and then no
// end for a while), and counts its runs in QUORVEL_SCRIPT_RUNS.
import assert from 'node:assert/strict';
import { appendFileSync, existsSync, readFileSync } from 'node:fs';
import { it } from 'node:test';

import { recordEngineCrash } from '../support/crash.mjs';

const runs = process.env.QUORVEL_SCRIPT_RUNS;
const run = existsSync(runs) ? readFileSync(runs, 'utf8').length : 0;
appendFileSync(runs, 'x');
const step = process.env.QUORVEL_SCRIPT.split(',')[run] ?? 'pass';

it(`scripted run ${run + 1}: ${step}`, async () => {
  if (step.startsWith('crash')) recordEngineCrash('stand-in', `its process died in run ${run + 1}`);
  if (step === 'crash-hang') await new Promise((resolve) => setTimeout(resolve, 20000));
  assert.ok(step === 'pass' || step === 'crash-pass', `run ${run + 1} fails as scripted`);
});
