// What every engine must do alike, run in the one QUORVEL_ENGINE names (chromium, firefox or
// webkit) through support/engines.mjs: the page loads and paints with its own fonts, fits with
// nothing scrolling, plays by mouse and keys, keeps every caption inside its box, asks for its
// module once and reloads offline, all with no error on the page. What only Chromium can do
// (touch, request interception, DevTools) stays in the other files, which run there alone.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, afterEach, before, describe, it } from 'node:test';

import { assertInsideBoxes, drawnCaptions } from '../support/captions.mjs';
import { openEngine } from '../support/engines.mjs';
import { openGameOn, waitUntilReady } from '../support/game.mjs';
import { serve } from '../support/server.mjs';

const ENGINE = process.env.QUORVEL_ENGINE || 'chromium';
const SITE = process.env.QUORVEL_TEST_SITE;
const GREEN = [0, 255, 0];
const VIEWPORTS = [{ width: 1300, height: 900 }, { width: 844, height: 390 }];

let engine, server;
before(async () => {
  server = await serve(SITE);
  engine = await openEngine(ENGINE);
});
after(async () => {
  await engine?.close();
  await server?.stop();
});

for (const viewport of VIEWPORTS) {
  describe(`${ENGINE} at ${viewport.width} x ${viewport.height}`, () => {
    let page;
    before(async () => { page = await engine.newPage(viewport); });
    after(async () => { await page?.close(); });
    // No console error and no uncaught exception, whatever the test did.
    afterEach(() => {
      const errors = page.errors.splice(0);
      assert.deepEqual(errors, []);
    });
    const fresh = () => openGameOn(page, server.url);

    it('paints the board at start-up in its own three fonts', async () => {
      const game = await fresh();
      const shown = await game.page.evaluate(() => {
        const canvas = document.getElementById('board');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let lit = 0;
        for (let i = 0; i < data.length; i += 4 * 97) if (data[i] + data[i + 1] + data[i + 2] > 0) ++lit;
        return {
          marked: performance.getEntriesByName('quorvel-first-paint').length,
          lit: lit / (data.length / 4 / 97),
          faces: [...document.fonts].filter((face) => face.status === 'loaded')
            .map((face) => `${face.family.replace(/"/g, '')} ${face.weight} ${face.style}`).sort(),
          roles: QUORVEL_FACTS.fonts.map((_, role) => document.fonts.check(quorvelFontCss(QUORVEL_FACTS.fonts, role, 1))),
        };
      });
      assert.equal(shown.marked, 1);
      assert.ok(shown.lit > 0.05, `only ${shown.lit} of the board painted`);
      // Each engine names the weights its own way (bold or 700); the three faces are there.
      assert.equal(shown.faces.length, 3, JSON.stringify(shown.faces));
      assert.deepEqual(shown.faces.map((face) => face.split(' ').slice(0, 2).join(' ')),
                       ['Quorvel Black', 'Quorvel Sans', 'Quorvel Sans'], JSON.stringify(shown.faces));
      assert.ok(shown.roles.every(Boolean), JSON.stringify(shown.roles));
    });

    it('fits the board whole and centred, with nothing on the page scrolling', async () => {
      const game = await fresh();
      const at = await game.page.evaluate(() => {
        const box = document.getElementById('quorvel').getBoundingClientRect();
        const root = document.documentElement;
        return { left: box.left, top: box.top, right: innerWidth - box.right, bottom: innerHeight - box.bottom,
                 scroll: [root.scrollWidth - innerWidth, root.scrollHeight - innerHeight],
                 backing: [document.getElementById('board').width, Math.round(box.width * devicePixelRatio)] };
      });
      for (const side of ['left', 'top', 'right', 'bottom']) assert.ok(at[side] >= 0, `${side} ${at[side]}`);
      assert.ok(Math.abs(at.left - at.right) <= 1, `centred across: ${at.left} and ${at.right}`);
      assert.deepEqual(at.scroll.map((overflow) => overflow > 0), [false, false], `scrolls by ${at.scroll}`);
      assert.equal(at.backing[0], at.backing[1], 'one canvas pixel per device pixel');
    });

    it('turns the clicked cells pure green where the fitted board shows them', async () => {
      const game = await fresh();
      await game.click(...game.button('Cmdstart'));
      assert.equal(await game.level(), 1);
      for (const [lane, column] of [['a', 1], ['b', 0]]) {
        await game.clickCell(lane, column);
        for (const colour of await game.cellCorners(lane, column)) assert.deepEqual(colour, GREEN, `${lane} ${column}`);
      }
      if (viewport.width === 844) {
        await mkdir(join(process.env.QUORVEL_WEB_SCREENSHOTS, 'engines'), { recursive: true });
        await game.page.screenshot(join(process.env.QUORVEL_WEB_SCREENSHOTS, 'engines', `${ENGINE}-844x390.png`));
      }
    });

    // Where an engine measures a caption wider than the board laid it out for, the painter
    // narrows that one draw: no caption runs past its box's edges, in any state of the game.
    it('draws every caption inside its box', async () => {
      const game = await fresh();
      const states = [
        ['idle', async () => {}],
        ['level 1', async () => game.click(...game.button('Cmdstart'))],
        ['level 1 completed', async () => game.clickRoute()],
        ['level 2 quit', async () => { await game.click(...game.button('Cmdcont')); await game.click(...game.button('Cmdquit')); }],
      ];
      for (const [state, play] of states) {
        await play();
        const drawn = await drawnCaptions(game);
        assert.ok(drawn.length >= 10, `${state}: ${drawn.length} captions`);
        assertInsideBoxes(drawn, state);
      }
    });

    if (viewport.width !== 1300) return;

    // Alt+S starts and hands the board the keyboard, the lane letters complete level 1 and hand
    // it to "&Continue", Alt+C goes on to level 2, and Alt+Q and Alt+N lead back to "&Start".
    // (Enter on the focused button is Chromium's test: headless Firefox under BiDi, whose window
    // never has the system's focus, lets it press nothing.)
    it('plays level 1 by lane letters and goes on and back by the access keys', async () => {
      const game = await fresh();
      assert.equal(await game.focused(), 'Cmdstart');
      await game.key('Alt+KeyS');
      assert.equal(await game.level(), 1);
      assert.equal(await game.focused(), 'cells');
      await game.completeByKeys();
      assert.equal(await game.shown('Lbllevelcomp'), true);
      assert.notEqual(await game.caption('Lblscore2'), ' 0');
      assert.equal(await game.focused(), 'Cmdcont');
      await game.key('Alt+KeyC');
      assert.equal(await game.level(), 2);
      assert.equal(await game.focused(), 'cells');
      await game.key('Alt+KeyQ');
      assert.equal(await game.focused(), 'Cmdnew');
      await game.key('Alt+KeyN');
      assert.equal(await game.focused(), 'Cmdstart');
      assert.equal(await game.shown('Cmdstart'), true);
      assert.deepEqual(await game.faults(), []);
    });

    it('plays the computer\'s route up to level 6 with every invariant kept', async () => {
      const game = await fresh();
      await game.playToLevel(6);
      await game.clickRoute();
      assert.equal(await game.shown('Lbllevelcomp'), true);
      assert.deepEqual(await game.faults(), []);
      assert.ok(await game.hook('checks') > 0);
    });
  });
}

// The page's pixels over the revealed cells' places of the track, to tell whether the track
// shows as it was.
function trackPixels(game) {
  return game.page.evaluate(async () => {
    const test = window.quorvelModule.test;
    const canvas = document.getElementById('board');
    const ratio = canvas.width / QUORVEL_FACTS.width;
    const ctx = canvas.getContext('2d');
    const seen = [];
    for (let column = 0; column <= test.level(); ++column) {
      for (let lane = 0; lane < 3; ++lane) {
        const [x, y, width, height] = test.cell(lane, column);
        seen.push(Array.from(ctx.getImageData(Math.round(x * ratio), Math.round(y * ratio), Math.round(width * ratio),
                                              Math.round(height * ratio)).data).join());
      }
    }
    return seen.join(';');
  });
}

// A level whose page is really hidden for 4 s, by a switch to another tab (Chromium, Firefox) or
// by minimising its window (WebKit, whose new tab is a window of its own), pauses as it goes: it
// keeps its seconds left, and comes back with the track covered and the notice said; the clock
// stands until P, which shows the track as it was, and the clock then runs again.
it(`${ENGINE} keeps the seconds left while its page is hidden, the board covered until P`, async () => {
  const page = await engine.newPage(VIEWPORTS[0], { hides: true });
  try {
    const game = await openGameOn(page, server.url);
    await game.click(...game.button('Cmdstart'));
    await game.moveClock(2000);
    const shown = await trackPixels(game);
    await page.evaluate(() => {
      window.quorvelSeen = [];
      document.addEventListener('visibilitychange', () => window.quorvelSeen.push(
        [document.visibilityState, performance.now(), window.quorvelModule.test.timeleft()]));
    });
    await page.hideFor(4000);
    await page.waitForFunction(() => window.quorvelSeen.length === 2);
    const [[hidden, hiddenAt, secondsThen], [visible, visibleAt]] = await page.evaluate(() => window.quorvelSeen);
    assert.deepEqual([hidden, visible], ['hidden', 'visible']);
    assert.ok(visibleAt - hiddenAt >= 3900, `hidden for ${visibleAt - hiddenAt} ms only`);
    assert.ok(secondsThen >= 147, `${secondsThen} seconds left as it hid`);
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1200)));  // a second more, shown
    assert.equal(await game.hook('paused'), true);
    assert.equal(await game.timeleft(), secondsThen);
    assert.equal(await page.evaluate(() => document.getElementById('announcer').textContent),
                 'Paused while away. Press P to go on.');
    assert.notEqual(await trackPixels(game), shown, 'the track shows while paused');
    await game.key('KeyP');
    assert.equal(await game.hook('paused'), false);
    assert.equal(await trackPixels(game), shown, 'the track as it was');
    await game.moveClock(1000);
    assert.equal(await game.timeleft(), secondsThen - 1);
    assert.deepEqual(await game.faults(), []);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
});

// A first visit in a fresh profile asks the server for the module once for the page (the loader
// compiles the answer the page's head asked for) and once for the service worker's cache; then,
// with the server gone, the service worker brings the page back, fonts and all, and it plays.
it(`${ENGINE} fetches the module once and reloads and plays offline`, async () => {
  const site = await serve(SITE);
  const page = await engine.newPage(VIEWPORTS[0]);
  try {
    const game = await openGameOn(page, site.url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    assert.equal(site.asked('/quorvel.wasm'), 2, 'the page asked for the module more than once');
    await site.stop();
    const refused = await fetch(site.url).then(() => false, () => true);
    assert.ok(refused, 'the server still answers');
    await page.reload();
    await waitUntilReady(page);
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
    assert.equal(await page.evaluate(() => document.fonts.check('bold 13px "Quorvel Sans"')), true);
    await game.refresh();
    await game.click(...game.button('Cmdstart'));
    assert.equal(await game.level(), 1);
    await game.clickCell('a', 1);
    for (const colour of await game.cellCorners('a', 1)) assert.deepEqual(colour, GREEN);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
    await site.stop();
  }
});
