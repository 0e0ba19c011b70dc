#!/usr/bin/env node
// The browser version's figures, side by side in one headless Chromium:
//   node bench/web_bench.mjs [SITE] [BENCH_SITE]    (./dev.sh web-bench builds and runs it)
// - load to the first board paint, against a bare page (one black 1006 x 603 canvas and one
//   button) served the same way, each load in a fresh context (empty cache, no service worker);
// - a click at level 44 to its painted frame, from the mouse event's time stamp to the end of
//   the board's repaint, and to the next animation frame;
// - the whole site compressed, gzip -9 of every file, added up.
// WEB_BENCH_RUNS sets the loads per page (15), WEB_BENCH_CLICKS the clicks at level 44 (220).
import { readdir, readFile, stat } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { launchBrowser } from '../tests/web/support/browser.mjs';
import { Game } from '../tests/web/support/game.mjs';
import { serve } from '../tests/web/support/server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../build/web/site'));
const benchSite = resolve(process.argv[3] || join(here, '../build/web/bench-site'));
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

// Milliseconds from the start of the navigation to the page's first painted board.
async function loadTime(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1100, height: 700 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', null, { timeout: 15000 });
  const ms = await page.evaluate(() => performance.getEntriesByName('quorvel-first-paint')[0].startTime);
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
  await page.evaluate(() => {
    window.benchSamples = [];
    window.addEventListener('mouseup', (event) => {
      const painted = performance.now();
      requestAnimationFrame(() => window.benchSamples.push([painted - event.timeStamp, performance.now() - event.timeStamp]));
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
  return { level, painted: samples.map((s) => s[0]), frame: samples.map((s) => s[1]) };
}

const sizes = [];
for (const file of await files(site)) {
  sizes.push({ file: file.slice(site.length + 1), raw: (await stat(file)).size, gzip: gzipSync(await readFile(file), { level: 9 }).length });
}
const totalGzip = sizes.reduce((sum, s) => sum + s.gzip, 0);

const gameServer = await serve(site);
const bareServer = await serve(join(here, 'web_bare'));
const benchServer = await serve(benchSite);
const browser = await launchBrowser();
try {
  await loadTime(browser, gameServer.url);  // one uncounted load of each
  await loadTime(browser, bareServer.url);
  const game = [], bare = [];
  for (let run = 0; run < RUNS; ++run) {
    game.push(await loadTime(browser, gameServer.url));
    bare.push(await loadTime(browser, bareServer.url));
  }
  const clicks = await clickLatency(browser, benchServer.url);

  const f = (ms) => `${ms.toFixed(1)} ms`;
  console.log(`Chromium ${browser.version()}, ${RUNS} loads of each page, ${clicks.painted.length} clicks at level ${clicks.level}`);
  console.log('');
  console.log('| Figure | Game | Bare page | Game vs bare | Goal |');
  console.log('|---|---|---|---|---|');
  console.log(`| load to first board paint, median | ${f(median(game))} | ${f(median(bare))} | ${(median(game) / median(bare)).toFixed(2)} × | ≤ 1.5 × |`);
  console.log(`| click at level 44 to the painted board, median | ${median(clicks.painted).toFixed(2)} ms (p99 ${percentile(clicks.painted, 0.99).toFixed(2)} ms) | | | ≤ 2 ms |`);
  console.log(`| click at level 44 to the next animation frame, median | ${median(clicks.frame).toFixed(2)} ms | | | |`);
  console.log(`| the whole site, gzip -9 of every file added up | ${(totalGzip / 1024).toFixed(1)} KiB (${totalGzip} bytes, ${sizes.length} files) | | | ≤ 150 KB |`);
  console.log('');
  for (const s of sizes.sort((a, b) => b.gzip - a.gzip)) console.log(`  ${s.file}: ${s.raw} bytes, ${s.gzip} gzipped`);
} finally {
  await browser.close();
  await Promise.all([gameServer.stop(), bareServer.stop(), benchServer.stop()]);
}
