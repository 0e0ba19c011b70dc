// The page zoomed as a player's Ctrl+Plus zooms it, in the engine QUORVEL_ENGINE names (chromium
// or firefox): the pixel ratio multiplied and the viewport divided by the zoom, in the same
// window of 1100 x 700 device pixels, and in a window of the engine's own, zoomed by the keys
// themselves on an X display (xvfb-run gives the test one). The board never stands smaller on
// screen than at 100 %, the page's own text grows, nothing scrolls, clicks land on the zoomed
// cells, and "How to play" opened comes into view, with the board fitted to the room its scroll
// bar leaves.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, afterEach, before, describe, it } from 'node:test';

import { chromium } from 'playwright-core';

import { CHROMIUM } from '../support/browser.mjs';
import { openEngine, PuppeteerPage } from '../support/engines.mjs';
import { openGameOn } from '../support/game.mjs';
import { serve } from '../support/server.mjs';

const ENGINE = process.env.QUORVEL_ENGINE || 'chromium';
const FIREFOX = process.env.QUORVEL_FIREFOX || '/usr/bin/firefox-esr';
const WINDOW = { width: 1100, height: 700 };
const ZOOMS = [1, 2, 4];
const GREEN = [0, 255, 0];

let engine, server, page;
before(async () => {
  server = await serve(process.env.QUORVEL_TEST_SITE);
  engine = await openEngine(ENGINE);
  page = await engine.newPage(WINDOW);
});
after(async () => {
  await page?.close();
  await engine?.close();
  await server?.stop();
});
afterEach(() => assert.deepEqual(page.errors.splice(0), []));

// The window zoomed: Chromium through DevTools' device metrics, Firefox through WebDriver BiDi's
// viewport with its pixel ratio; then the page has seen the new viewport and painted once.
let devtools = null;
async function zoomTo(zoom) {
  const viewport = { width: WINDOW.width / zoom, height: WINDOW.height / zoom };
  if (ENGINE === 'chromium') {
    devtools ??= await page.page.context().newCDPSession(page.page);
    await devtools.send('Emulation.setDeviceMetricsOverride', { ...viewport, deviceScaleFactor: zoom, mobile: false });
  } else {
    await page.page.setViewport({ ...viewport, deviceScaleFactor: zoom });
  }
  await page.waitForFunction(([width, ratio]) => innerWidth === width && devicePixelRatio === ratio,
                             [viewport.width, zoom]);
  await nextFrame();
}

const nextFrame = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

// The board on screen in device pixels, the canvas's own pixels, whether anything scrolls, and
// how high the "How to play" line's text stands on screen.
const measure = () => page.evaluate(() => {
  const box = document.getElementById('quorvel').getBoundingClientRect();
  const root = document.documentElement;
  const summary = document.querySelector('#howto summary');
  return {
    width: Math.round(box.width * devicePixelRatio),
    backing: document.getElementById('board').width,
    inside: box.left >= 0 && box.top >= 0 && box.right <= root.clientWidth && box.bottom <= innerHeight,
    scrolls: root.scrollWidth > innerWidth || root.scrollHeight > innerHeight || scrollY !== 0,
    text: parseFloat(getComputedStyle(summary).fontSize) * devicePixelRatio,
    folded: document.getElementById('howto').classList.contains('folded'),
  };
});

const summaryMiddle = () => page.evaluate(() => {
  const { x, y, width, height } = document.querySelector('#howto summary').getBoundingClientRect();
  return [x + width / 2, y + height / 2];
});

describe(`${ENGINE} zoomed in a ${WINDOW.width} x ${WINDOW.height} window`, () => {
  // Opened at each zoom, and then zoomed while a level is played: at each, the board at least as
  // wide on screen as at 100 %, on whole device pixels, whole in the viewport, with nothing
  // scrolling, the line's text zoomed, and a click turning the cell under it pure green.
  it('keeps the board as large on screen as at 100 % and plays it where it shows', async () => {
    let base;
    const check = async (zoom, when) => {
      const seen = await measure();
      base ??= seen;
      assert.ok(seen.width >= base.width, `${when}: the board ${seen.width} device pixels wide, ${base.width} at 100 %`);
      assert.equal(seen.backing, seen.width, `${when}: one canvas pixel per device pixel`);
      assert.ok(seen.inside, `${when}: the board runs out of the viewport`);
      assert.equal(seen.scrolls, false, `${when}: the page scrolls`);
      assert.equal(seen.text, base.text * zoom, `${when}: the page's text`);
    };
    for (const zoom of ZOOMS) {
      await zoomTo(zoom);
      const game = await openGameOn(page, server.url);
      await check(zoom, `opened at ${zoom * 100} %`);
      await game.click(...game.button('Cmdstart'));
      await game.clickCell('a', 1);
      for (const colour of await game.cellCorners('a', 1)) assert.deepEqual(colour, GREEN, `${zoom * 100} %`);
    }
    await zoomTo(1);
    const game = await openGameOn(page, server.url);
    await game.click(...game.button('Cmdstart'));
    for (const [zoom, lane, column] of [[4, 'b', 1], [2, 'a', 0]]) {
      await zoomTo(zoom);
      await game.refresh();
      await check(zoom, `zoomed to ${zoom * 100} % in play`);
      await game.clickCell(lane, column);
      for (const colour of await game.cellCorners(lane, column)) assert.deepEqual(colour, GREEN, `${zoom * 100} %`);
    }
    assert.deepEqual(await game.faults(), []);
  });

  // Opened, its text comes into view below the line (or the folded button, which stays in reach),
  // and the board is fitted again, whole and centred in the room left of the scroll bar; closed
  // again, the page is the board as before, from its top.
  it('brings "How to play" into view when opened and the board back when closed', async () => {
    for (const zoom of ZOOMS) {
      await zoomTo(zoom);
      await openGameOn(page, server.url);
      const before = await measure();
      await page.mouse.click(...await summaryMiddle());
      await page.waitForFunction(() => scrollY > 0);
      const open = await page.evaluate(() => {
        const text = document.querySelector('#howto p').getBoundingClientRect();
        const line = document.querySelector('#howto summary').getBoundingClientRect();
        const box = document.getElementById('quorvel').getBoundingClientRect();
        const room = document.documentElement.clientWidth;
        return { text: [text.top, text.bottom], line: line.bottom, view: innerHeight,
                 board: [box.left, room - box.right], backing: document.getElementById('board').width,
                 width: Math.round(box.width * devicePixelRatio) };
      });
      const at = `${zoom * 100} %`;
      assert.ok(open.text[0] >= open.line && open.text[0] < open.view / 2, `${at}: the text stands at ${open.text} in ${open.view}`);
      assert.ok(open.line > 0 && open.line <= open.view, `${at}: the line to close it at ${open.line}`);
      assert.ok(open.board.every((side) => side >= 0), `${at}: the board under the scroll bar by ${open.board}`);
      assert.ok(Math.abs(open.board[0] - open.board[1]) <= 1, `${at}: the board off the middle: ${open.board}`);
      assert.equal(open.backing, open.width, `${at}: one canvas pixel per device pixel`);
      if (zoom === 4) await screenshot('howto-open-400.png');
      await page.mouse.click(...await summaryMiddle());
      await page.waitForFunction(() => !document.getElementById('howto').open && scrollY === 0);
      await nextFrame();
      assert.deepEqual(await measure(), before, `${at}: closed again`);
      if (zoom === 4) await screenshot('zoomed-400.png');
    }
  });
});

// A window of the engine's own on the test's X display, tall enough beside its tool bars for the
// board to take the page's whole width, so that a pixel lost across shows; its page as the game's
// helpers drive it, and the way to close it.
async function openWindow() {
  const size = { width: WINDOW.width, height: WINDOW.height + 100 };
  if (ENGINE === 'chromium') {
    const browser = await chromium.launch({
      executablePath: CHROMIUM, headless: false, ignoreDefaultArgs: ['--hide-scrollbars'],
      args: ['--disable-gpu', '--no-first-run', `--window-size=${size.width},${size.height}`, '--window-position=0,0'],
    });
    const shown = await (await browser.newContext({ viewport: null })).newPage();
    const errors = [];
    shown.on('pageerror', (error) => errors.push(error.message));
    shown.errors = errors;
    return { page: shown, close: () => browser.close() };
  }
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: false,
                                           args: [`--width=${size.width}`, `--height=${size.height}`] });
  const [first] = await browser.pages();
  return { page: new PuppeteerPage(first), close: () => browser.close() };
}

// Ctrl+Plus pressed on the engine's own window, as a player zooms, step by step from 100 to 400 %
// (Chromium's 110, 125, 150, ...; Firefox's 110, 120, 133, ...), keyed with xdotool: the zooms
// whose viewport is no whole number of CSS pixels too. At every step the board is at least as wide
// on screen as at 100 % and whole in the viewport, on whole device pixels, with nothing
// scrolling; at 400 % a click turns its cell green.
it(`keeps the board as large at every step of Ctrl+Plus in ${ENGINE}'s window`, async () => {
  assert.ok(process.env.DISPLAY, 'no X display to open a window on');
  const window = await openWindow();
  try {
    const shown = window.page;
    const game = await openGameOn(shown, server.url);
    const [id] = execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^Quorvel'], { encoding: 'utf8' })
      .trim().split('\n');
    execFileSync('xdotool', ['windowfocus', '--sync', id]);
    const seen = [];
    for (let ratio = 1; ratio < 4 && seen.length < 20;) {
      if (seen.length > 0) {
        execFileSync('xdotool', ['key', '--clearmodifiers', 'ctrl+plus']);
        await shown.waitForFunction((before) => devicePixelRatio > before, ratio);
        await shown.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      }
      const at = await shown.evaluate(() => {
        const box = document.getElementById('quorvel').getBoundingClientRect();
        const root = document.documentElement;
        return { ratio: devicePixelRatio, width: Math.round(box.width * devicePixelRatio),
                 backing: document.getElementById('board').width,
                 inside: box.left >= 0 && box.top >= 0 && box.right <= root.clientWidth && box.bottom <= innerHeight,
                 scrolls: root.scrollWidth > innerWidth || root.scrollHeight > innerHeight };
      });
      ratio = at.ratio;
      seen.push(at);
    }
    const [base] = seen;
    for (const at of seen) {
      const zoom = `${Math.round(at.ratio * 100)} %`;
      assert.ok(at.width >= base.width, `${zoom}: the board ${at.width} device pixels wide, ${base.width} at 100 %`);
      assert.equal(at.backing, at.width, `${zoom}: one canvas pixel per device pixel`);
      assert.deepEqual([at.inside, at.scrolls], [true, false], `${zoom}: whole, with nothing scrolling`);
    }
    assert.equal(seen[seen.length - 1].ratio, 4, `the steps: ${seen.map((at) => at.ratio)}`);
    await game.refresh();
    await game.click(...game.button('Cmdstart'));
    await game.clickCell('b', 1);
    for (const colour of await game.cellCorners('b', 1)) assert.deepEqual(colour, GREEN, 'at 400 %');
    assert.deepEqual(shown.errors, []);
  } finally {
    await window.close();
  }
});

// The page as it shows, for the eye. Playwright's own screenshot puts its viewport back, so
// Chromium's is taken through DevTools.
async function screenshot(name) {
  const folder = join(process.env.QUORVEL_WEB_SCREENSHOTS, 'zoom');
  await mkdir(folder, { recursive: true });
  const path = join(folder, `${ENGINE}-${name}`);
  if (ENGINE !== 'chromium') return page.screenshot(path);
  const { data } = await devtools.send('Page.captureScreenshot', { format: 'png' });
  return writeFile(path, Buffer.from(data, 'base64'));
}
