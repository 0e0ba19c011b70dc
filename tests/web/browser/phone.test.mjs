// The page on a phone, in Chromium as a phone with touch: held sideways the board takes the
// screen's whole height, so that each column's pitch leaves a finger 24 CSS px (WCAG 2.5.8), with
// "How to play" a "?" over the board's black margin that opens its text as a sheet and closes
// it again by touch and by keys; upright it is as before, and a HiDPI laptop keeps the line below
// the board. Pinched to zoom, the canvas holds as many pixels as the zoomed view shows, a tap
// takes the cell under it, and zoomed out again the big backing store is given back. The safe
// area's insets keep the board clear of a notch.
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { launchBrowser } from '../support/browser.mjs';
import { openGame } from '../support/game.mjs';
import { serve } from '../support/server.mjs';

const GREEN = [0, 255, 0];
const PITCH = 24;  // CSS px of room per target
const PHONES = [[844, 390], [896, 414], [915, 412], [740, 360], [667, 375]];
const RATIOS = [2, 3, 3.5];

let browser, server;
before(async () => {
  server = await serve(process.env.QUORVEL_TEST_SITE);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

async function onScreen({ width, height, ratio, touch = true }, beforeLoad = async () => {}) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio,
                                             hasTouch: touch, isMobile: touch, serviceWorkers: 'block' });
  await beforeLoad(context, await context.newPage());
  return openGame(context, server.url);
}

// The board, its column pitch and the Quit button in CSS px, against the viewport; whether the
// page scrolls, and where the "How to play" summary stands.
async function layout(game) {
  const [a0, a1] = [await game.cell('a', 0), await game.cell('a', 1)];
  const scale = game.box.width / game.facts.width;
  const [qx, qy] = game.button('Cmdquit');
  return game.page.evaluate(([pitch, quit]) => {
    const box = document.getElementById('quorvel').getBoundingClientRect();
    const summary = document.querySelector('#howto summary').getBoundingClientRect();
    const page = document.documentElement;
    return { pitch, quit, box: [box.left, box.top, box.right, box.bottom], view: [innerWidth, innerHeight],
             summary: [summary.left, summary.top, summary.right, summary.bottom],
             folded: document.getElementById('howto').classList.contains('folded'),
             scrolls: page.scrollWidth > innerWidth || page.scrollHeight > innerHeight || scrollY !== 0 };
  }, [Math.abs(a0.x - a1.x) * scale, game.at(qx, qy)]);
}

// `inner` lies inside `outer` (both left, top, right, bottom), give or take a device pixel.
function assertInside(inner, outer, ratio, what) {
  const slack = 1 / ratio;
  assert.ok(inner[0] >= outer[0] - slack && inner[1] >= outer[1] - slack &&
            inner[2] <= outer[2] + slack && inner[3] <= outer[3] + slack, `${what}: ${inner} not inside ${outer}`);
}

// The sheet's state as the player sees it: open, over the whole viewport, its first paragraph and
// its close button in view, with the page behind it not scrolled.
const sheet = (game) => game.page.evaluate(() => {
  const howto = document.getElementById('howto');
  const rect = (element) => { const r = element.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
  const page = document.documentElement;
  return { open: howto.open, sheet: rect(howto), text: rect(howto.querySelector('p')), close: rect(howto.querySelector('.close')),
           view: [0, 0, innerWidth, innerHeight], pageScrolls: page.scrollHeight > innerHeight || scrollY !== 0,
           focused: document.activeElement.tagName };
});

const middle = ([left, top, right, bottom]) => [(left + right) / 2, (top + bottom) / 2];
const size = ([left, top, right, bottom]) => Math.min(right - left, bottom - top);

describe('a phone held sideways', () => {
  const table = [];
  after(() => console.log(`pitch in CSS px:\n${table.join('\n')}`));
  for (const [width, height] of PHONES) {
    for (const ratio of RATIOS) {
      // The board at the screen's whole height (the only room it can have: 360 CSS px gives 23.9),
      // whole with its Quit button, and the "?" a target of its own beside it; the sheet opened by
      // a tap closes by its button, and opened by Enter closes by Escape, handing the keyboard
      // back to the "?".
      it(`gives the board the whole height of ${width} x ${height} at ratio ${ratio}, help in a sheet`, async () => {
        const game = await onScreen({ width, height, ratio });
        try {
          const at = await layout(game);
          table.push(`${width} x ${height} at ${ratio}: ${at.pitch.toFixed(2)}`);
          const view = [0, 0, width, height];
          assertInside(at.box, view, ratio, 'the board');
          assert.ok(at.box[3] - at.box[1] >= height - 1 / ratio, `the board ${at.box[3] - at.box[1]} high in ${height}`);
          if (height >= 375) assert.ok(at.pitch >= PITCH, `pitch ${at.pitch}`);
          assertInside([...at.quit, ...at.quit], view, ratio, 'Quit');
          assert.equal(at.folded, true);
          assertInside(at.summary, view, ratio, 'the "?"');
          assert.ok(size(at.summary) >= PITCH, `the "?" ${size(at.summary)} across`);
          assert.equal(at.scrolls, false);

          await game.page.touchscreen.tap(...middle(at.summary));
          await game.page.waitForFunction(() => document.getElementById('howto').open);
          let seen = await sheet(game);
          assert.deepEqual(seen.sheet, seen.view, 'the sheet covers the page');
          assertInside(seen.text, seen.view, ratio, 'its text');
          assertInside(seen.close, seen.view, ratio, 'its close button');
          assert.ok(size(seen.close) >= PITCH, `the close button ${size(seen.close)} across`);
          assert.equal(seen.pageScrolls, false);
          await game.page.touchscreen.tap(...middle(seen.close));
          await game.page.waitForFunction(() => !document.getElementById('howto').open);

          await game.page.focus('#howto summary');
          await game.page.keyboard.press('Enter');
          await game.page.waitForFunction(() => document.getElementById('howto').open);
          await game.page.keyboard.press('Escape');
          seen = await sheet(game);
          assert.deepEqual([seen.open, seen.focused, seen.pageScrolls], [false, 'SUMMARY', false], 'closed by Escape');
          assert.deepEqual(await layout(game), at, 'the board as before');

          const c = await game.cell('a', 1);
          await game.tap(...game.button('Cmdstart'));
          await game.tap(c.cx, c.cy);
          for (const colour of await game.cellCorners('a', 1)) assert.deepEqual(colour, GREEN);
          assert.deepEqual(game.errors, []);
        } finally {
          await game.page.context().close();
        }
      });
    }
  }

  // Upright the page is as it was: the turn-sideways line and "How to play" below the board. A
  // HiDPI laptop at 100 % (ratio 2, a large viewport) shows the board above its own size with the
  // line, and keeps it.
  for (const screen of [{ width: 390, height: 844, ratio: 3 }, { width: 1440, height: 800, ratio: 2, touch: false }]) {
    it(`keeps "How to play" below the board at ${screen.width} x ${screen.height}, ratio ${screen.ratio}`, async () => {
      const game = await onScreen(screen);
      try {
        const at = await layout(game);
        assert.equal(at.folded, false);
        assert.ok(at.summary[1] >= at.box[3] && at.summary[3] <= screen.height, `the line at ${at.summary}`);
        assert.equal(at.scrolls, false);
      } finally {
        await game.page.context().close();
      }
    });
  }
});

// The canvas's pixels per CSS pixel of the board as it lays out, every canvas's pixels, the zoom.
const backing = (game) => game.page.evaluate(() => {
  const canvas = document.getElementById('board');
  return { perCss: canvas.width / document.getElementById('quorvel').getBoundingClientRect().width,
           pixels: [...document.querySelectorAll('canvas')].reduce((sum, c) => sum + c.width * c.height, 0),
           width: canvas.width, zoom: visualViewport.scale,
           view: [visualViewport.offsetLeft, visualViewport.offsetTop, visualViewport.width, visualViewport.height] };
});

// The page as it shows (the zoomed view from its top left corner, where the headless engine
// keeps it), and the canvas's own pixels around some cells, which the zoomed view shows one to a
// device pixel: pictures for the eye.
async function screenshot(game, name) {
  await writeFile(await pictureFile(name), await game.page.screenshot({ scale: 'device' }));
}
async function saveCanvasPart(game, name, cells) {
  const margin = 24;
  const x = Math.min(...cells.map((c) => c.x)) - margin, y = Math.min(...cells.map((c) => c.y)) - margin;
  const right = Math.max(...cells.map((c) => c.x + c.width)) + margin;
  const bottom = Math.max(...cells.map((c) => c.y + c.height)) + margin;
  const png = await game.page.evaluate(async ([x, y, width, height]) => {
    const canvas = document.getElementById('board');
    const ratio = canvas.width / QUORVEL_FACTS.width;
    const part = new OffscreenCanvas(Math.round(width * ratio), Math.round(height * ratio));
    part.getContext('2d').drawImage(canvas, Math.round(x * ratio), Math.round(y * ratio), part.width, part.height,
                                    0, 0, part.width, part.height);
    const bytes = new Uint8Array(await (await part.convertToBlob()).arrayBuffer());
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, [x, y, right - x, bottom - y]);
  await writeFile(await pictureFile(name), Buffer.from(png, 'base64'));
}
async function pictureFile(name) {
  const folder = join(process.env.QUORVEL_WEB_SCREENSHOTS, 'phone');
  await mkdir(folder, { recursive: true });
  return join(folder, name);
}

describe('pinched to zoom at 844 x 390, ratio 3', () => {
  // At page scale 2 and 3 the canvas holds ratio x zoom pixels per CSS pixel, and a tap on a cell
  // in the zoomed view takes it; back at 1 the canvas is its old size, and the zoomed one's
  // memory is given back.
  it('paints the board at the zoomed view\'s device pixels and gives them back', async () => {
    const game = await onScreen({ width: 844, height: 390, ratio: 3 });
    try {
      const devtools = await game.page.context().newCDPSession(game.page);
      await game.tap(...game.button('Cmdstart'));
      await screenshot(game, 'sideways.png');
      const base = await backing(game);
      assert.ok(Math.abs(base.perCss - 3) < 0.01, `${base.perCss} canvas pixels per CSS pixel`);
      for (const [zoom, column] of [[2, 1], [3, 0]]) {
        await devtools.send('Emulation.setPageScaleFactor', { pageScaleFactor: zoom });
        await game.page.waitForFunction((zoom) => Math.abs(document.getElementById('board').width /
          document.getElementById('quorvel').getBoundingClientRect().width - 3 * zoom) < 0.01, zoom);
        const seen = await backing(game);
        assert.equal(seen.zoom, zoom);
        const c = await game.cell('a', column);
        const [x, y] = game.at(c.cx, c.cy);
        const [left, top, width, height] = seen.view;
        assert.ok(x > left && x < left + width && y > top && y < top + height, `the cell at ${x}, ${y} in view ${seen.view}`);
        await game.page.touchscreen.tap(x, y);
        for (const colour of await game.cellCorners('a', column)) assert.deepEqual(colour, GREEN, `at zoom ${zoom}`);
        if (zoom === 3) {
          await screenshot(game, 'zoomed-3.png');
          await saveCanvasPart(game, 'zoomed-3-columns-0-1.png', [await game.cell('a', 0), await game.cell('a', 1),
                                                                  await game.cell('c', 0), await game.cell('c', 1)]);
        }
      }
      await devtools.send('Emulation.setPageScaleFactor', { pageScaleFactor: 1 });
      await game.page.waitForFunction((width) => document.getElementById('board').width === width, base.width);
      const back = await backing(game);
      assert.ok(back.pixels <= base.pixels * 2, `${back.pixels} canvas pixels after zooming out, ${base.pixels} before`);
      assert.deepEqual(await game.faults(), []);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.page.context().close();
    }
  });

  // A pinch synthesized as a finger's gesture, where the headless engine honours it (it may leave
  // the page's scale as it was): the same crisp board.
  it('paints a pinch the fingers make crisp too', async (t) => {
    const game = await onScreen({ width: 844, height: 390, ratio: 3 });
    try {
      const devtools = await game.page.context().newCDPSession(game.page);
      const c = await game.cell('a', 0);
      const [x, y] = game.at(c.cx, c.cy);
      await devtools.send('Input.synthesizePinchGesture', { x, y, scaleFactor: 3, gestureSourceType: 'touch' });
      const zoom = await game.page.evaluate(() => visualViewport.scale);
      if (zoom === 1) {
        t.skip('this engine leaves a synthesized pinch unzoomed');
        return;
      }
      await game.page.waitForFunction((zoom) => Math.abs(document.getElementById('board').width /
        document.getElementById('quorvel').getBoundingClientRect().width - 3 * zoom) < 0.05, zoom);
    } finally {
      await game.page.context().close();
    }
  });
});

// A phone with a notch on its left, sideways (insets of an iPhone's 47 CSS px and its home bar's
// 21): the board, the Quit button and the "?" stay inside the safe area.
it('keeps the board and its controls clear of the notch', async () => {
  const insets = { top: 0, left: 47, right: 47, bottom: 21 };
  const game = await onScreen({ width: 844, height: 390, ratio: 3 }, async (context, page) => {
    const devtools = await context.newCDPSession(page);
    await devtools.send('Emulation.setSafeAreaInsetsOverride', { insets });
  });
  try {
    const at = await layout(game);
    const safe = [insets.left, insets.top, 844 - insets.right, 390 - insets.bottom];
    assertInside(at.box, safe, 3, 'the board');
    assertInside([...at.quit, ...at.quit], safe, 3, 'Quit');
    assertInside(at.summary, safe, 3, 'the "?"');
    assert.ok(at.box[3] - at.box[1] >= safe[3] - safe[1] - 1 / 3, 'the board takes the safe height');
    assert.equal(at.scrolls, false);
  } finally {
    await game.page.context().close();
  }
});
