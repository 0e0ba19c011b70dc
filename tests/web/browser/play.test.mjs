// The browser version in headless Chromium with real mouse and keyboard input: the page, clicks
// on the canvas, the buttons and access keys, the countdown and the keyboard cursor.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { launchBrowser } from '../support/browser.mjs';
import { LANES, nativeElements, openGame } from '../support/game.mjs';
import { siteAndBrowser } from '../support/fixture.mjs';

const GREEN = [0, 255, 0], RED = [255, 0, 0];

const testbed = siteAndBrowser();

async function fresh() {
  const game = await openGame(testbed.browser.context, testbed.server.url);
  return game;
}

describe('the page', () => {
  it('has its title, icon, manifest, board of its logical size in CSS pixels and a canvas at the pixel ratio', async () => {
    const game = await fresh();
    const page = game.page;
    assert.equal(await page.title(), 'Quorvel');
    assert.deepEqual(await page.evaluate(() => {
      const board = document.getElementById('quorvel');
      return [board.offsetWidth, board.offsetHeight];
    }), [game.facts.width, game.facts.height]);
    assert.ok(await page.locator('link[rel=icon]').count() > 0);
    assert.ok(await page.locator('link[rel=manifest]').count() === 1);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('board');
      return [c.width, c.height, devicePixelRatio, document.fonts.check('bold 13px "Quorvel Sans"'),
              document.fonts.check('italic 900 19px "Quorvel Black"')];
    });
    const scale = game.box.width / game.facts.width;
    assert.deepEqual(canvas, [Math.round(game.facts.width * scale), Math.round(game.facts.height * scale), 1, true, true]);
    // The manifest names the game, and every icon it and the page name is there.
    const installable = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const icons = [...manifest.icons.map((icon) => new URL(icon.src, document.baseURI).href),
                     ...[...document.querySelectorAll('link[rel=icon]')].map((link) => link.href)];
      const found = await Promise.all(icons.map(async (href) => (await fetch(href)).ok));
      return [manifest.name, manifest.display, found.every(Boolean), icons.length];
    });
    assert.deepEqual(installable, ['Quorvel', 'standalone', true, 9]);
    // The buttons are real buttons in their places, access letters underlined.
    const start = page.locator('#Cmdstart');
    assert.equal(await start.evaluate((b) => b.tagName), 'BUTTON');
    assert.equal(await start.locator('u').textContent(), 'S');
    assert.equal(await start.textContent(), 'Start');
    const place = await start.boundingBox();
    assert.deepEqual([place.x - game.box.x, place.y - game.box.y, place.width, place.height].map((v) => Math.round(v / scale)),
                     [432, 328, 137, 25]);
    assert.deepEqual(game.errors, []);
  });

  // Chromium's own check of what installing needs: the icons of 192 and 512 pixels among them.
  it('is installable, with a maskable icon and one for iOS', async () => {
    const game = await fresh();
    const session = await game.page.context().newCDPSession(game.page);
    try {
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    } finally {
      await session.detach();
    }
    const icons = await game.page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      return [manifest.icons.filter((icon) => icon.purpose === 'maskable').map((icon) => icon.sizes),
              document.querySelector('link[rel=apple-touch-icon]').sizes.value, manifest.theme_color];
    });
    assert.deepEqual(icons, [['512x512'], '180x180', '#1d4fd6']);
  });

  // The board is a Tab stop only while a level is played: between games its keys do nothing.
  it('keeps the desktop tab order: Start, Continue, Quit, New game, then the board', async () => {
    const game = await fresh();
    const order = () => game.page.evaluate(() =>
      [...document.querySelectorAll('#quorvel button, #quorvel [tabindex="0"]')].map((e) => e.id));
    assert.deepEqual(await order(), ['Cmdstart', 'Cmdcont', 'Cmdquit', 'Cmdnew']);
    // "&Start" has the keyboard from the start.
    assert.equal(await game.focused(), 'Cmdstart');
    await game.key('Enter');
    assert.deepEqual(await order(), ['Cmdstart', 'Cmdcont', 'Cmdquit', 'Cmdnew', 'cells']);
    assert.equal(await game.focused(), 'cells');
    await game.key('Shift+Tab');
    assert.equal(await game.focused(), 'Cmdquit');  // the hidden ones are skipped
    await game.key('Tab');
    assert.equal(await game.focused(), 'cells');
    await game.key('Alt+KeyQ');
    assert.deepEqual(await order(), ['Cmdstart', 'Cmdcont', 'Cmdquit', 'Cmdnew']);
  });
});

describe('the mouse', () => {
  it('starts a game with a click on Start, and a click on a cell turns it pure green', async () => {
    const game = await fresh();
    await game.click(...game.button('Cmdstart'));
    assert.equal(await game.level(), 1);
    assert.equal(await game.shown('Cmdstart'), false);
    // "&Start" had the focus: it leaves the screen at once, and the page's tree a moment later,
    // once a screen reader has taken the new focus.
    const start = await game.page.evaluate(() => {
      const button = document.getElementById('Cmdstart');
      const style = getComputedStyle(button);
      return { seen: !button.hidden && style.opacity !== '0', pointer: button.hidden ? 'none' : style.pointerEvents };
    });
    assert.deepEqual(start, { seen: false, pointer: 'none' });
    await game.page.waitForFunction(() => document.getElementById('Cmdstart').hidden, null, { timeout: 5000 });
    assert.equal(await game.page.locator('#Cmdquit').isVisible(), true);
    await game.clickCell('a', 1);
    for (const colour of await game.cellCorners('a', 1)) assert.deepEqual(colour, GREEN);
    const native = nativeElements(['start', 'click a 1']);
    assert.equal(await game.caption('Lbltotal1'), native.Lbltotal1.caption);
    assert.equal(await game.caption('Lbltavoite2'), native.Lbltavoite2.caption);
    // A second cell, along lane b of column 0, with the total again as the native game counts it.
    await game.clickCell('b', 0);
    const second = nativeElements(['start', 'click a 1', 'click b 0']);
    assert.equal(await game.caption('Lbltotal1'), second.Lbltotal1.caption);
    assert.equal(await game.shown('Lbllevelcomp'), second.Lbllevelcomp.visible);
  });

  it('counts a double click once: the completing cell gives 150 points, not 300', async () => {
    const game = await fresh();
    await game.click(...game.button('Cmdstart'));
    await game.clickCell(await game.route(1), 1);
    const last = await game.cell(await game.route(0), 0);
    await game.dblclick(last.cx, last.cy);
    assert.equal(await game.shown('Lbllevelcomp'), true);
    assert.equal(await game.caption('Lblscore2'), ' 150');
  });

  it('makes no click of a press released on another cell or off the board', async () => {
    const game = await fresh();
    await game.click(...game.button('Cmdstart'));
    const a = await game.cell('a', 1), b = await game.cell('b', 1);
    await game.press(a.cx, a.cy);
    await game.release(b.cx, b.cy);
    await game.press(a.cx, a.cy);
    await game.release(a.cx + 400, a.cy + 300);
    for (const lane of LANES) assert.notDeepEqual((await game.cellCorners(lane, 1))[0], GREEN);
    assert.equal(await game.caption('Lbltotal1'), nativeElements(['start']).Lbltotal1.caption);
  });

  it('lets hidden buttons take no clicks', async () => {
    const game = await fresh();
    await game.click(...game.button('Cmdquit'));            // Quit is hidden before a game
    assert.equal(await game.shown('Cmdnew'), false);
    await game.click(...game.button('Cmdstart'));
    await game.click(...game.button('Cmdstart'));           // Continue is hidden while a level is played
    assert.equal(await game.level(), 1);
    await game.click(...game.button('Cmdquit'));
    assert.equal(await game.shown('Cmdnew'), true);
    await game.click(...game.button('Cmdquit'));            // the game is over and Quit hidden: this reaches nothing
    assert.equal(await game.shown('Cmdquit'), false);
    assert.deepEqual(await game.faults(), []);
  });
});

describe('the keyboard', () => {
  it('presses the buttons with Alt+S, Alt+Q and Alt+N, and the solution shows the route in red', async () => {
    const game = await fresh();
    await game.key('Alt+KeyQ');  // no game yet: nothing to quit
    assert.equal(await game.shown('Cmdnew'), false);
    await game.key('Alt+KeyS');
    assert.equal(await game.level(), 1);
    await game.key('Alt+KeyC');  // Continue is hidden
    assert.equal(await game.level(), 1);
    const player = (await game.route(1)) === 'a' ? 'b' : 'a';
    await game.clickCell(player, 1);
    await game.key('Alt+KeyQ');
    assert.equal(await game.shown('Cmdnew'), true);
    // The computer's digits in pure red on the solution's cells.
    for (let column = 0; column <= 1; ++column) {
      assert.ok(await game.cellPixelsOf(await game.route(column), column, RED) >= 4, `red digit in column ${column}`);
      for (const lane of LANES) {
        if (lane !== (await game.route(column))) assert.equal(await game.cellPixelsOf(lane, column, RED), 0);
      }
    }
    for (const colour of await game.cellCorners(player, 1)) assert.deepEqual(colour, GREEN);
    await game.key('Alt+KeyN');
    assert.equal(await game.page.locator('#Cmdstart').isVisible(), true);
    assert.equal(await game.shown('Cmdnew'), false);
  });

  it('moves the keyboard cursor with the arrows and clicks with the lane letters', async () => {
    const game = await fresh();
    await game.clickCell('a', 1);  // a click on the board leaves the keyboard where it was
    assert.notEqual(await game.focused(), 'cells');
    await game.key('Alt+KeyS');
    assert.equal(await game.focused(), 'cells');
    await game.key('ArrowDown');  // shows the cursor, moved from lane b of column 1 to lane c
    const framed = await game.cell('c', 1);
    assert.deepEqual(await game.pixel(framed.x - 2.5, framed.cy), [255, 255, 0]);  // the frame
    // A screen reader is led to the cell once the level's start has been said.
    await game.page.waitForFunction(() => document.getElementById('cells').getAttribute('aria-activedescendant') === 'cell-c-1');
    const lane = await game.route(1);
    await game.key(lane);
    for (const colour of await game.cellCorners(lane, 1)) assert.deepEqual(colour, GREEN);
    // The cursor moved on toward column 0; a screen reader is led there once the click is said.
    const active = await (await game.page.waitForFunction(() => {
      const toolbar = document.getElementById('cells');
      const name = document.getElementById(toolbar.getAttribute('aria-activedescendant')).getAttribute('aria-label');
      return name.startsWith('column 0') && name;
    })).jsonValue();
    assert.match(active, /^column 0, lane [abc], \d/);
    await game.key(await game.route(0));
    assert.equal(await game.shown('Lbllevelcomp'), true);
    // The live region says the click with its total, the message, the points and the score; the
    // cell's own name says only what the cell shows.
    await game.page.waitForFunction(() => document.getElementById('announcer').textContent.includes('Level completed!'));
    const said = await game.page.evaluate(() => document.getElementById('announcer').textContent);
    assert.match(said, /^column 0, lane [abc], \d, selected, total -?\d+, Level completed! \d+ points, score \d+$/);
    const name = await game.page.evaluate(() => {
      const toolbar = document.getElementById('cells');
      return document.getElementById(toolbar.getAttribute('aria-activedescendant')).getAttribute('aria-label');
    });
    assert.match(name, /^column 0, lane [abc], \d(, selected)?$/);
    // The completed level hands the keyboard to "&Continue"; back on the board, T tells the status.
    assert.equal(await game.focused(), 'Cmdcont');
    await game.page.focus('#cells');
    await game.key('t');
    await game.page.waitForFunction(() => document.getElementById('announcer').textContent.startsWith('Score to count:'));
  });
});

describe('the countdown', () => {
  // On the test build's clock, which the test moves on: no real second is waited for.
  it('ticks with its clock, one second for every second since the start', async () => {
    const game = await fresh();
    await game.click(...game.button('Cmdstart'));
    const started = await game.page.evaluate(() => performance.now());
    await game.moveClock(2000);
    const [left, now] = await game.page.evaluate(() => [window.quorvelModule.test.timeleft(), performance.now()]);
    const due = Math.floor((now - started + 2000) / 1000);
    assert.ok(150 - left <= due && 150 - left >= due - 1, `${150 - left} seconds counted, ${due} due`);
    assert.equal(await game.caption('Lbltime2'), ` ${left}`);
  });
});

// The page on screens of every shape, each in a context of its own with the screen's size,
// pixel ratio and touch: the board fitted, centred and whole, and played by taps.
describe('on every screen', () => {
  let browser;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser?.close(); });

  async function onScreen({ width, height, ratio = 1, touch = false }) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio,
                                               hasTouch: touch, isMobile: touch, serviceWorkers: 'block' });
    return openGame(context, testbed.server.url);
  }
  // The board's place against the viewport, and whether anything on the page scrolls.
  const placement = (game) => game.page.evaluate(() => {
    const box = document.getElementById('quorvel').getBoundingClientRect();
    const page = document.documentElement;
    return { left: box.left, top: box.top, right: innerWidth - box.right, bottom: innerHeight - box.bottom,
             aspect: box.width / box.height, scrolls: page.scrollWidth > innerWidth || page.scrollHeight > innerHeight,
             backing: [document.getElementById('board').width, Math.round(box.width * devicePixelRatio)],
             turn: !document.getElementById('turn').hidden };
  });
  // How many pixels on the screen inside a cell's place, one logical pixel in, are pure green.
  async function greenOnScreen(game, lane, column) {
    const c = await game.cell(lane, column);
    const [x, y] = game.at(c.x + 2, c.y + 2);
    const [right, bottom] = game.at(c.x + c.width - 2, c.y + c.height - 2);
    const shot = await game.page.screenshot({ clip: { x, y, width: right - x, height: bottom - y }, scale: 'device' });
    return game.page.evaluate(async (png) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
      const ctx = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      const data = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
      let green = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] === 0 && data[i + 1] === 255 && data[i + 2] === 0) ++green;
      return green / (data.length / 4);
    }, shot.toString('base64'));
  }

  const screens = [
    { width: 1920, height: 1080 }, { width: 1366, height: 768 },
    { width: 1024, height: 768, ratio: 2, touch: true }, { width: 768, height: 1024, ratio: 3, touch: true },
    { width: 844, height: 390, ratio: 3, touch: true }, { width: 390, height: 844, ratio: 2, touch: true },
  ];
  for (const screen of screens) {
    it(`fits the board into ${screen.width} x ${screen.height}${screen.touch ? ' by touch' : ''} and plays there`, async () => {
      const game = await onScreen(screen);
      try {
        const at = await placement(game);
        for (const side of ['left', 'top', 'right', 'bottom']) assert.ok(at[side] >= 0, `${side} ${at[side]}`);
        assert.ok(Math.abs(at.left - at.right) <= 1, `centred across: ${at.left} and ${at.right}`);
        assert.ok(Math.min(at.left, at.right) <= 9 || Math.min(at.top, at.bottom) <= 40, 'as large as fits');
        assert.ok(Math.abs(at.aspect - game.facts.width / game.facts.height) < 0.005, `aspect ${at.aspect}`);
        assert.equal(at.scrolls, false);
        assert.equal(at.backing[0], at.backing[1], 'one canvas pixel per device pixel');
        assert.equal(at.turn, screen.width === 390, 'the turn-sideways line');
        const act = screen.touch ? (x, y) => game.tap(x, y) : (x, y) => game.click(x, y);
        await act(...game.button('Cmdstart'));
        assert.equal(await game.level(), 1);
        const c = await game.cell('a', 1);
        await act(c.cx, c.cy);
        assert.ok(await greenOnScreen(game, 'a', 1) > 0.6, 'the cell shows pure green');
        assert.deepEqual(game.errors, []);
      } finally {
        await game.page.context().close();
      }
    });
  }

  it('counts quick taps on neighbouring cells, and a double tap on one cell once', async () => {
    const game = await onScreen({ width: 844, height: 390, ratio: 3, touch: true });
    try {
      const tapRoute = async (from, to) => {
        for (let column = from; column >= to; --column) {
          const c = await game.cell(await game.route(column), column);
          await game.tap(c.cx, c.cy);
          await game.page.waitForTimeout(350);
        }
      };
      await game.tap(...game.button('Cmdstart'));
      await tapRoute(1, 0);
      assert.equal(await game.shown('Lbllevelcomp'), true, 'level 1 by taps 350 ms apart');
      await game.tap(...game.button('Cmdstart'));  // Continue
      assert.equal(await game.level(), 2);
      await tapRoute(2, 0);
      assert.equal(await game.shown('Lbllevelcomp'), true, 'level 2 by taps 350 ms apart');
      // A double tap on the cell that completes a level completes it once.
      await game.tap(...game.button('Cmdstart'));
      await tapRoute(3, 1);
      const last = await game.cell(await game.route(0), 0);
      const score = Number(await game.caption('Lblscore2'));
      const left = await game.timeleft();
      await game.tap(last.cx, last.cy);
      await game.tap(last.cx, last.cy);
      assert.equal(await game.shown('Lbllevelcomp'), true);
      const added = Number(await game.caption('Lblscore2')) - score;
      assert.ok(added <= left && added >= left - 1, `${added} points added for ${left} seconds left`);
      assert.deepEqual(await game.faults(), []);
    } finally {
      await game.page.context().close();
    }
  });

  it('takes a tap 10 pixels beside a cell for the cell, where the mouse takes nothing', async () => {
    const game = await onScreen({ width: 1024, height: 768, ratio: 2, touch: true });
    try {
      await game.tap(...game.button('Cmdstart'));
      const a = await game.cell('a', 1);
      await game.click(a.x - 10, a.cy);
      for (const lane of LANES) assert.notDeepEqual((await game.cellCorners(lane, 1))[0], GREEN);
      await game.tap(a.x - 10, a.cy);
      for (const colour of await game.cellCorners('a', 1)) assert.deepEqual(colour, GREEN);
    } finally {
      await game.page.context().close();
    }
  });

  it('fits again on a resize and a turn of the device, within a frame, with the game untouched', async () => {
    const game = await onScreen({ width: 844, height: 390, ratio: 3, touch: true });
    try {
      await game.tap(...game.button('Cmdstart'));
      const first = await game.cell(await game.route(1), 1);
      await game.tap(first.cx, first.cy);
      const state = async () => [await game.level(), await game.caption('Lbltotal1'), await game.caption('Lbltavoite2'),
                                 (await game.cellCorners(await game.route(1), 1))[0]];
      const before = [await state(), await game.timeleft()];
      for (const [width, height] of [[390, 844], [1366, 768], [844, 390]]) {
        await game.page.setViewportSize({ width, height });
        // In the first frame after the change the board already fits the new viewport.
        const fits = await game.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
          const box = document.getElementById('quorvel').getBoundingClientRect();
          resolve(box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight &&
                  Math.abs(box.left - (innerWidth - box.right)) <= 1 &&
                  document.getElementById('board').width === Math.round(box.width * devicePixelRatio));
        })));
        assert.equal(fits, true, `fitted at ${width} x ${height}`);
        await game.refresh();
        assert.deepEqual(await state(), before[0], `the route and the total at ${width} x ${height}`);
        assert.ok(before[1] - await game.timeleft() <= 2, 'the clock ran on');
      }
      const last = await game.cell(await game.route(0), 0);
      await game.tap(last.cx, last.cy);
      assert.equal(await game.shown('Lbllevelcomp'), true);
    } finally {
      await game.page.context().close();
    }
  });

  it('shows the board as it is now on turning back to a size it had, and takes taps there', async () => {
    const game = await onScreen({ width: 844, height: 390, ratio: 3, touch: true });
    const turn = async (width, height) => {
      await game.page.setViewportSize({ width, height });
      await game.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
      await game.refresh();
    };
    try {
      // Taken on the canvas shown again, and then seen on each canvas as it shows again.
      await turn(390, 844);
      await turn(844, 390);
      await game.tap(...game.button('Cmdstart'));
      const c = await game.cell('a', 1);
      await game.tap(c.cx, c.cy);
      for (const [width, height] of [[844, 390], [390, 844], [844, 390], [390, 844]]) {
        await turn(width, height);
        // Upright, the cell is some 19 device pixels across and its edges blend in: a stale canvas
        // would show none of it green.
        const g = await greenOnScreen(game, 'a', 1);
        assert.ok(g > 0.5, `the taken cell shows pure green at ${width} x ${height}: ${g}`);
        const shown = await game.page.evaluate(() => [...document.querySelectorAll('canvas')].filter((canvas) => !canvas.hidden)
          .map((canvas) => [canvas.id, canvas.width, Math.round(canvas.getBoundingClientRect().width * devicePixelRatio)]));
        assert.equal(shown.length, 1, 'one canvas shows');
        assert.equal(shown[0][0], 'board');
        assert.equal(shown[0][1], shown[0][2], 'one canvas pixel per device pixel');
      }
      assert.deepEqual(game.errors, []);
    } finally {
      await game.page.context().close();
    }
  });
});
