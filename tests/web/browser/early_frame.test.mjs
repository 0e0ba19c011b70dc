// The start-up board before the module is in: painted from the build's recording as soon as the
// fonts are in, pixel for pixel the module's own; what the player does meanwhile takes effect
// once the module is in, in order, once; a module that fails after it still says why; and a page
// in another colour scheme than the recording's waits for the module.
import assert from 'node:assert/strict';
import { after, before, it } from 'node:test';

import { launchBrowser } from '../support/browser.mjs';
import { Game, boardFacts, waitUntilReady } from '../support/game.mjs';
import { serve } from '../support/server.mjs';

// Each page in a context of its own, with no service worker, which would serve the module past
// the test's hold.
const testbed = { server: undefined, browser: undefined };
before(async () => {
  testbed.server = await serve(process.env.QUORVEL_TEST_SITE);
  testbed.browser = await launchBrowser();
});
after(async () => {
  await testbed.browser?.close();
  await testbed.server?.stop();
});

// The canvas's pixels, as one number (FNV-1a over its bytes), to tell two paintings apart.
const paintingOf = (page) => page.evaluate(() => {
  const canvas = document.getElementById('board');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let hash = 0x811c9dc5;
  for (let i = 0; i < data.length; ++i) hash = Math.imul(hash ^ data[i], 16777619) >>> 0;
  return hash;
});

const nextFrame = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
const boardPainted = (page) => page.waitForFunction(() => performance.getEntriesByName('quorvel-first-paint').length > 0);
const gameOn = async (page) => new Game(page, await page.locator('#quorvel').boundingBox(), [], await boardFacts(page));

// A page of its own whose module's download waits until release() is called.
async function heldBack(options = {}) {
  const page = await newContextPage(options);
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  let answer = (route) => route.continue();
  await page.route('**/quorvel.wasm', async (route) => { await released; await answer(route); });
  await page.goto(testbed.server.url + '?frozen-churn', { waitUntil: 'domcontentloaded' });
  return { page, release: (how) => { if (how) answer = how; release(); } };
}

// A page in a fresh context, in the colour scheme asked for (light by default).
async function newContextPage({ colorScheme = 'light' } = {}) {
  const context = await testbed.browser.newContext({ viewport: { width: 1100, height: 700 }, serviceWorkers: 'block', colorScheme });
  const page = await context.newPage();
  page.on('close', () => context.close());
  return page;
}

// The page as it stands once the module is in and `act` was done after it: the reference.
async function afterReady(act) {
  const page = await newContextPage();
  try {
    await page.goto(testbed.server.url + '?frozen-churn');
    await waitUntilReady(page);
    const game = await gameOn(page);
    await act(game);
    await nextFrame(page);
    return { painting: await paintingOf(page), checks: await game.hook('checks'), level: await game.level() };
  } finally {
    await page.close();
  }
}

it('paints the start-up board before the module, as the module paints it', async () => {
  const { painting: modules } = await afterReady(async () => {});
  const { page, release } = await heldBack();
  try {
    await boardPainted(page);
    await nextFrame(page);
    assert.notEqual(await page.evaluate(() => document.documentElement.dataset.state), 'ready', 'the module is held back');
    assert.equal(await paintingOf(page), modules, 'the early board is not the module\'s');
    assert.equal(await page.locator('#Cmdstart').isVisible(), true, 'Start is not shown');
    release();
    await waitUntilReady(page);
    await nextFrame(page);
    assert.equal(await paintingOf(page), modules, 'the module\'s frame changed the board');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Cmdstart');
  } finally {
    await page.close();
  }
});

// Each way of pressing Start while the module is on its way starts the level when it comes, as
// the same press does once it is in: the same board, and as many events handed to the board.
it('starts the level once the module comes, where Start was pressed before it', async () => {
  const presses = [
    { by: 'the mouse', press: (game) => game.click(...game.button('Cmdstart')) },
    { by: 'its access key', press: (game) => game.key('Alt+KeyS') },
    { by: 'Enter on the focused button', press: async (game) => {
      await game.page.waitForFunction(() => document.activeElement.id === 'Cmdstart');
      await game.key('Enter');
    } },
    // Start, then the route's cell in the last column: both, in their order.
    { by: 'the mouse, then a cell', press: async (game, cell) => {
      await game.click(...game.button('Cmdstart'));
      await game.click(cell.cx, cell.cy);
    } },
  ];
  // Where the route of level 1 begins, the same in every frozen game; the test build tells it
  // only once its module is in.
  let cell;
  await afterReady(async (game) => { await game.click(...game.button('Cmdstart')); cell = await game.cell(await game.route(1), 1); });
  for (const c of presses) {
    const expected = await afterReady((game) => c.press(game, cell));
    const { page, release } = await heldBack();
    try {
      await boardPainted(page);
      const game = await gameOn(page);
      await c.press(game, cell);
      release();
      await waitUntilReady(page);
      await nextFrame(page);
      assert.equal(await game.level(), 1, `${c.by}: not at level 1`);
      assert.equal(await game.shown('Cmdquit'), true, `${c.by}: the level did not start`);
      assert.equal(await game.hook('checks'), expected.checks, `${c.by}: events lost or doubled`);
      assert.equal(await paintingOf(page), expected.painting, `${c.by}: not the board the press makes`);
      assert.deepEqual(await game.faults(), []);
    } finally {
      await page.close();
    }
  }
});

it('says why the module failed where it fails after the early board', async () => {
  const { page, release } = await heldBack();
  try {
    await boardPainted(page);
    release((route) => route.fulfill({ status: 404, body: 'gone' }));
    await page.waitForFunction(() => document.documentElement.dataset.state === 'failed');
    assert.match(await page.locator('#message').textContent(), /server has no quorvel\.wasm/);
    assert.equal(await page.locator('#quorvel').isVisible(), false);
  } finally {
    await page.close();
  }
});

// The recording is the light scheme's: a dark page shows no board until the module paints it.
it('waits for the module in a dark scheme', async () => {
  const { page, release } = await heldBack({ colorScheme: 'dark' });
  try {
    await page.evaluate(() => document.fonts.ready);
    await nextFrame(page);
    assert.equal(await page.evaluate(() => performance.getEntriesByName('quorvel-first-paint').length), 0);
    release();
    await waitUntilReady(page);
    assert.equal(await page.evaluate(() => performance.getEntriesByName('quorvel-first-paint').length), 1);
  } finally {
    await page.close();
  }
});
