// Records the board's first frame at build time, as the page's module makes it: every call of the
// module into the page from its creation to its first frame, run under node in the page's order
// (create, the light scheme's colours, start), written as JSON for the page to paint before its
// module is in (page/early_frame.js):
//   node record_first_frame.mjs LOADER.js MODULE.wasm FACTS.json > first_frame.json
// The page shows this frame in place of the module's, so it must be the module's at every start:
// the module is run on a clock that stands and on one that races, and where the two runs' calls
// differ (a start-up board drawn from the churn, say) the build stops.
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

// The calls the page repeats from the recording; the others the module makes again once it is in.
const REPLAYED = new Set(['paint', 'showButton', 'focusButton']);

// A clock that stands still, and one that moves on by a long step at every reading, as a slow
// device's start would.
const CLOCKS = [() => () => 1000, () => { let now = 1000; return () => (now += 97); }];

const plain = (value) => (ArrayBuffer.isView(value) ? Array.from(value) : value);

// The calls of one run of the module on `now`, each as [name, ...arguments].
async function run(loaderText, compiled, facts, now) {
  const calls = [];
  const host = new Proxy({}, {
    get: (_, name) => (...args) => {
      if (name === 'moduleStopped') throw args[0];
      calls.push([name, ...args.map(plain)]);
    },
  });
  const sandbox = { performance: { now }, TextDecoder, TextEncoder, WebAssembly, URLSearchParams, console, location: { search: '' } };
  sandbox.window = sandbox;
  vm.createContext(sandbox);
  vm.runInContext(loaderText, sandbox);
  const instance = await vm.runInContext('createQuorvel', sandbox)({ quorvelPage: host, wasm: compiled });
  // The light scheme's colours, as page/scheme.js hands them to the board.
  const hex = (css) => parseInt(css.slice(1), 16);
  instance.board.create();
  instance.board.systemColours({ face: hex(facts.buttonFace), text: hex(facts.buttonText), forced: false,
                                 canvas: 0, canvasText: 0, highlight: 0, highlightText: 0 });
  instance.board.start();
  return calls;
}

async function record([loaderPath, wasmPath, factsPath]) {
  const loaderText = readFileSync(loaderPath, 'utf8');
  const compiled = await WebAssembly.compile(readFileSync(wasmPath));
  const facts = JSON.parse(readFileSync(factsPath, 'utf8'));
  const runs = [];
  for (const clock of CLOCKS) runs.push(await run(loaderText, compiled, facts, clock()));
  const [standing, racing] = runs.map((calls) => JSON.stringify(calls));
  if (standing !== racing) {
    throw new Error('the first frame depends on when the module starts, so the page cannot paint it before the module ' +
                    'is in: the start-up board must draw nothing from the clock or the churn');
  }
  const replayed = runs[0].filter(([name]) => REPLAYED.has(name));
  if (!replayed.some(([name]) => name === 'paint')) throw new Error('the module painted no first frame');
  return replayed;
}

try {
  process.stdout.write(JSON.stringify(await record(process.argv.slice(2))) + '\n');
} catch (error) {
  process.stderr.write(`record_first_frame: ${error?.message ?? error}\n`);
  process.exitCode = 1;
}
