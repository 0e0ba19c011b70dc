// How the page loads in Chromium, where requests can be intercepted: the module asked for once,
// under any type the server sends it, a failed load said in plain words, a slow one said to be on
// its way, and fonts that fail or come late never stopping the game. The reload offline is every
// engine's (engines.test.mjs).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { it } from 'node:test';

import { launchBrowser } from '../support/browser.mjs';
import { assertInsideBoxes, drawnCaptions } from '../support/captions.mjs';
import { Game, boardFacts, openGameOn, waitUntilReady } from '../support/game.mjs';
import { siteAndBrowser } from '../support/fixture.mjs';
import { serve } from '../support/server.mjs';

const testbed = siteAndBrowser();

// The module is asked for once, the page head's request serving the loader's compile; a server that sends it under another type than application/wasm still gets a game
// that plays, by the loader's slower way round.
it('fetches the module once, and loads it under any type the server sends', async () => {
  for (const type of ['application/wasm', 'application/octet-stream']) {
    const site = await serve(process.env.QUORVEL_TEST_SITE);
    const page = await testbed.browser.context.newPage();
    try {
      let asked = 0;
      await page.route('**/quorvel.wasm', async (route) => {
        ++asked;
        const response = await route.fetch();
        await route.fulfill({ response, headers: { ...response.headers(), 'content-type': type } });
      });
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(site.url + '?frozen-churn');
      await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', null, { timeout: 15000 });
      if (type === 'application/wasm') assert.equal(asked, 1, 'the module was asked for twice');
      const box = await page.locator('#quorvel').boundingBox();
      const facts = await boardFacts(page);
      const scale = box.width / facts.width;  // the page fits the board to the viewport
      const [x, y] = facts.buttons.Cmdstart;
      await page.mouse.click(box.x + x * scale, box.y + y * scale);
      assert.equal(await page.evaluate(() => window.quorvelModule.test.level()), 1, type);
      assert.deepEqual(errors, [], type);
    } finally {
      await page.close();
      await site.stop();
    }
  }
});

// The module as built, and the same bytes cut short or with a stretch in the middle of its code
// overwritten, as a broken upload or a failing disk leaves it.
const MODULE = readFileSync(join(process.env.QUORVEL_TEST_SITE, 'quorvel.wasm'));
const truncated = () => MODULE.subarray(0, Math.floor(MODULE.length / 2));
function corrupted() {
  const bytes = Buffer.from(MODULE);
  const code = sectionOf(bytes, 10);
  bytes.fill(0xff, code.middle, code.middle + 64);
  return bytes;
}

// Where section `id` of a module lies: the sections follow the 8 bytes of its header, each an id
// byte and a LEB128 length.
function sectionOf(bytes, id) {
  for (let at = 8; at < bytes.length;) {
    const kind = bytes[at++];
    let length = 0;
    for (let shift = 0; ; shift += 7) {
      const byte = bytes[at++];
      length += (byte & 0x7f) * 2 ** shift;
      if (byte < 0x80) break;
    }
    if (kind === id) return { start: at, middle: at + Math.floor(length / 2) };
    at += length;
  }
  throw new Error(`no section ${id} in the module`);
}

const firefoxStreaming = (page) => page.addInitScript(() => {
  WebAssembly.compileStreaming = () => Promise.reject(Object.assign(new Error('out of memory'), { name: 'InternalError' }));
});
const wasmAnswer = (body) => (route) => route.fulfill({ status: 200, contentType: 'application/wasm', body });
const DAMAGED = /the server sent a damaged quorvel\.wasm.*Reloading does not mend it/;

// Each case on a server of its own: another origin, which no service worker has seen. The
// message says what failed and what helps, from the step of the load that failed: no
// WebAssembly, no answer, no such file, a server's error, a page in its place, bytes that are not
// the module (a page or nothing sent as the module, the file cut short or damaged), a module
// whose imports are not its loader's (two builds), or one that would not instantiate (its
// memory refused on a phone short of it). The module is asked for a second time only where the
// engine's error cannot tell which fault it was.
it('says so in plain words when WebAssembly is missing or the module does not load', async () => {
  const cases = [
    { what: 'no WebAssembly', prepare: (page) => page.addInitScript(() => { delete window.WebAssembly; }),
      message: /needs WebAssembly/ },
    { what: 'the module refused', module: (route) => route.abort(),
      message: /quorvel\.wasm, could not be fetched\. Check the connection/ },
    { what: 'the module missing', module: (route) => route.fulfill({ status: 404 }),
      message: /the server has no quorvel\.wasm.*answered 404/ },
    { what: 'a server error', module: (route) => route.fulfill({ status: 503 }),
      message: /the server failed to send quorvel\.wasm.*answered 503.*in a while/ },
    { what: 'a page in its place',
      module: (route) => route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><p>Not here</p>' }),
      message: /sent a web page in place of quorvel\.wasm.*every file of its folder/ },
    { what: 'a page sent as application/wasm', module: wasmAnswer('<!doctype html><p>Not here</p>'), message: DAMAGED },
    { what: 'an empty module', module: wasmAnswer(''), message: DAMAGED },
    { what: 'a module cut short', module: wasmAnswer(truncated()), message: DAMAGED },
    { what: 'a damaged module', module: wasmAnswer(corrupted()), message: DAMAGED },
    // Firefox's streaming compile rejects a module cut short as it does a lack of memory, with
    // an "out of memory" of its own: the page compiles a second answer whole to tell them apart.
    { what: "a module cut short, as Firefox's streaming compile tells it", prepare: firefoxStreaming,
      module: wasmAnswer(truncated()), message: DAMAGED, asks: 2 },
    { what: "no memory for compiling, as Firefox's streaming compile tells it", prepare: firefoxStreaming,
      module: wasmAnswer(MODULE), message: /this device has too little memory free for it/, asks: 2 },
    { what: 'a module of another build',
      prepare: (page) => page.addInitScript(() => {
        WebAssembly.instantiate = () => Promise.reject(new WebAssembly.LinkError('Import #0 "a" "b": not a function'));
      }),
      message: /the page and its quorvel\.wasm come from two different builds/ },
    { what: 'no memory for the module',
      prepare: (page) => page.addInitScript(() => {
        WebAssembly.instantiate = () => Promise.reject(new RangeError('WebAssembly.Instance(): Out of memory'));
      }),
      message: /this device has too little memory free for it/ },
    { what: 'no memory for the module, as Firefox tells it',
      prepare: (page) => page.addInitScript(() => {
        WebAssembly.instantiate = () => Promise.reject(Object.assign(new Error('out of memory'), { name: 'InternalError' }));
      }),
      message: /this device has too little memory free for it/ },
  ];
  for (const c of cases) {
    const site = await serve(process.env.QUORVEL_TEST_SITE);
    const page = await testbed.browser.context.newPage();
    try {
      let asked = 0;
      if (c.prepare) await c.prepare(page);
      if (c.module) await page.route('**/quorvel.wasm', (route) => { ++asked; return c.module(route); });
      await page.goto(site.url);
      await page.waitForFunction(() => document.documentElement.dataset.state === 'failed', null, { timeout: 15000 });
      assert.match(await page.locator('#message').textContent(), c.message, c.what);
      assert.equal(await page.locator('#quorvel').isHidden(), true, c.what);
      if (c.module) assert.equal(asked, c.asks ?? 1, `${c.what}: the module asked for ${asked} times`);
    } finally {
      await page.close();
      await site.stop();
    }
  }
});

// A font that does not come, or comes broken, is not the game's fault: the board starts in the
// browser's own face, keeps every caption inside its box, and plays, with no message and no error
// on the page.
it('starts and plays with a font missing or broken, and says nothing of it', async () => {
  const cases = [
    { what: 'the bold face missing', fonts: '**/fonts/LiberationSans-Bold.woff2', answer: { status: 404 }, failed: 1 },
    { what: 'every font missing', fonts: '**/fonts/*.woff2', answer: { status: 404 }, failed: 3,
      shot: 'fonts-missing.png' },
    { what: 'a broken font', fonts: '**/fonts/Roboto-BlackItalic.woff2',
      answer: { status: 200, contentType: 'font/woff2', body: 'wOF2 cut short' }, failed: 1 },
  ];
  for (const c of cases) {
    const site = await serve(process.env.QUORVEL_TEST_SITE);
    const page = await testbed.browser.context.newPage();
    try {
      await page.route(c.fonts, (route) => route.fulfill(c.answer));
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      const game = await openGameOn(page, site.url, { errors });
      const failed = await page.evaluate(() => [...document.fonts].filter((face) => face.status === 'error').length);
      assert.equal(failed, c.failed, `${c.what}: faces that failed`);
      assertInsideBoxes(await drawnCaptions(game), c.what);
      if (c.shot) await shot(page, c.shot);
      await game.click(...game.button('Cmdstart'));
      await game.clickRoute();
      assert.equal(await game.shown('Lbllevelcomp'), true, c.what);
      assert.equal(await page.locator('#message').isHidden(), true, c.what);
      assert.equal(await page.locator('#still-coming').count(), 0, c.what);
      assert.deepEqual(errors, [], c.what);
    } finally {
      await page.close();
      await site.stop();
    }
  }
});

// A route whose answers wait until release() is called, as a download that does not come.
async function holdBack(page, pattern) {
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  await page.route(pattern, async (route) => { await released; await route.continue(); });
  return release;
}

// A page of a browser of its own whose clock the test takes over, so that no real second is
// waited for and no other test's page runs on it; `prepare` comes before the page is opened.
async function onTheTestsClock(prepare, check) {
  const site = await serve(process.env.QUORVEL_TEST_SITE);
  const browser = await launchBrowser();
  try {
    const page = await (await browser.newContext({ viewport: { width: 1100, height: 700 } })).newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.clock.install();
    const prepared = await prepare(page);
    await page.goto(site.url + '?frozen-churn', { waitUntil: 'domcontentloaded' });  // not waiting for what is held
    await check(page, prepared);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await site.stop();
  }
}

// A picture of the page for the record, in the pictures' folder under load/.
async function shot(page, name) {
  const folder = join(process.env.QUORVEL_WEB_SCREENSHOTS, 'load');
  await mkdir(folder, { recursive: true });
  await page.screenshot({ path: join(folder, name) });
}

// A module that has not come after a while is said, calmly, to be on its way, and the page keeps
// waiting: when it comes, the note goes, and the game starts and plays.
it('says a slow module is on its way, and starts the game once it comes', async () => {
  await onTheTestsClock((page) => holdBack(page, '**/quorvel.wasm'), async (page, release) => {
    assert.equal(await page.locator('#still-coming').count(), 0, 'a note at once');
    await page.clock.fastForward(30000);
    assert.match(await page.locator('#still-coming').textContent(), /still loading.*quorvel\.wasm.*starts by itself/);
    assert.equal(await page.locator('#still-coming').isVisible(), true);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), undefined);
    await shot(page, 'stalled-module.png');
    release();
    await waitUntilReady(page);
    assert.equal(await page.locator('#still-coming').count(), 0, 'the note stayed');
    assert.equal(await page.locator('#message').isHidden(), true);
    const game = new Game(page, await page.locator('#quorvel').boundingBox(), [], await boardFacts(page));
    await game.click(...game.button('Cmdstart'));
    await game.clickRoute();
    assert.equal(await game.shown('Lbllevelcomp'), true);
  });
});

// The canvas's pixels, as one number (FNV-1a over its bytes), to tell two paintings apart.
function paintingOf(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('board');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 0x811c9dc5;
    for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619) >>> 0;
    return hash;
  });
}

// Fonts still on their way when the page's patience runs out are no longer waited for; once
// they come, the board is painted in them, pixel for pixel as it is when they come in time:
// painted again where it has started in the browser's own face, and at its start where they come
// before the module.
it('starts without fonts that are slow to come, and paints the board in them once they are in', async () => {
  const page = await testbed.browser.context.newPage();
  let inTime;
  try {
    await page.goto(testbed.server.url + '?frozen-churn');
    await waitUntilReady(page);
    inTime = await paintingOf(page);
  } finally {
    await page.close();
  }
  const fontsIn = async (page, release) => {
    release();
    await page.waitForFunction(() => [...document.fonts].every((face) => face.status === 'loaded'));
  };
  const cases = [
    { what: 'after the board has started', holdModule: false, play: async (page, fonts) => {
      await waitUntilReady(page);
      assert.notEqual(await paintingOf(page), inTime, 'painted in its own fonts, which had not come');
      await fontsIn(page, fonts);
    } },
    { what: 'before the module', holdModule: true, play: async (page, fonts, module) => {
      await fontsIn(page, fonts);
      module();
      await waitUntilReady(page);
    } },
  ];
  for (const c of cases) {
    const hold = async (page) => [await holdBack(page, '**/fonts/*.woff2'),
                                  c.holdModule ? await holdBack(page, '**/quorvel.wasm') : null];
    await onTheTestsClock(hold, async (page, [fonts, module]) => {
      await page.clock.fastForward(30000);
      await c.play(page, fonts, module);
      await page.evaluate(() => document.fonts.ready.then(() => new Promise((resolve) => requestAnimationFrame(resolve))));
      assert.equal(await paintingOf(page), inTime, `${c.what}: not painted in its own fonts`);
    });
  }
});

// With scripts turned off the page is its message alone: no empty board above it.
it('shows only its message with scripts off', async () => {
  const site = await serve(process.env.QUORVEL_TEST_SITE);
  const browser = await launchBrowser();
  try {
    const page = await (await browser.newContext({ javaScriptEnabled: false })).newPage();
    await page.goto(site.url);
    assert.match(await page.locator('noscript p').textContent(), /needs JavaScript and WebAssembly/);
    assert.equal(await page.locator('noscript p').isVisible(), true);
    for (const hidden of ['#stage', '#quorvel', '#howto', '#message']) {
      assert.equal(await page.locator(hidden).isVisible(), false, hidden);
    }
  } finally {
    await browser.close();
    await site.stop();
  }
});
