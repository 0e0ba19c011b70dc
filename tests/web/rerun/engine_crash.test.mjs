// A real crash of each engine's page process, met by a test as a failed call, is recorded by the
// support code's watchers and makes the runner run the suite once more, whose pass counts:
// Chromium's renderer through playwright, through puppeteer and in a persistent context, Firefox's
// content processes and WebKit's web process (these two ended by an illegal instruction).
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { runThroughRunner, suitePath } from './runner.mjs';

const CRASHING = suitePath('crashing_suite.mjs');

describe('a real engine crash', () => {
  const CASES = [
    { way: 'chromium', says: /^engine crash: chromium: the renderer of http:\S+ crashed — run again$/m },
    { way: 'chromium-hiding', says: /^engine crash: chromium: the page crashed \("Page crashed!"\) — run again$/m },
    { way: 'chromium-persistent', says: /^engine crash: chromium: the renderer of http:\S+ crashed — run again$/m },
    { way: 'firefox', says: /^engine crash: .*firefox: a process crashed \(web content process at http:\S+\).* — run again$/m },
    { way: 'webkit', says: /^engine crash: webkit: its web process crashed \(".*WebProcess CRASHED"\) — run again$/m },
  ];
  for (const { way, says } of CASES) {
    it(`${way}: is run again and passes`, async () => {
      const result = await runThroughRunner([CRASHING], { QUORVEL_CRASH_ENGINE: way });
      assert.deepEqual([result.status, result.runs], [0, 2], result.output);
      assert.match(result.output, says);
      assert.match(result.output, /^not ok 1 - .*run 1 reads its page after its process crashed$/m);
    });
  }
});
