// A suite whose first run has its engine's page process really crash under it, as a test would
// meet it: the test's next call fails. QUORVEL_CRASH_ENGINE names how the page is opened
// (chromium, chromium-hiding, chromium-persistent, firefox, webkit); its later runs pass.
// QUORVEL_SCRIPT_RUNS counts the runs.
import assert from 'node:assert/strict';
import { appendFileSync, existsSync, readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { it } from 'node:test';

import { launch } from '../support/browser.mjs';
import { openEngine } from '../support/engines.mjs';

const runs = process.env.QUORVEL_SCRIPT_RUNS;
const run = existsSync(runs) ? readFileSync(runs, 'utf8').length : 0;
appendFileSync(runs, 'x');
const how = process.env.QUORVEL_CRASH_ENGINE;

// The processes under this one, with their command lines.
function descendants(root = process.pid) {
  const all = readdirSync('/proc').filter((name) => /^\d+$/.test(name)).flatMap((name) => {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      return [{ pid: Number(name), parent, command: readFileSync(`/proc/${name}/cmdline`, 'utf8').replaceAll('\0', ' ') }];
    } catch {
      return [];  // gone meanwhile
    }
  });
  const found = [];
  for (let tree = new Set([root]), grew = true; grew;) {
    grew = false;
    for (const p of all) if (tree.has(p.parent) && !tree.has(p.pid)) { tree.add(p.pid); found.push(p); grew = true; }
  }
  return found;
}

// An illegal instruction, as WebKit's web process met one in CI, for the processes named.
function trap(processes) {
  assert.ok(processes.length > 0, 'no page process to crash');
  for (const p of processes) process.kill(p.pid, 'SIGILL');
}

// Chromium's own page that crashes its renderer, left once the driver has seen the crash (a call
// sent before that may wait a long time for its answer).
function visitCrashPage(page, crashed) {
  return Promise.all([crashed, page.goto('chrome://crash').catch(() => {})]);
}

// Each way: how its page opens and how its page process is crashed.
const WAYS = {
  chromium: { open: () => openEngine('chromium'),
              crash: (page) => visitCrashPage(page.page, page.page.waitForEvent('crash')) },
  'chromium-hiding': { open: () => openEngine('chromium'), hides: true,
                       crash: (page) => visitCrashPage(page.page, new Promise((resolve) => page.page.once('error', resolve))) },
  firefox: { open: () => openEngine('firefox'),
             crash: (page) => trap(descendants(page.page.browser().process().pid)
               .filter((p) => p.command.trim().split(/\s+/).at(-1) === 'tab')) },
  webkit: { open: () => openEngine('webkit'),
            crash: () => trap(descendants().filter((p) => /WebKitWebProcess/.test(p.command))) },
};

async function openPage() {
  if (how === 'chromium-persistent') {
    const browser = await launch();
    const page = await browser.context.newPage();
    return { page, evaluate: (fn) => page.evaluate(fn), crash: () => visitCrashPage(page, page.waitForEvent('crash')),
             close: () => browser.close() };
  }
  const way = WAYS[how];
  const engine = await way.open();
  const page = await engine.newPage({ width: 800, height: 600 }, { hides: way.hides });
  return { page, evaluate: (fn) => page.evaluate(fn), crash: () => way.crash(page), close: () => engine.close() };
}

// The page the engine opens, from a server of the suite's own.
async function servePage() {
  const server = createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' }).end('<title>crash</title><p>page</p>');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, stop: () => server.close() };
}

it(`${how}: run ${run + 1} reads its page${run === 0 ? ' after its process crashed' : ''}`, async () => {
  const server = await servePage();
  const opened = await openPage();
  try {
    await opened.page.goto(server.url);
    if (run === 0) await opened.crash();
    assert.equal(await opened.evaluate(() => document.title), 'crash');
  } finally {
    await opened.close().catch(() => {});
    server.stop();
  }
});
