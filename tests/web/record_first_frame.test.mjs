// The build's recording of the first frame (src/web/record_first_frame.mjs) stops the build where
// the page could not paint it before the module: a first frame that follows the clock, or none at
// all; a module whose start-up is the same at every start is recorded, with only the calls the
// page repeats. Each case is a small stand-in for the module's loader.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { it } from 'node:test';

const RECORDER = fileURLToPath(new URL('../../src/web/record_first_frame.mjs', import.meta.url));
const EMPTY_WASM = Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);
const FACTS = { buttonFace: '#f0f0f0', buttonText: '#000000' };

// A loader whose board's start makes the calls `start` gives, as JS of the module's scope.
const loader = (start) => `var createQuorvel = function (Module) {
  var page = Module.quorvelPage;
  Module.board = { create: function () {}, systemColours: function () {}, start: function () { ${start} } };
  return Promise.resolve(Module);
};`;

function recordWith(start) {
  const folder = mkdtempSync(join(tmpdir(), 'quorvel-record-'));
  try {
    writeFileSync(join(folder, 'quorvel.js'), loader(start));
    writeFileSync(join(folder, 'quorvel.wasm'), EMPTY_WASM);
    writeFileSync(join(folder, 'facts.json'), JSON.stringify(FACTS));
    return spawnSync(process.execPath, [RECORDER, ...['quorvel.js', 'quorvel.wasm', 'facts.json'].map((f) => join(folder, f))],
                     { encoding: 'utf8' });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const PAINT = "page.paint(new Float64Array([0, 0, 10, 10]), new Float64Array([0, 1, 2, 3, 4, 255]), 'Start\\0');";

it('records a start-up that is the same at every start, with the calls the page repeats', () => {
  const run = recordWith(`page.showButton(0, true); page.speak('hello'); page.focusButton(0); ${PAINT}`);
  assert.equal(run.status, 0, run.stderr);
  assert.deepEqual(JSON.parse(run.stdout), [
    ['showButton', 0, true], ['focusButton', 0], ['paint', [0, 0, 10, 10], [0, 1, 2, 3, 4, 255], 'Start\0'],
  ]);
});

it('stops the build where the page could not paint the first frame before the module', () => {
  const cases = [
    { what: 'a frame drawn from the clock', start: `page.paint(new Float64Array([0, 0, 10, 10]),
        new Float64Array([0, performance.now() % 10, 0, 1, 1, 255]), '');`, says: /depends on when the module starts/ },
    { what: 'a button shown by the clock', start: `page.showButton(0, performance.now() > 1050); ${PAINT}`,
      says: /depends on when the module starts/ },
    { what: 'no frame', start: 'page.showButton(0, true);', says: /painted no first frame/ },
    { what: 'a module that stops', start: "page.moduleStopped(new Error('trapped'));", says: /trapped/ },
  ];
  for (const c of cases) {
    const run = recordWith(c.start);
    assert.equal(run.status, 1, `${c.what}: recorded`);
    assert.match(run.stderr, c.says, c.what);
    assert.equal(run.stdout, '', c.what);
  }
});
