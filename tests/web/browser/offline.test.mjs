// How the page loads in Chromium, where requests can be intercepted: the module asked for once,
// under any type the server sends it, and a failed load said in plain words. The reload offline
// is every engine's (engines.test.mjs).
import assert from 'node:assert/strict';
import { it } from 'node:test';

import { launchBrowser } from '../support/browser.mjs';
import { boardFacts } from '../support/game.mjs';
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

// Each case on a server of its own: another origin, which no service worker has seen. The
// message says what failed: no WebAssembly, no answer, no such file, a page in its place, or a
// module that would not instantiate (its memory refused on a phone short of it).
it('says so in plain words when WebAssembly is missing or the module does not load', async () => {
  const cases = [
    { what: 'no WebAssembly', prepare: (page) => page.addInitScript(() => { delete window.WebAssembly; }),
      message: /needs WebAssembly/ },
    { what: 'the module refused', prepare: (page) => page.route('**/quorvel.wasm', (route) => route.abort()),
      message: /quorvel\.wasm, could not be fetched\. Check the connection/ },
    { what: 'the module missing', prepare: (page) => page.route('**/quorvel.wasm', (route) => route.fulfill({ status: 404 })),
      message: /the server has no quorvel\.wasm.*answered 404/ },
    { what: 'a page in its place',
      prepare: (page) => page.route('**/quorvel.wasm',
        (route) => route.fulfill({ status: 200, contentType: 'text/html', body: '<!doctype html><p>Not here</p>' })),
      message: /sent something else as quorvel\.wasm \(text\/html\)/ },
    { what: 'no memory for the module',
      prepare: (page) => page.addInitScript(() => {
        WebAssembly.instantiate = () => Promise.reject(new RangeError('WebAssembly.Instance(): Out of memory'));
      }),
      message: /its WebAssembly module did not load in this browser/ },
  ];
  for (const c of cases) {
    const site = await serve(process.env.QUORVEL_TEST_SITE);
    const page = await testbed.browser.context.newPage();
    try {
      await c.prepare(page);
      await page.goto(site.url);
      await page.waitForFunction(() => document.documentElement.dataset.state === 'failed', null, { timeout: 15000 });
      assert.match(await page.locator('#message').textContent(), c.message, c.what);
      assert.equal(await page.locator('#quorvel').isHidden(), true, c.what);
    } finally {
      await page.close();
      await site.stop();
    }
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
