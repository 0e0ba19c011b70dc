#!/usr/bin/env node
// The browser version's figures, side by side in one headless Chromium, and the loads in
// Firefox and WebKit too:
//   node bench/web_bench.mjs [SITE] [BENCH_SITE]    (./dev.sh web-bench builds and runs it)
// - load to the first board paint and to the end of the frame that shows it, at 1100 x 700,
//   1920 x 1080 and on a phone held sideways at pixel ratio 3, each load in a fresh context (empty
//   cache, no service worker), round by round for six pages served the same way: a bare page
//   (one black canvas as large as the game's and one button); the floor page, that canvas under
//   the game's own head, painted once the game's module has compiled and its fonts are in; the
//   floor with the paint, the game's own page, fit and painter with the game's first frame
//   replayed in place of the game's code, pixel for pixel the game's; (b), the same replay with
//   no WebAssembly at all, painted as soon as the fonts are in; (a), the first frame as one PNG
//   in an <img>; and the game. Firefox's loads are each in a new context of one browser, as
//   Chromium's; WebKit's each in a session of its own;
// - the same loads again on a second visit, the game's service worker serving it;
// - a click at level 44 to its painted frame, from the mouse event's time stamp to the end of
//   the board's repaint, and to the next animation frame; a tap on a phone; a turn of the phone;
// - on a phone sideways, the column pitch, a pinch zoom's repaint and the canvases' memory;
// - the whole site compressed, gzip -9 of every file, added up.
// WEB_BENCH_RUNS sets the rounds of loads in Chromium (15), WEB_BENCH_CLICKS the clicks at level
// 44 (220), WEB_BENCH_ENGINES the other engines (firefox,webkit; '' for none) and
// WEB_BENCH_ENGINE_RUNS their rounds (7); WEB_BENCH_BEFORE names an earlier build's site folder
// to load beside this one's; WEB_BENCH_THROTTLE slows Chromium's CPU that many times over for its
// loads, as a phone's (1).
import { cp, mkdir, mkdtemp, readdir, readFile, rm, stat, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { launchBrowser } from '../tests/web/support/browser.mjs';
import { openEngine, PuppeteerPage } from '../tests/web/support/engines.mjs';
import { boardFacts, Game, siteFacts } from '../tests/web/support/game.mjs';
import { serve } from '../tests/web/support/server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || join(here, '../build/web-bench/site'));
const benchSite = resolve(process.argv[3] || join(here, '../build/web-bench/bench-site'));
const RUNS = Number(process.env.WEB_BENCH_RUNS || 15);
const CLICKS = Number(process.env.WEB_BENCH_CLICKS || 220);
// The other engines' loads: which (none for ''), and how many rounds of them.
const ENGINES = (process.env.WEB_BENCH_ENGINES ?? 'firefox,webkit').split(',').filter(Boolean);
const ENGINE_RUNS = Number(process.env.WEB_BENCH_ENGINE_RUNS || 7);
const BEFORE = process.env.WEB_BENCH_BEFORE ? resolve(process.env.WEB_BENCH_BEFORE) : null;
const THROTTLE = Number(process.env.WEB_BENCH_THROTTLE || 1);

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

// Every page served for the load figures carries this first in its head: when the page marks its
// first painted board, the end of the frame that shows it is marked too, from a task posted in
// that frame's animation callbacks, which runs once the frame's style, layout and paint are done;
// and the moment the page says it is ready, from which on an earlier build handles a click.
const PROBE = `<script>
(() => {
  new MutationObserver((_, observer) => {
    if (document.documentElement.dataset.state !== 'ready') return;
    performance.mark('bench-ready');
    observer.disconnect();
  }).observe(document.documentElement, { attributes: true, attributeFilter: ['data-state'] });
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    const made = mark(name, ...rest);
    if (name === 'quorvel-first-paint') {
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => mark('bench-first-frame');
        channel.port2.postMessage(null);
      });
    }
    return made;
  };
})();
</script>`;

// One running Firefox, whose newPage(viewport) gives a page in a new context of its own (its
// storage, cache and service workers apart from every other's), as Chromium's loads are taken:
// a browser started for each load would put its own start-up beside the page's.
async function openFirefoxContexts() {
  // The tests' own driver of Firefox, from their folder's packages.
  const driver = createRequire(join(here, '../tests/web/package.json')).resolve('puppeteer-core');
  const { default: puppeteer } = await import(pathToFileURL(driver));
  const profile = await mkdtemp(join(tmpdir(), 'quorvel-bench-firefox-'));
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: process.env.QUORVEL_FIREFOX || '/usr/bin/firefox-esr',
                                           headless: true, userDataDir: profile });
  return {
    async newPage(viewport) {
      const context = await browser.createBrowserContext();
      const raw = await context.newPage();
      await raw.setViewport(viewport);
      const page = new PuppeteerPage(raw);
      page.close = () => context.close();
      return page;
    },
    async close() {
      await browser.close().catch(() => {});
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// The first painted board, the end of its frame, and when a click is handled: from the page's
// mark where it takes input before it is ready (a click before then waits for it), and from its
// ready state otherwise.
const firstPaint = async (page, url) => {
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready' &&
                             performance.getEntriesByName('bench-first-frame').length > 0, null, { timeout: 15000 });
  return page.evaluate(() => ['quorvel-first-paint', 'bench-first-frame', 'quorvel-input-ready'].map((name) =>
    (performance.getEntriesByName(name)[0] || performance.getEntriesByName('bench-ready')[0]).startTime));
};

// The viewports of the load figures: the bench's window, a large screen, and a phone held
// sideways at pixel ratio 3.
const VIEWPORTS = [
  { name: '1100 × 700', options: { viewport: { width: 1100, height: 700 } } },
  { name: '1920 × 1080', options: { viewport: { width: 1920, height: 1080 } } },
  { name: '844 × 390 at ratio 3', options: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true } },
];

// Milliseconds from the start of the navigation to the page's first painted board and to the end
// of the frame that shows it, on a first visit.
async function loadTime(browser, url, viewport) {
  const context = await browser.newContext({ ...viewport.options, serviceWorkers: 'block' });
  const page = await context.newPage();
  if (THROTTLE > 1) await (await context.newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
  const ms = await firstPaint(page, url);
  await context.close();
  return ms;
}

// The same on a second visit: the game's service worker has its files, the bare page the
// browser's cache (the server asks for every file to be checked again).
async function returnTime(browser, url, { worker = false } = {}) {
  const context = await browser.newContext({ ...VIEWPORTS[0].options });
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
  const game = new Game(page, box, [], await boardFacts(page));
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

// A phone held sideways (844 x 390 at pixel ratio 3, touch) with the game at level 44.
async function phoneAtLevel44(browser, url) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(url + '?frozen-churn');
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  const game = new Game(page, await page.locator('#quorvel').boundingBox(), [], await boardFacts(page));
  await game.playToLevel(44);
  return { context, page, game };
}

// The same for taps on a phone held sideways (844 x 390 at pixel ratio 3), from the touch's
// pointer event to the end of the repaint in the page's handler. Playwright's taps go through
// DevTools' Input.dispatchTouchEvent, which Chromium turns into a synthetic pointer action that
// its gesture controller sends on at the next frame: the press and the release, both stamped
// when the command came, reach the page together after that frame. The mouse's events are
// injected at once. So both figures are also given from the moment the page has the event (its
// first listener) to the painted board, the part that is the page's, as the same measure for both.
async function tapLatency(browser, url) {
  const { context, page, game } = await phoneAtLevel44(browser, url);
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
  await new Game(page, await page.locator('#quorvel').boundingBox(), [], await boardFacts(page)).playToLevel(44);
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

// A phone held sideways (844 x 390 at ratio 3) at level 44: the column pitch in CSS px; the page
// scale set to 3 and back to 1, 20 times, each change's repaint at the zoomed view's device pixels
// timed by the page itself ("quorvel-zoom", the handler's own time); and the canvases' backing
// stores, 4 bytes a pixel, zoomed in and after zooming out.
async function zoomFigures(browser, url) {
  const { context, page, game } = await phoneAtLevel44(browser, url);
  const [a0, a1] = [await game.cell('a', 0), await game.cell('a', 1)];
  const pitch = Math.abs(a0.x - a1.x) * game.box.width / game.facts.width;
  const devtools = await context.newCDPSession(page);
  const backingBytes = () => page.evaluate(() =>
    [...document.querySelectorAll('canvas')].reduce((sum, canvas) => sum + 4 * canvas.width * canvas.height, 0));
  const zoomTo = async (zoom) => {
    await devtools.send('Emulation.setPageScaleFactor', { pageScaleFactor: zoom });
    await page.waitForFunction((zoom) => Math.abs(document.getElementById('board').width /
      document.getElementById('quorvel').getBoundingClientRect().width - 3 * zoom) < 0.01, zoom);
  };
  const zoomedSize = async () => {
    await zoomTo(3);
    const size = await page.evaluate(() => [document.getElementById('board').width, document.getElementById('board').height]);
    await zoomTo(1);
    return size;
  };
  const memory = { before: await backingBytes() };
  const handler = [];
  for (let run = 0; run < 20; ++run) {
    await zoomTo(3);
    handler.push(await page.evaluate(() => performance.getEntriesByName('quorvel-zoom').pop().duration));
    memory.zoomed = await backingBytes();
    await zoomTo(1);
    memory.after = await backingBytes();
  }
  // The floor under the handler's time: a bare canvas of the zoomed size, its first fill (which
  // makes its buffer) and a second one.
  const bare = await page.evaluate(([width, height]) => {
    const canvas = document.createElement('canvas');
    [canvas.width, canvas.height] = [width, height];
    const ctx = canvas.getContext('2d', { alpha: false });
    const times = [];
    for (const colour of ['#000', '#123']) {
      const start = performance.now();
      ctx.fillStyle = colour;
      ctx.fillRect(0, 0, width, height);
      ctx.getImageData(0, 0, 1, 1);
      times.push(performance.now() - start);
    }
    return times;
  }, await zoomedSize());
  await context.close();
  return { pitch, handler, memory, bare };
}

const sizes = [];
for (const file of await files(site)) {
  sizes.push({ file: file.slice(site.length + 1), raw: (await stat(file)).size, gzip: gzipSync(await readFile(file), { level: 9 }).length });
}
const totalGzip = sizes.reduce((sum, s) => sum + s.gzip, 0);

// The pages of the load figures, each with the probe first in its head, in folders of their own:
// the game; the bare page; the floor page, the game's head over a body that only waits for the
// module and the fonts; and the floor with the paint, the game's page with its first frame
// replayed through its own painter in place of the game's code (web_floor/paint.js).
const work = await mkdtemp(join(tmpdir(), 'quorvel-bench-'));
const probed = (html) => {
  const at = html.indexOf('<meta charset="utf-8">');
  if (at < 0) throw new Error('no <meta charset> to put the probe after');
  return html.slice(0, at) + '<meta charset="utf-8">\n' + PROBE + html.slice(at + '<meta charset="utf-8">'.length);
};
const gamePage = await readFile(join(site, 'index.html'), 'utf8');
// The body's inline scripts, in the page's order: the facts, the module's loader, the painter and
// the page.
const bodyAt = gamePage.indexOf('<body>');
const bodyScripts = [...gamePage.slice(bodyAt).matchAll(/<script>\n[\s\S]*?<\/script>/g)].map((m) => ({ at: bodyAt + m.index, text: m[0] }));
if (bodyScripts.length !== 4) throw new Error(`the game's body has ${bodyScripts.length} inline scripts, not 4`);
const [, loaderScript, , pageScript] = bodyScripts;
const replacing = (html, script, by) => html.slice(0, script.at) + by + html.slice(script.at + script.text.length);
const sites = {};
for (const name of ['game', 'record', 'floor', 'paint', 'replay']) {
  sites[name] = join(work, name);
  await cp(site, sites[name], { recursive: true });
}
sites.bare = join(work, 'bare');
await cp(join(here, 'web_bare'), sites.bare, { recursive: true });
await writeFile(join(sites.game, 'index.html'), probed(gamePage));
// An earlier build's site, when WEB_BENCH_BEFORE names its folder, loaded round by round beside
// this one's in every engine, so that a change's effect on the load is read off one run.
if (BEFORE) {
  sites.before = join(work, 'before');
  await cp(BEFORE, sites.before, { recursive: true });
  await writeFile(join(sites.before, 'index.html'), probed(await readFile(join(BEFORE, 'index.html'), 'utf8')));
}
// The bare and the floor pages take the board's size and Start's place from the game's facts.
const facts = siteFacts(site);
const [startX, startY, startWidth, startHeight] = facts.buttons.find((button) => button.id === 'Cmdstart').rect;
const sized = (html) => html.replace(/@(BOARD_WIDTH|BOARD_HEIGHT|START_X|START_Y|START_WIDTH|START_HEIGHT)@/g, (_, name) =>
  ({ BOARD_WIDTH: facts.width, BOARD_HEIGHT: facts.height, START_X: startX, START_Y: startY, START_WIDTH: startWidth,
     START_HEIGHT: startHeight })[name]);
await writeFile(join(sites.bare, 'index.html'), probed(sized(await readFile(join(here, 'web_bare', 'index.html'), 'utf8'))));
const floorBody = sized(await readFile(join(here, 'web_floor', 'body.html'), 'utf8'));
await writeFile(join(sites.floor, 'index.html'), probed(gamePage.slice(0, bodyAt)) + floorBody);
// The recording: every call of the game's painters up to its first painted board, and the
// buttons that show then.
const RECORDER = `<script>
(() => {
  const made = createCanvasPainter;
  const calls = [];
  let recording = true;
  window.benchFrame = { calls, buttons: [] };
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    if (name === 'quorvel-first-paint' && recording) {
      recording = false;
      window.benchFrame.buttons = [...document.querySelectorAll('#quorvel button:not([hidden])')].map((b) => b.id);
    }
    return mark(name, ...rest);
  };
  // The fit's outcome as it set it: the style reads the numbers back rounded.
  const fit = quorvelFitBoard;
  const setting = (style, name) => new Proxy(style, { set(to, key, value) {
    if (key === name && recording) window.benchFrame.fitted[name === 'transform' ? 'transform' : 'stageHeight'] = value;
    to[key] = value;
    return true;
  } });
  window.benchFrame.fitted = {};
  quorvelFitBoard = ({ stage, turnLine, board }, lines) =>
    fit({ stage: { style: setting(stage.style, 'height') }, turnLine, board: { style: setting(board.style, 'transform') } }, lines);
  createCanvasPainter = (...made_with) => {
    const painter = made(...made_with);
    const kept = { ...painter };
    for (const call of ['begin', 'end', 'fillRect', 'drawText', 'drawLine']) {
      kept[call] = (...args) => {
        if (recording) calls.push([call, ...args.map((arg) => (Array.isArray(arg) ? [...arg] : arg))]);
        return painter[call](...args);
      };
    }
    return kept;
  };
})();
</script>
`;
await writeFile(join(sites.record, 'index.html'), replacing(gamePage, pageScript, RECORDER + pageScript.text));
const paintScript = await readFile(join(here, 'web_floor', 'paint.js'), 'utf8');
if (paintScript.includes('</script')) throw new Error('web_floor/paint.js contains </script');
const paintPage = (frame, fitted = null) => probed(replacing(replacing(gamePage, pageScript,
  `<script>\n${paintScript.replace('/*@FIRST_FRAME@*/null', () => JSON.stringify(frame))
    .replace('/*@WAITS_FOR_MODULE@*/true', fitted ? 'false' : 'true')
    .replace('/*@FITTED@*/null', () => JSON.stringify(fitted))}</script>`), loaderScript, ''));
// The replay without the module: the floor with paint, with the head's request for the module
// taken out and the fit's outcome at each viewport written in, so that no WebAssembly runs at all.
const moduleAsked = /<script>\n[^<]*var quorvelWasmResponse =[\s\S]*?<\/script>\n/;
if (!moduleAsked.test(gamePage.slice(0, bodyAt))) throw new Error("the game's head does not ask for its module as the bench knows");
const replayPage = (frame, fitted) => paintPage(frame, fitted).replace(moduleAsked, '');
// The first frame as a picture: one PNG in an <img> where the game's canvas lies, on the bare
// page's black, marked painted once the picture has loaded; a page for each viewport.
// The picture is shown at its own pixels, one to a device pixel: a screenshot's clip is cut to
// whole CSS pixels, so where the canvas's size is not (389.67 CSS pixels high at 844 × 390 at
// ratio 3) the picture is smaller than the box it was cut from.
const imagePage = (v, { box, picture }, ratio) => probed(`<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>The first frame as a picture</title>
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>
html, body { margin: 0; background: #000; }
img { position: absolute; left: ${box.x}px; top: ${box.y}px; width: ${picture.readUInt32BE(16) / ratio}px; height: ${picture.readUInt32BE(20) / ratio}px; }
</style>
</head>
<body>
<img alt="Quorvel" onload="performance.mark('quorvel-first-paint'); document.documentElement.dataset.state = 'ready'" src="frame-${v}.png">
</body>
</html>
`);

const browser = await launchBrowser();
const servers = [];
try {
  const recordServer = await serve(sites.record);
  servers.push(recordServer);
  // The game's first frame at each viewport: the painter's calls (in the board's own pixels, the
  // same at every scale), its canvas's size and its pixels.
  const shown = async (url, viewport) => {
    const context = await browser.newContext({ ...viewport.options, serviceWorkers: 'block' });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready').catch((error) => {
      throw new Error(`${url} never got ready${errors.length ? ': ' + errors.join('; ') : ''} (${error.message})`);
    });
    const seen = await page.evaluate(() => {
      const canvas = document.getElementById('board');
      // The canvas's place, and its size as its pixels give it: one to a device pixel.
      const { x, y } = canvas.getBoundingClientRect();
      const [width, height] = [canvas.width, canvas.height].map((pixels) => pixels / (window.devicePixelRatio || 1));
      const { fitted, ...frame } = window.benchFrame || {};
      return { frame, size: [canvas.width, canvas.height], pixels: canvas.toDataURL(), box: { x, y, width, height },
               fit: [`${innerWidth}x${innerHeight}@${window.devicePixelRatio || 1}`, fitted] };
    });
    // The board as the frame shows it, canvas and buttons, in device pixels.
    seen.picture = await page.screenshot({ clip: seen.box });
    await context.close();
    return seen;
  };
  const recorded = [];
  for (const viewport of VIEWPORTS) recorded.push(await shown(recordServer.url, viewport));
  for (const r of recorded) {
    if (JSON.stringify(r.frame) !== JSON.stringify(recorded[0].frame)) throw new Error('the first frame differs between viewports');
  }
  await writeFile(join(sites.paint, 'index.html'), paintPage(recorded[0].frame));
  const fits = Object.fromEntries(recorded.map(({ fit: [at, fitted] }) =>
    [at, { ...fitted, scale: Number(/scale\(([^)]+)\)/.exec(fitted.transform)[1]) }]));
  await writeFile(join(sites.replay, 'index.html'), replayPage(recorded[0].frame, fits));
  sites.image = join(work, 'image');
  await mkdir(sites.image);
  const servedFrom = {};
  for (const name of Object.keys(sites).filter((name) => name !== 'record')) {
    servedFrom[name] = await serve(sites[name]);
    servers.push(servedFrom[name]);
  }
  // The replayed frame is the game's, pixel for pixel, at each viewport, with the module and
  // without; the picture is the replay's board as its frame shows it, canvas and buttons (the
  // game's own gives its focus soon after), and shows as that.
  for (let v = 0; v < VIEWPORTS.length; ++v) {
    const replayed = await shown(servedFrom.paint.url, VIEWPORTS[v]);
    if (replayed.pixels !== recorded[v].pixels) throw new Error(`the replayed first frame differs from the game's at ${VIEWPORTS[v].name}`);
    const alone = await shown(servedFrom.replay.url, VIEWPORTS[v]);
    if (alone.pixels !== recorded[v].pixels) throw new Error(`the replay without the module differs from the game's at ${VIEWPORTS[v].name}`);
    if (!alone.picture.equals(replayed.picture)) throw new Error(`the replay without the module shows other buttons at ${VIEWPORTS[v].name}`);
    await writeFile(join(sites.image, `frame-${v}.png`), replayed.picture);
    await writeFile(join(sites.image, `frame-${v}.html`), imagePage(v, replayed, VIEWPORTS[v].options.deviceScaleFactor || 1));
    const context = await browser.newContext({ ...VIEWPORTS[v].options, serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.goto(`${servedFrom.image.url}frame-${v}.html`);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    const pictured = await page.screenshot({ clip: replayed.box });
    await context.close();
    if (!pictured.equals(replayed.picture)) throw new Error(`the first frame's picture does not show as the frame at ${VIEWPORTS[v].name}`);
  }

  const PAGES = [
    { name: 'bare', label: 'bare page' }, { name: 'floor', label: 'floor page' },
    { name: 'paint', label: 'floor with paint' }, { name: 'replay', label: '(b) replay, no module' },
    { name: 'image', label: '(a) frame as PNG' }, { name: 'game', label: 'game', worker: true },
    ...(BEFORE ? [{ name: 'before', label: 'game, before', worker: true }] : []),
  ];
  // The bare and the floor page's canvas holds as many pixels as the game's at that viewport.
  const urlOf = (p, v) => {
    if (p.name === 'image') return `${servedFrom.image.url}frame-${v}.html`;
    return servedFrom[p.name].url + (p.name === 'bare' || p.name === 'floor' ? `?canvas=${recorded[v].size.join(',')}` : '');
  };
  const loads = VIEWPORTS.map(() => Object.fromEntries(PAGES.map((p) => [p.name, []])));
  const again = Object.fromEntries(PAGES.map((p) => [p.name, []]));
  for (let v = 0; v < VIEWPORTS.length; ++v) {
    for (const p of PAGES) await loadTime(browser, urlOf(p, v), VIEWPORTS[v]);  // one uncounted load of each
  }
  for (let run = 0; run < RUNS; ++run) {
    for (let v = 0; v < VIEWPORTS.length; ++v) {
      for (const p of PAGES) loads[v][p.name].push(await loadTime(browser, urlOf(p, v), VIEWPORTS[v]));
    }
    for (const p of PAGES) again[p.name].push(await returnTime(browser, urlOf(p, 0), { worker: p.worker }));
  }
  // The same loads in the other engines, at the two viewports they can give (pixel ratios are
  // Chromium's to emulate), so with nothing kept: Firefox's in a new context of one running
  // browser each, as Chromium's; WebKit's in a session of its own each.
  const engineLoads = [];
  for (const engine of ENGINES) {
    let opened;
    try {
      opened = engine === 'firefox' ? await openFirefoxContexts() : await openEngine(engine);
    } catch (error) {
      engineLoads.push({ engine, error: error.message.split('\n')[0] });
      continue;
    }
    try {
      const views = VIEWPORTS.filter((viewport) => !viewport.options.deviceScaleFactor);
      const engineLoad = async (url, viewport) => {
        const page = await opened.newPage(viewport.options.viewport);
        try {
          return await firstPaint(page, url);
        } finally {
          await page.close();
        }
      };
      const taken = views.map(() => Object.fromEntries(PAGES.map((p) => [p.name, []])));
      for (let v = 0; v < views.length; ++v) {
        for (const p of PAGES) await engineLoad(urlOf(p, v), views[v]);  // one uncounted load of each
      }
      for (let run = 0; run < ENGINE_RUNS; ++run) {
        for (let v = 0; v < views.length; ++v) {
          for (const p of PAGES) taken[v][p.name].push(await engineLoad(urlOf(p, v), views[v]));
        }
      }
      engineLoads.push({ engine, views, taken });
    } finally {
      await opened.close();
    }
  }
  const benchServer = await serve(benchSite);
  servers.push(benchServer);
  const clicks = await clickLatency(browser, benchServer.url);
  const tapSamples = await tapLatency(browser, benchServer.url);
  const refitSamples = await refitTime(browser, benchServer.url);
  const zoom = await zoomFigures(browser, benchServer.url);
  const [taps, tapHandler, tapDelivery] = [0, 1, 2].map((i) => tapSamples.map((sample) => sample[i]));
  const [refits, refitHandler] = [0, 1].map((i) => refitSamples.map((sample) => sample[i]));

  const f = (ms) => `${ms.toFixed(1)} ms`;
  const q = (values) => `${f(median(values))} (${percentile(values, 0.25).toFixed(1)}–${percentile(values, 0.75).toFixed(1)})`;
  // The ratio of two pages' loads, taken round by round (both loads of a round), its median and quartiles.
  const ratio = (a, b) => {
    const rounds = a.map((x, i) => x / b[i]);
    return `${median(rounds).toFixed(2)} × (${percentile(rounds, 0.25).toFixed(2)}–${percentile(rounds, 0.75).toFixed(2)})`;
  };
  const at = (samples, i) => samples.map((s) => s[i]);
  const throttled = THROTTLE > 1 ? `, its CPU ${THROTTLE}× slowed for the first visits` : '';
  console.log(`Chromium ${browser.version()}, ${RUNS} rounds of loads of each page at each viewport${throttled}, ` +
              `${clicks.painted.length} clicks at level ${clicks.level}`);
  console.log('');
  console.log('Load, first visit: from the navigation to the first painted board, and to the end of the frame that shows it,');
  console.log('median (quartiles) in ms');
  console.log('');
  console.log(`| Viewport | ${PAGES.map((p) => p.label).join(' | ')} |`);
  console.log(`|---|${PAGES.map(() => '---|').join('')}`);
  VIEWPORTS.forEach((viewport, v) => {
    console.log(`| ${viewport.name}, first board paint | ${PAGES.map((p) => q(at(loads[v][p.name], 0))).join(' | ')} |`);
    console.log(`| ${viewport.name}, end of first frame | ${PAGES.map((p) => q(at(loads[v][p.name], 1))).join(' | ')} |`);
    console.log(`| ${viewport.name}, input ready | ${PAGES.map((p) => q(at(loads[v][p.name], 2))).join(' | ')} |`);
  });
  console.log(`| 1100 × 700, second visit, first board paint | ${PAGES.map((p) => q(at(again[p.name], 0))).join(' | ')} |`);
  console.log('');
  const beforeHead = BEFORE ? ' game ÷ game before, paint | game ÷ game before, frame | game ÷ game before, input ready |' : '';
  console.log('| Viewport | game ÷ (b), paint (≤ 1.05 ×) | game ÷ (b), frame (≤ 1.10 ×) | game ÷ floor with paint, paint | ' +
              'game ÷ floor with paint, frame | (b) ÷ (a), paint | floor with paint ÷ floor | floor ÷ bare |' + beforeHead);
  console.log('|---|---|---|---|---|---|---|---|' + (BEFORE ? '---|---|---|' : ''));
  // The ratio of this build's loads to the earlier build's, paint and frame, as table cells.
  const againstBefore = (l) => (BEFORE ? ` ${ratio(at(l.game, 0), at(l.before, 0))} | ${ratio(at(l.game, 1), at(l.before, 1))} | ` +
                                          `${ratio(at(l.game, 2), at(l.before, 2))} |` : '');
  VIEWPORTS.forEach((viewport, v) => {
    const l = loads[v];
    console.log(`| ${viewport.name} | ${ratio(at(l.game, 0), at(l.replay, 0))} | ${ratio(at(l.game, 1), at(l.replay, 1))} | ` +
                `${ratio(at(l.game, 0), at(l.paint, 0))} | ${ratio(at(l.game, 1), at(l.paint, 1))} | ` +
                `${ratio(at(l.replay, 0), at(l.image, 0))} | ${ratio(at(l.paint, 0), at(l.floor, 0))} | ${ratio(at(l.floor, 0), at(l.bare, 0))} |` +
                againstBefore(l));
  });
  for (const { engine, error, views, taken } of engineLoads) {
    console.log('');
    if (error) {
      console.log(`${engine}: not measured (${error})`);
      continue;
    }
    console.log(`${engine}, ${ENGINE_RUNS} rounds of loads of each page at each viewport`);
    console.log('');
    console.log(`| Viewport | ${PAGES.map((p) => p.label).join(' | ')} | game ÷ (b) | game ÷ floor with paint |${beforeHead}`);
    console.log(`|---|${PAGES.map(() => '---|').join('')}---|---|${BEFORE ? '---|---|---|' : ''}`);
    views.forEach((viewport, v) => {
      const l = taken[v];
      for (const [i, to] of [[0, 'first board paint'], [1, 'end of first frame']]) {
        console.log(`| ${viewport.name}, ${to} | ${PAGES.map((p) => q(at(l[p.name], i))).join(' | ')} | ${ratio(at(l.game, i), at(l.replay, i))} | ` +
                    `${ratio(at(l.game, i), at(l.paint, i))} |` + (i === 0 ? againstBefore(l) : ''));
      }
      console.log(`| ${viewport.name}, input ready | ${PAGES.map((p) => q(at(l[p.name], 2))).join(' | ')} | | |`);
    });
  }
  console.log('');
  console.log('| Figure | Game | Goal |');
  console.log('|---|---|---|');
  console.log(`| click at level 44 to the painted board, median | ${median(clicks.painted).toFixed(2)} ms (p99 ${percentile(clicks.painted, 0.99).toFixed(2)} ms) | ≤ 2 ms |`);
  console.log(`| of which the page's handler, click to painted board, median | ${median(clicks.handler).toFixed(2)} ms | |`);
  console.log(`| of which Chromium's delivery of the mouse event to the page, median | ${median(clicks.delivery).toFixed(2)} ms | |`);
  console.log(`| tap at level 44 to the painted board, median | ${median(taps).toFixed(2)} ms (p99 ${percentile(taps, 0.99).toFixed(2)} ms) | ≤ 2 ms |`);
  console.log(`| of which the page's handler, tap to painted board, median | ${median(tapHandler).toFixed(2)} ms (p99 ${percentile(tapHandler, 0.99).toFixed(2)} ms) | ≤ 2 ms |`);
  console.log(`| of which Chromium's hold of the synthetic touch until its next frame, median | ${median(tapDelivery).toFixed(2)} ms | |`);
  console.log(`| re-fit after a resize, median | ${median(refits).toFixed(2)} ms (${refits.length} resizes, p99 ${percentile(refits, 0.99).toFixed(2)} ms) | |`);
  console.log(`| of which the page's handler, fitted and repainted, median | ${median(refitHandler).toFixed(2)} ms | ≤ 4 ms at ratio 3 |`);
  const mb = (bytes) => `${(bytes / 2 ** 20).toFixed(1)} MiB`;
  console.log(`| column pitch on a phone sideways, 844 × 390 | ${zoom.pitch.toFixed(2)} CSS px | ≥ 24 CSS px |`);
  console.log(`| zoom change to the crisp board, the handler's own time, ratio 3 × zoom 3, median | ${median(zoom.handler).toFixed(2)} ms (p99 ${percentile(zoom.handler, 0.99).toFixed(2)} ms) | ≤ 16 ms |`);
  console.log(`| of which a bare canvas that size: its first fill (making its buffer), a second fill | ${zoom.bare[0].toFixed(1)} ms, ${zoom.bare[1].toFixed(1)} ms | |`);
  console.log(`| canvases' backing stores: unzoomed, at zoom 3, zoomed out again | ${mb(zoom.memory.before)}, ${mb(zoom.memory.zoomed)}, ${mb(zoom.memory.after)} | |`);
  console.log(`| click at level 44 to the next animation frame, median | ${median(clicks.frame).toFixed(2)} ms | |`);
  console.log(`| the whole site, gzip -9 of every file added up | ${(totalGzip / 1024).toFixed(1)} KiB (${totalGzip} bytes, ${sizes.length} files) | ≤ 150 KB |`);
  console.log('');
  for (const s of sizes.sort((a, b) => b.gzip - a.gzip)) console.log(`  ${s.file}: ${s.raw} bytes, ${s.gzip} gzipped`);
} finally {
  await browser.close();
  await Promise.all(servers.map((server) => server.stop()));
  await rm(work, { recursive: true, force: true });
}
