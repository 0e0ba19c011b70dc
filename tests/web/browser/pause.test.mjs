// The paused level in Chromium, where the page's phone features are: the screen wake lock held
// while the level's clock runs and let go when it stands, a refused lock costing nothing, and
// the installed app's back gesture pausing the level, a second back leaving.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { launchHidingChromium, PuppeteerPage } from '../support/engines.mjs';
import { openGame, openGameOn } from '../support/game.mjs';
import { siteAndBrowser } from '../support/fixture.mjs';

const testbed = siteAndBrowser();

const fresh = () => openGame(testbed.browser.context, testbed.server.url);
const wakeLocks = (game) => game.page.evaluate(() => window.quorvelWakeLocks.join(' '));
const untilWakeLocks = (game, seen) =>
  game.page.waitForFunction((seen) => window.quorvelWakeLocks.join(' ') === seen, seen);

describe('the screen wake lock', () => {
  // Asked for as the level starts and at every going on, let go at every pause and when the
  // level is completed; between levels none is held.
  it('is held while the clock runs and let go when it stands', async () => {
    const game = await fresh();
    await game.click(...game.button('Cmdstart'));
    await untilWakeLocks(game, 'asked held');
    await game.key('KeyP');
    await untilWakeLocks(game, 'asked held released');
    await game.key('KeyP');
    await untilWakeLocks(game, 'asked held released asked held');
    await game.clickRoute();
    await untilWakeLocks(game, 'asked held released asked held released');
    await game.click(...game.button('Cmdcont'));
    await untilWakeLocks(game, 'asked held released asked held released asked held');
    await game.click(...game.button('Cmdquit'));
    await untilWakeLocks(game, 'asked held released asked held released asked held released');
    assert.deepEqual(game.errors, []);
  });

  // A browser that refuses the lock (its answer to every request here a refusal, as Chromium
  // gives one without the permission) plays and pauses as before, with nothing on the console.
  it('refused, changes nothing and logs nothing', async () => {
    const game = await fresh();
    const logged = [];
    game.page.on('console', (message) => { if (message.type() === 'error') logged.push(message.text()); });
    await game.page.evaluate(() => {
      navigator.wakeLock.request = () => {
        window.quorvelWakeLocks.push('asked');
        return Promise.reject(new DOMException('Wake Lock permission request denied', 'NotAllowedError'));
      };
    });
    await game.click(...game.button('Cmdstart'));
    await game.key('KeyP');
    assert.equal(await game.hook('paused'), true);
    await game.key('KeyP');
    assert.equal(await game.hook('paused'), false);
    await game.clickRoute();
    assert.equal(await game.shown('Lbllevelcomp'), true);
    assert.equal(await wakeLocks(game), 'asked asked');
    await game.page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));  // the refusals handled
    assert.deepEqual([...game.errors, ...logged], []);
  });
});

describe('the back gesture', () => {
  // In a browser's tab the back button keeps its meaning: the page adds no history entry.
  it('in a tab, has no entry of the page\'s to take', async () => {
    const game = await fresh();
    const before = await game.page.evaluate(() => history.length);
    await game.click(...game.button('Cmdstart'));
    assert.equal(await game.page.evaluate(() => history.length), before);
  });

  // In an app window (display standalone) the first back, while the clock runs, pauses the level
  // and the page stays; once paused, the next back leaves the game for the page before it.
  describe('in the installed app', () => {
    let browser;
    // The app's first page is one of the site's with its own icon: a page without one has the
    // browser ask for /favicon.ico, which the site does not have, and log the 404.
    let first;
    before(async () => {
      first = `${testbed.server.url}?before`;
      browser = await launchHidingChromium([`--app=${first}`]);
    });
    after(async () => { await browser?.close(); });

    it('pauses the level, and a second back leaves', async () => {
      const raw = (await browser.pages())[0];
      // The app's first page must be in its history before the game's is opened: a navigation
      // that starts while the first is still loading takes its place, and leaves no page to go
      // back to (seen on a loaded machine).
      await raw.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout: 15000 });
      await raw.setViewport({ width: 1100, height: 700 });
      const page = new PuppeteerPage(raw, 'chromium');
      const game = await openGameOn(page, testbed.server.url);
      assert.equal(await raw.evaluate(() => matchMedia('(display-mode: standalone)').matches), true);
      await game.click(...game.button('Cmdstart'));
      await game.moveClock(1000);
      const secondsLeft = await game.timeleft();
      await raw.goBack();
      assert.equal(await game.hook('paused'), true);
      assert.equal(raw.url(), `${testbed.server.url}?frozen-churn`);
      await raw.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1100)));
      assert.equal(await game.timeleft(), secondsLeft);
      await raw.goBack();
      assert.equal(raw.url(), first);
      assert.deepEqual(page.errors, []);
    });
  });
});
