// A browser suite runs once more only when its engine's process died under a failing run, and
// then the second run's result counts: an ordinary failure, a crash in a passing run and a
// runner ended from outside are never run again, and a crash in both runs fails. Stand-in suites
// (scripted_suite.mjs) record their crashes as the engines' watchers do.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { runThroughRunner, suitePath } from './runner.mjs';

const SCRIPTED = suitePath('scripted_suite.mjs');
const run = (script, whileRunning) => runThroughRunner([SCRIPTED], { QUORVEL_SCRIPT: script }, whileRunning);

describe('the suite runner', () => {
  const CASES = [
    { script: 'pass', status: 0, runs: 1 },
    { script: 'fail,pass', status: 1, runs: 1 },
    { script: 'crash-pass,fail', status: 0, runs: 1 },
    { script: 'crash,pass', status: 0, runs: 2,
      says: /^engine crash: stand-in: its process died in run 1 — run again$/m },
    { script: 'crash,fail', status: 1, runs: 2, says: /^engine crash: stand-in: .* — run again$/m },
    { script: 'crash,crash', status: 1, runs: 2,
      says: /^engine crash again: stand-in: its process died in run 2 — this run fails$/m },
  ];
  for (const { script, status, runs, says } of CASES) {
    it(`runs "${script}" ${runs} time(s) and exits ${status}`, async () => {
      const result = await run(script);
      assert.deepEqual([result.status, result.runs], [status, runs], result.output);
      if (says) assert.match(result.output, says);
      else assert.doesNotMatch(result.output, /^engine crash/m);
      if (!says || !/again/.test(says.source)) assert.doesNotMatch(result.output, /^engine crash again/m);
    });
  }

  it('passes the suite\'s own report through', async () => {
    const result = await run('crash,fail');
    assert.match(result.output, /not ok 1 - scripted run 1: crash/);
    assert.match(result.output, /not ok 1 - scripted run 2: fail/);
  });

  // CTest's timeout ends the runner; a crash recorded before it must not start a second run.
  it('does not run again a suite it was told to end', async () => {
    const result = await run('crash-hang,pass', (child, output) => {
      const poll = setInterval(() => {
        if (!output.text.includes('engine crash recorded')) return;
        clearInterval(poll);
        child.kill('SIGTERM');
      }, 20);
    });
    assert.equal(result.runs, 1, result.output);
    assert.notEqual(result.status, 0);
    assert.doesNotMatch(result.output, /run again/);
  });

  it('takes exactly one file', async () => {
    for (const args of [[], [SCRIPTED, SCRIPTED]]) {
      const result = await runThroughRunner(args, {});
      assert.deepEqual([result.status, result.runs], [2, 0]);
      assert.match(result.output, /usage: node run_suite.mjs FILE/);
    }
  });
});
