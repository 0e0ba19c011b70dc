// A deploy as a returning player meets it, in the engine QUORVEL_ENGINE names: a site served as
// common static hosts serve one (Last-Modified from the file's date, max-age=600 or none), visited
// twice, then a new build deployed into the folder and visited three times, then visited with the
// server gone. After every visit the page runs one build whole: the build its page was sealed as
// is the build whose module it compiled. A whole deploy is seen by the second visit after it at
// the latest; one missing a file or cut short half-way is never seen, the build before serving on.
// A page open in another tab meanwhile keeps its own build.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cp, mkdir, mkdtemp, readdir, readFile, rm, utimes, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, it } from 'node:test';

import { launch } from '../support/browser.mjs';
import { openEngine } from '../support/engines.mjs';
import { serve } from '../support/server.mjs';

const ENGINE = process.env.QUORVEL_ENGINE || 'chromium';
const SITE = process.env.QUORVEL_TEST_SITE;
const SOURCE = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'src', 'web');
const VIEWPORT = { width: 1100, height: 700 };
const SECOND = 1000;
const DAY = 86400 * SECOND;

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// A custom section, which the engine skips: the module plays as before, with other bytes.
function customSection(name, text) {
  const leb = (n) => { const out = []; do { out.push((n & 0x7f) | (n > 0x7f ? 0x80 : 0)); n >>>= 7; } while (n); return out; };
  const payload = [...leb(name.length), ...Buffer.from(name), ...Buffer.from(text)];
  return Buffer.from([0, ...leb(payload.length), ...payload]);
}

// A folder sealed again as a build of its own, by the build's own step.
const seal = (folder) => execFileSync(process.env.QUORVEL_CMAKE || 'cmake',
                                      [`-DSITE=${folder}`, `-DWORKER=${join(SOURCE, 'sw.js')}`, '-P', join(SOURCE, 'seal_site.cmake')]);

async function buildOf(name, folder) {
  const page = await readFile(join(folder, 'index.html'), 'utf8');
  const id = /<meta name="quorvel-build" content="([0-9a-f]+)">/.exec(page)[1];
  return { name, folder, id, module: sha256(await readFile(join(folder, 'quorvel.wasm'))) };
}

// The test site as the build before, and a copy whose module differs, sealed again, as the next.
async function makeBuilds(dir) {
  const old = join(dir, 'old');
  const next = join(dir, 'new');
  await cp(SITE, old, { recursive: true });
  seal(old);
  await cp(old, next, { recursive: true });
  const wasm = join(next, 'quorvel.wasm');
  await writeFile(wasm, Buffer.concat([await readFile(wasm), customSection('quorvel-deploy', 'the next build')]));
  seal(next);
  return [await buildOf('old', old), await buildOf('new', next)];
}

async function filesOf(folder) {
  const entries = await readdir(folder, { recursive: true, withFileTypes: true });
  return entries.filter((entry) => entry.isFile()).map((entry) => relative(folder, join(entry.parentPath ?? entry.path, entry.name)));
}

// Copies a build's files into the served folder, as an upload does, each dated `age` ago unless
// `ages` says otherwise; `skip` names files the upload leaves out.
async function upload(live, build, { age = 0, ages = {}, skip = [] } = {}) {
  const now = Date.now();
  for (const file of await filesOf(build.folder)) {
    if (skip.includes(file)) continue;
    await mkdir(dirname(join(live, file)), { recursive: true });
    await cp(join(build.folder, file), join(live, file));
    const date = new Date(now - (ages[file] ?? age));
    await utimes(join(live, file), date, date);
  }
}

// The host, the build before's dates and the deploy. With Last-Modified alone, the browser keeps
// a page dated 30 days back for days but a module dated 60 s back for seconds, and so would hand
// over the old page with the new module; with max-age=600 it keeps every file of the build before
// for ten minutes. The broken deploys: the next build with no module, and one cut short with the
// page and worker new and the module still the build before's.
const HOST = { dated: true, maxAge: 600 };
const SEQUENCES = [
  { name: 'old-dated files', host: { dated: true }, whole: true,
    first: { age: 30 * DAY, ages: { 'quorvel.wasm': 60 * SECOND } },
    deploy: (live, next) => upload(live, next) },
  { name: 'fresh dates', host: HOST, whole: true, first: {}, deploy: (live, next) => upload(live, next) },
  { name: 'a file missing', host: HOST, whole: false, first: {},
    deploy: async (live, next) => {
      await rm(live, { recursive: true });
      await upload(live, next, { skip: ['quorvel.wasm'] });
    } },
  { name: 'cut short half-way', host: HOST, whole: false, first: {},
    deploy: (live, next) => upload(live, next, { skip: ['quorvel.wasm'] }) },
];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The browser looks for a new sw.js a moment after each navigation (Chromium about 2 s after,
// Firefox 1 s, none at all after a switch to a new build), and installs what differs; a visit is
// over once that check has come and no install has been under way for a second, as a player's
// visit lasts that long.
async function untilWorkerSettles(page, server, checksBefore) {
  const until = Date.now() + 5 * SECOND;
  while (server.asked('/sw.js') <= checksBefore && Date.now() < until) await sleep(50);
  let quietSince = Date.now();
  for (const giveUp = Date.now() + 20 * SECOND; Date.now() - quietSince < SECOND;) {
    const installing = await page.evaluate(() => navigator.serviceWorker.getRegistration()
      .then((registration) => !registration || !registration.active || registration.installing !== null));
    if (installing) quietSince = Date.now();
    if (Date.now() > giveUp) throw new Error('the service worker is still installing after 20 s');
    await sleep(50);
  }
}

// One visit: which build the page was sealed as, which build its module is, and what went wrong.
async function visit(page, url, builds) {
  await page.goto(url);
  await page.waitForFunction(() => ['ready', 'failed'].includes(document.documentElement.dataset.state), null,
                             { timeout: 15 * SECOND });
  const seen = await page.evaluate(async () => ({
    build: document.querySelector('meta[name="quorvel-build"]').content,
    module: await window.quorvelModuleDigest,
    failed: document.documentElement.dataset.state === 'failed' ? document.getElementById('message').textContent : null,
  }));
  const pageBuild = builds.find((build) => build.id === seen.build);
  const moduleBuild = builds.find((build) => build.module === seen.module);
  const errors = page.errors.splice(0);
  if (seen.failed) errors.push(seen.failed);
  const build = pageBuild && pageBuild === moduleBuild ? pageBuild.name
    : `page ${pageBuild?.name ?? seen.build} with module ${moduleBuild?.name ?? seen.module}`;
  return { build, errors };
}

// What an open page asks of its site: the module's digest and the build of the page itself.
const askedFor = (page) => page.evaluate(async () => {
  const hex = (digest) => Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
  const module = hex(await crypto.subtle.digest('SHA-256', await (await fetch('quorvel.wasm')).arrayBuffer()));
  const page = await (await fetch('./')).text();
  return { module, build: /<meta name="quorvel-build" content="([0-9a-f]*)">/.exec(page)[1] };
});

const cacheNames = (page) => page.evaluate(() => caches.keys().then((names) => names.filter((name) => name.startsWith('quorvel-'))));

describe(`${ENGINE}: deploys`, () => {
  let engine, dir, builds;
  before(async () => {
    dir = await mkdtemp(join(tmpdir(), 'quorvel-deploy-'));
    builds = await makeBuilds(dir);
    engine = await openEngine(ENGINE);
  });
  after(async () => {
    await engine?.close();
    if (dir) await rm(dir, { recursive: true, force: true });
  });

  // Each sequence in a fresh profile on a server of its own: visited twice before the deploy
  // (the second from the worker), three times after it, then with the server gone.
  for (const sequence of SEQUENCES) {
    it(`${sequence.name}: every visit runs one build whole, the new one by the second visit or never`, async (t) => {
      const [old, next] = builds;
      const live = join(dir, sequence.name.replace(/\W+/g, '-'));
      await upload(live, old, sequence.first);
      const server = await serve(live, sequence.host);
      const page = await engine.newPage(VIEWPORT);
      const url = server.url + '?frozen-churn';
      const visits = [];
      try {
        for (let i = 0; i < 2; ++i) {  // the player's visits before the deploy, the second from the cache
          const checks = server.asked('/sw.js');
          assert.deepEqual(await visit(page, url, builds), { build: 'old', errors: [] }, `visit ${i + 1} before`);
          await untilWorkerSettles(page, server, checks);
        }
        await sequence.deploy(live, next);
        for (let i = 0; i < 3; ++i) {
          const checks = server.asked('/sw.js');
          visits.push(await visit(page, url, builds));
          await untilWorkerSettles(page, server, checks);
        }
        await server.stop();
        visits.push(await visit(page, url, builds));
        const caches = await cacheNames(page);
        t.diagnostic(`${ENGINE} | ${sequence.name} | ${visits.map((v) => v.build).join(' | ')} | ` +
                     `${visits.flatMap((v) => v.errors).join('; ') || 'none'} | caches: ` +
                     caches.map((name) => builds.find((build) => name === `quorvel-build-${build.id}`)?.name ?? name).join(', '));
        const expected = sequence.whole ? next : old;
        for (const [i, seen] of visits.entries()) {
          assert.deepEqual(seen.errors, [], `visit ${i + 1} after the deploy`);
          if (i > 0 || !sequence.whole) assert.equal(seen.build, expected.name, `visit ${i + 1} after the deploy`);
          else assert.ok(['old', 'new'].includes(seen.build), `visit 1 after the deploy: ${seen.build}`);
        }
        assert.deepEqual(caches, [`quorvel-build-${expected.id}`], 'the caches kept');
      } finally {
        await page.close();
        await server.stop();
      }
    });
  }

  // The case a switch at once would break: a page open in one tab while the next build comes in
  // through another. Two tabs of one profile, which playwright gives in Chromium alone.
  it('keeps a page open in another tab on its own build, and switches once it has closed',
     { skip: ENGINE !== 'chromium' && 'two tabs of one profile are driven in Chromium only' }, async () => {
    const [old, next] = builds;
    const live = join(dir, 'two-tabs');
    await upload(live, old);
    const server = await serve(live, HOST);
    const browser = await launch({ viewport: VIEWPORT });
    const tab = (page) => Object.assign(page, { errors: [] }).on('pageerror', (error) => page.errors.push(error.message));
    const url = server.url + '?frozen-churn';
    try {
      const first = tab(browser.context.pages()[0] || await browser.context.newPage());
      let checks = server.asked('/sw.js');
      assert.deepEqual(await visit(first, url, builds), { build: 'old', errors: [] }, 'the first tab');
      await untilWorkerSettles(first, server, checks);
      await upload(live, next);
      const second = tab(await browser.context.newPage());
      for (let i = 0; i < 2; ++i) {
        checks = server.asked('/sw.js');
        assert.deepEqual(await visit(second, url, builds), { build: 'old', errors: [] }, `the second tab, visit ${i + 1}`);
        await untilWorkerSettles(second, server, checks);
      }
      assert.equal(await second.evaluate(() => navigator.serviceWorker.getRegistration()
        .then((registration) => registration.waiting !== null)), true, 'the next build is in, waiting');
      assert.deepEqual(await askedFor(first), { module: old.module, build: old.id }, 'what the first tab asks for now');
      await first.close();
      assert.deepEqual(await visit(second, url, builds), { build: 'new', errors: [] }, 'the second tab, alone');
      assert.deepEqual(await askedFor(second), { module: next.module, build: next.id }, 'what it asks for then');
    } finally {
      await browser.close();
      await server.stop();
    }
  });
});
