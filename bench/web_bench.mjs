#!/usr/bin/env node
// The browser version's figures, side by side in one headless Chromium:
//   node bench/web_bench.mjs [SITE] [BENCH_SITE]    (./dev.sh web-bench builds and runs it)
// - load to the first board paint, against a bare page (one black 1006 x 603 canvas and one
//   button) served the same way, each load in a fresh context (empty cache, no service worker);
//   and the same for a floor page, the bare page painted only once the game's module has
//   compiled and its fonts are in: the part of the figure that no work in the game can remove;
// - the same loads again on a second visit, the game's service worker serving it;
// - a click at level 44 to its painted frame, from the mouse event's time stamp to the end of
//   the board's repaint, and to the next animation frame;
// - the whole site compressed, gzip -9 of every file, added up.
// WEB_BENCH_RUNS sets the loads per page (15), WEB_BENCH_CLICKS the clicks at level 44 (220).
import { cp, mkdtemp, readdir, readFile, rm, stat, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { launchBrowser } from '../tests/web/support/browser.mjs';
import { Game } from '../tests/web/support/game.mjs';
import { serve } from '../tests/web/support/server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../build/web-bench/site'));
const benchSite = resolve(process.argv[3] || join(here, '../build/web-bench/bench-site'));
const RUNS = Number(process.env.WEB_BENCH_RUNS || 15);
const CLICKS = Number(process.env.WEB_BENCH_CLICKS || 220);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

async function files(folder) {
  const out = [];
  for (const entry of await readdir(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) out.push(...await files(path));
    else out.push(path);
  }
  return out;
}

const firstPaint = async (page, url) => {
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', null, { timeout: 15000 });
  return page.evaluate(() => performance.getEntriesByName('quorvel-first-paint')[0].startTime);
};

// Milliseconds from the start of the navigation to the page's first painted board, on a first
// visit.
async function loadTime(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 700 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  const ms = await firstPaint(page, url);
  await context.close();
  return ms;
}

// The same on a second visit: the game's service worker has its files, the bare page the
// browser's cache (the server asks for every file to be checked again).
async function returnTime(browser, url, { worker = false } = {}) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 700 } });
  const page = await context.newPage();
  await firstPaint(page, url);
  if (worker) await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  const ms = await firstPaint(page, url);
  await context.close();
  return ms;
}

async function clickLatency(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 700 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(url + '?frozen-churn');
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  const box = await page.locator('#quorvel').boundingBox();
  const game = new Game(page, box, []);
  await game.playToLevel(44);
  // Listening after the page's own handler, which clicks and repaints at once.
  // The first listener of all, in the capture phase, marks where the page's handler begins.
  await page.evaluate(() => {
    window.benchSamples = [];
    let handled = 0;
    window.addEventListener('pointerup', () => { handled = performance.now(); }, { capture: true });
    window.addEventListener('pointerup', (event) => {
      const painted = performance.now();
      requestAnimationFrame(() => window.benchSamples.push([painted - event.timeStamp, performance.now() - event.timeStamp, painted - handled,
                                                             handled - event.timeStamp]));
    });
  });
  const route = [];
  for (let column = 44; column >= 0; --column) route.push([await game.route(column), column]);
  const places = await Promise.all(route.map(([lane, column]) => game.cell(lane, column)));
  let done = 0;
  while (done < CLICKS) {
    // Down the route to column 1, never completing the level; the next round starts over at 44.
    for (let i = 0; i < places.length - 1 && done < CLICKS; ++i, ++done) {
      await game.click(places[i].cx, places[i].cy);
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
    }
  }
  const samples = await page.evaluate(() => window.benchSamples);
  const level = await game.level();
  await context.close();
  return { level, painted: samples.map((s) => s[0]), frame: samples.map((s) => s[1]), handler: samples.map((s) => s[2]),
           delivery: samples.map((s) => s[3]) };
}

// The same for taps on a phone held sideways (844 x 390 at pixel ratio 3), from the touch's
// pointer event to the end of the repaint in the page's handler. Playwright's taps go through
// DevTools' Input.dispatchTouchEvent, which Chromium turns into a synthetic pointer action that
// its gesture controller sends on at the next frame: the press and the release, both stamped
// when the command came, reach the page together after that frame. The mouse's events are
// injected at once. So both figures are also given from the moment the page has the event (its
// first listener) to the painted board, the part that is the page's, as the same measure for both.
async function tapLatency(browser, url) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(url + '?frozen-churn');
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  const game = new Game(page, await page.locator('#quorvel').boundingBox(), []);
  await game.playToLevel(44);
  await page.evaluate(() => {
    window.benchSamples = [];
    let handled = 0;
    window.addEventListener('pointerup', () => { handled = performance.now(); }, { capture: true });
    window.addEventListener('pointerup', (event) => {
      const painted = performance.now();
      window.benchSamples.push([painted - event.timeStamp, painted - handled, handled - event.timeStamp]);
    });
  });
  const places = [];
  for (let column = 44; column >= 1; --column) places.push(await game.cell(await game.route(column), column));
  for (let done = 0; done < CLICKS;) {
    for (let i = 0; i < places.length && done < CLICKS; ++i, ++done) {
      await game.tap(places[i].cx, places[i].cy);
      // Apart by more than the double-tap time would not change the figure, only its length.
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
    }
  }
  const samples = await page.evaluate(() => window.benchSamples);
  await context.close();
  return samples;
}

// The board fitted again after a change of the viewport, its canvas resized and repainted whole
// at level 44: from the resize event to the end of the page's handler, alternating between a
// phone's two orientations.
async function refitTime(browser, url) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true, serviceWorkers: 'block' });
  const page = await context.newPage();
  // Listening before the page's own handler, from a script that runs before the page's.
  await page.addInitScript(() => {
    window.addEventListener('resize', () => { window.benchResizeHandled = performance.now(); });
  });
  await page.goto(url + '?frozen-churn');
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  await new Game(page, await page.locator('#quorvel').boundingBox(), []).playToLevel(44);
  await page.evaluate(() => {
    window.benchSamples = [];
    window.addEventListener('resize', (event) => {
      const done = performance.now();
      window.benchSamples.push([done - event.timeStamp, done - window.benchResizeHandled]);
    });
  });
  for (let run = 0; run < 40; ++run) {
    await page.setViewportSize(run % 2 ? { width: 844, height: 390 } : { width: 390, height: 844 });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
  }
  const samples = await page.evaluate(() => window.benchSamples);
  await context.close();
  return samples;
}

const sizes = [];
for (const file of await files(site)) {
  sizes.push({ file: file.slice(site.length + 1), raw: (await stat(file)).size, gzip: gzipSync(await readFile(file), { level: 9 }).length });
}
const totalGzip = sizes.reduce((sum, s) => sum + s.gzip, 0);

// The floor page: the game page's own head over a body that only waits, beside the game's
// module and fonts.
const floorSite = await mkdtemp(join(tmpdir(), 'quorvel-floor-'));
const gamePage = await readFile(join(site, 'index.html'), 'utf8');
const floorBody = await readFile(join(here, 'web_floor', 'body.html'), 'utf8');
await writeFile(join(floorSite, 'index.html'), gamePage.slice(0, gamePage.indexOf('</head>') + '</head>'.length) + '\n' + floorBody);
await cp(join(site, 'quorvel.wasm'), join(floorSite, 'quorvel.wasm'));
await cp(join(site, 'fonts'), join(floorSite, 'fonts'), { recursive: true });

const gameServer = await serve(site);
const bareServer = await serve(join(here, 'web_bare'));
const floorServer = await serve(floorSite);
const benchServer = await serve(benchSite);
const browser = await launchBrowser();
try {
  const pages = [
    { server: gameServer, worker: true, first: [], again: [] },
    { server: bareServer, first: [], again: [] },
    { server: floorServer, first: [], again: [] },
  ];
  for (const p of pages) await loadTime(browser, p.server.url);  // one uncounted load of each
  for (let run = 0; run < RUNS; ++run) {
    for (const p of pages) p.first.push(await loadTime(browser, p.server.url));
    for (const p of pages) p.again.push(await returnTime(browser, p.server.url, { worker: p.worker }));
  }
  const [game, bare, floor] = pages;
  const clicks = await clickLatency(browser, benchServer.url);
  const tapSamples = await tapLatency(browser, benchServer.url);
  const refitSamples = await refitTime(browser, benchServer.url);
  const [taps, tapHandler, tapDelivery] = [0, 1, 2].map((i) => tapSamples.map((sample) => sample[i]));
  const [refits, refitHandler] = [0, 1].map((i) => refitSamples.map((sample) => sample[i]));

  const f = (ms) => `${ms.toFixed(1)} ms`;
  console.log(`Chromium ${browser.version()}, ${RUNS} loads of each page, ${clicks.painted.length} clicks at level ${clicks.level}`);
  console.log('');
  console.log('| Figure | Game | Bare page | Game vs bare | Goal |');
  console.log('|---|---|---|---|---|');
  const load = (what, page, goal) => console.log(`| ${what}, median | ${f(median(page.first))} | ${f(median(bare.first))} | ${(median(page.first) / median(bare.first)).toFixed(2)} × | ${goal} |`);
  const again = (what, page) => console.log(`| ${what}, median | ${f(median(page.again))} | ${f(median(bare.again))} | ${(median(page.again) / median(bare.again)).toFixed(2)} × | |`);
  load('load to first board paint', game, '≤ 1.25 × the floor page');
  load('floor page (the module and the fonts, no game) to its paint', floor, '');
  again('second visit, load to first board paint', game);
  again('second visit, floor page to its paint', floor);
  console.log(`| click at level 44 to the painted board, median | ${median(clicks.painted).toFixed(2)} ms (p99 ${percentile(clicks.painted, 0.99).toFixed(2)} ms) | | | ≤ 2 ms |`);
  console.log(`| of which the page's handler, click to painted board, median | ${median(clicks.handler).toFixed(2)} ms | | | |`);
  console.log(`| of which Chromium's delivery of the mouse event to the page, median | ${median(clicks.delivery).toFixed(2)} ms | | | |`);
  console.log(`| tap at level 44 to the painted board, median | ${median(taps).toFixed(2)} ms (p99 ${percentile(taps, 0.99).toFixed(2)} ms) | | | ≤ 2 ms |`);
  console.log(`| of which the page's handler, tap to painted board, median | ${median(tapHandler).toFixed(2)} ms (p99 ${percentile(tapHandler, 0.99).toFixed(2)} ms) | | | ≤ 2 ms |`);
  console.log(`| of which Chromium's hold of the synthetic touch until its next frame, median | ${median(tapDelivery).toFixed(2)} ms | | | |`);
  console.log(`| re-fit after a resize, median | ${median(refits).toFixed(2)} ms (${refits.length} resizes, p99 ${percentile(refits, 0.99).toFixed(2)} ms) | | | ≤ 4 ms |`);
  console.log(`| of which the page's handler, fitted and repainted, median | ${median(refitHandler).toFixed(2)} ms | | | |`);
  console.log(`| load against the floor page, median | ${(median(game.first) / median(floor.first)).toFixed(2)} × the floor page | | | ≤ 1.25 × |`);
  console.log(`| click at level 44 to the next animation frame, median | ${median(clicks.frame).toFixed(2)} ms | | | |`);
  console.log(`| the whole site, gzip -9 of every file added up | ${(totalGzip / 1024).toFixed(1)} KiB (${totalGzip} bytes, ${sizes.length} files) | | | ≤ 150 KB |`);
  console.log('');
  for (const s of sizes.sort((a, b) => b.gzip - a.gzip)) console.log(`  ${s.file}: ${s.raw} bytes, ${s.gzip} gzipped`);
} finally {
  await browser.close();
  await Promise.all([gameServer.stop(), bareServer.stop(), floorServer.stop(), benchServer.stop()]);
  await rm(floorSite, { recursive: true, force: true });
}
