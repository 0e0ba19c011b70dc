// The page in the browser's colour schemes (Chromium's media emulation, and Firefox's preferences
// for a dark system and for its own colours over the page's): light as ever, dark with the
// browser's own button colours, and in forced colours with the system's; in each, a selected
// cell's digit and a plain cell's digit are measured on the canvas at 4.5:1 or more against what
// they stand on, as are the page's own buttons and text. A change of scheme while a level is
// played repaints the board in the new colours, the route kept.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { launchBrowser } from '../support/browser.mjs';
import { openEngine } from '../support/engines.mjs';
import { openGame, openGameOn } from '../support/game.mjs';
import { serve } from '../support/server.mjs';

const GREEN = [0, 255, 0], BLACK = [0, 0, 0], LIGHT_FACE = [239, 239, 239];
const LEGIBLE = 4.5;
const pictures = join(process.env.QUORVEL_WEB_SCREENSHOTS, 'schemes');

// WCAG's contrast ratio of two [r, g, b] colours.
function contrast(first, second) {
  const luminance = (rgb) => {
    const [r, g, b] = rgb.map((c) => c / 255).map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [a, b] = [luminance(first), luminance(second)].sort((x, y) => y - x);
  return (a + 0.05) / (b + 0.05);
}

// A cell as the canvas shows it: the colour most of it shows is what its digit stands on, and the
// digit's ink is the pixel farthest from that, where a stroke covers a whole pixel.
async function measureCell(game, lane, column) {
  const c = await game.cell(lane, column);
  const pixels = await game.page.evaluate((c) => {
    const canvas = document.getElementById('board');
    const ratio = canvas.width / QUORVEL_FACTS.width;
    const inset = 1;
    const data = canvas.getContext('2d').getImageData(Math.round(c.x * ratio) + inset, Math.round(c.y * ratio) + inset,
                                                      Math.round(c.width * ratio) - 2 * inset,
                                                      Math.round(c.height * ratio) - 2 * inset).data;
    const found = [];
    for (let i = 0; i < data.length; i += 4) found.push([data[i], data[i + 1], data[i + 2]]);
    return found;
  }, c);
  const counts = new Map();
  for (const pixel of pixels) counts.set(pixel.join(), (counts.get(pixel.join()) || 0) + 1);
  const back = [...counts.entries()].sort((x, y) => y[1] - x[1])[0][0].split(',').map(Number);
  const ink = pixels.reduce((best, pixel) => (contrast(pixel, back) > contrast(best, back) ? pixel : best), back);
  return { back, ink, ratio: contrast(ink, back) };
}

// An HTML element's text against its background (or the page's, where its own is transparent).
function htmlContrast(page, selector) {
  return page.evaluate((selector) => {
    const rgb = (css) => css.match(/[\d.]+/g).slice(0, 3).map(Number);
    const element = document.querySelector(selector);
    let back = element;
    while (back && getComputedStyle(back).backgroundColor === 'rgba(0, 0, 0, 0)') back = back.parentElement;
    return { text: rgb(getComputedStyle(element).color), back: rgb(getComputedStyle(back || document.body).backgroundColor) };
  }, selector).then(({ text, back }) => contrast(text, back));
}

// The scheme's media, and what its board must show: the light board exactly as ever; the dark
// one on the browser's dark button face; forced colours on the system's, the selection not green.
const SCHEMES = [
  { name: 'light', media: { colorScheme: 'light', forcedColors: 'none' },
    check: ({ selected, plain }) => {
      assert.deepEqual([plain.back, selected.back, selected.ink, plain.ink], [LIGHT_FACE, GREEN, BLACK, BLACK]);
    } },
  { name: 'dark', media: { colorScheme: 'dark', forcedColors: 'none' },
    check: ({ selected, plain }) => {
      // The browser's dark face, darker than the light one, with its light text.
      assert.ok(contrast(plain.back, BLACK) < contrast(LIGHT_FACE, BLACK) / 2, `a dark face, not ${plain.back}`);
      assert.ok(contrast(plain.ink, BLACK) > 10, `light text, not ${plain.ink}`);
      assert.deepEqual(selected.back, GREEN);
    } },
  { name: 'forced-dark', media: { colorScheme: 'dark', forcedColors: 'active' },
    check: ({ selected }) => assert.notDeepEqual(selected.back, GREEN) },
  { name: 'forced-light', media: { colorScheme: 'light', forcedColors: 'active' },
    check: ({ selected }) => assert.notDeepEqual(selected.back, GREEN) },
];

const DARK_FACE = SCHEMES[1].check, FORCED = SCHEMES[2].check;
const FIREFOX_SCHEMES = [
  { name: 'firefox-dark', prefs: { 'ui.systemUsesDarkTheme': 1 }, check: DARK_FACE },
  { name: 'firefox-forced', prefs: { 'browser.display.document_color_use': 2 }, check: FORCED },
];

let server, browser, firefox;
before(async () => {
  server = await serve(process.env.QUORVEL_TEST_SITE);
  browser = await launchBrowser();
  firefox = await openEngine('firefox');
  await mkdir(pictures, { recursive: true });
});
after(async () => {
  await firefox?.close();
  await browser?.close();
  await server?.stop();
});

async function openIn(media) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 700 }, ...media });
  return openGame(context, server.url);
}

// Level 1 with column 1 selected along the route, column 0 not.
async function selectColumn1(game) {
  await game.click(...game.button('Cmdstart'));
  await game.clickCell(await game.route(1), 1);
}

async function measureSelection(game) {
  const lane = await game.route(1);
  return { selected: await measureCell(game, lane, 1), plain: await measureCell(game, lane, 0) };
}

// The measures every scheme must pass, with its own check; the picture is kept under its name.
async function checkScheme(game, scheme, shoot) {
  assert.ok(await htmlContrast(game.page, '#Cmdstart') >= LEGIBLE, 'Start');
  assert.ok(await htmlContrast(game.page, '#howto summary') >= LEGIBLE, 'How to play');
  await selectColumn1(game);
  const measured = await measureSelection(game);
  await shoot(join(pictures, `${scheme.name}.png`));
  assert.ok(measured.selected.ratio >= LEGIBLE, `selected digit ${measured.selected.ratio.toFixed(2)}:1`);
  assert.ok(measured.plain.ratio >= LEGIBLE, `plain digit ${measured.plain.ratio.toFixed(2)}:1`);
  scheme.check(measured);
  console.log(`${scheme.name}: selected digit ${measured.selected.ratio.toFixed(2)}:1 on ${measured.selected.back}, ` +
              `plain digit ${measured.plain.ratio.toFixed(2)}:1 on ${measured.plain.back}`);
  assert.deepEqual(game.errors, []);
}

describe('the page in every colour scheme', () => {
  for (const scheme of SCHEMES) {
    it(`${scheme.name}: every digit and the page's own text are legible`, async () => {
      const game = await openIn(scheme.media);
      try {
        await checkScheme(game, scheme, (path) => game.page.screenshot({ path }));
      } finally {
        await game.page.context().close();
      }
    });
  }

  it('follows a change of scheme at once, the route kept', async () => {
    const game = await openIn(SCHEMES[0].media);
    try {
      await selectColumn1(game);
      const light = await measureSelection(game);
      for (const scheme of [SCHEMES[1], SCHEMES[2], SCHEMES[0]]) {
        await game.page.emulateMedia(scheme.media);
        // A browser tells a media query's change in a rendering update: the one after next is
        // past it.
        await game.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        const measured = await measureSelection(game);
        scheme.check(measured);
        assert.ok(measured.selected.ratio >= LEGIBLE, `${scheme.name}: selected digit`);
      }
      assert.deepEqual(await measureSelection(game), light);  // light again, exactly, and still selected
      assert.deepEqual(game.errors, []);
    } finally {
      await game.page.context().close();
    }
  });
});

describe('the page in Firefox\'s schemes', () => {
  for (const scheme of FIREFOX_SCHEMES) {
    it(`${scheme.name}: every digit and the page's own text are legible`, async () => {
      const page = await firefox.newPage({ width: 1100, height: 700 }, { prefs: scheme.prefs });
      try {
        const game = await openGameOn(page, server.url);
        await checkScheme(game, scheme, (path) => page.screenshot(path));
      } finally {
        await page.close();
      }
    });
  }
});
