// Evidence that a browser engine's own process died under a test (a crashed renderer, content or
// web process, or the browser gone without being closed), recorded for run_suite.mjs, which runs
// a suite once more only on such evidence. Only what an engine itself reports counts: a test that
// merely fails, times out or hangs records nothing.
import { appendFileSync, existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

// The file run_suite.mjs names for one run of a suite; each crash is one line of it.
export const CRASH_FILE_VARIABLE = 'QUORVEL_ENGINE_CRASH_FILE';

// One line in the test's output, so a log read later shows the crash where it happened, and one
// in the run's file, which is what the runner goes by.
export function recordEngineCrash(engine, what) {
  const line = `${engine}: ${what}`;
  console.error(`engine crash recorded: ${line}`);
  const file = process.env[CRASH_FILE_VARIABLE];
  if (file) appendFileSync(file, `${line}\n`);
}

export function readEngineCrashes(file) {
  if (!existsSync(file)) return [];
  return [...new Set(readFileSync(file, 'utf8').split('\n').filter(Boolean))];
}

// A call in flight when a renderer dies can wait for its answer for ever, in playwright and
// puppeteer alike: the crashed page is closed, which fails every such call at once, so the test
// fails in its time and the runner gets its turn.
function closeCrashed(page) {
  page.close().catch(() => {});
}

// Playwright's page says 'crash' when its renderer process dies.
function watchPlaywrightPage(page) {
  page.on('crash', () => {
    recordEngineCrash('chromium', `the renderer of ${page.url()} crashed`);
    closeCrashed(page);
  });
}

// A persistent context is its browser: its closing unasked is the browser's process gone.
export function watchPlaywrightContext(context, { ownsBrowser = false } = {}) {
  context.pages().forEach(watchPlaywrightPage);
  context.on('page', watchPlaywrightPage);
  if (ownsBrowser) recordUnaskedEnd(context, 'close');
  return context;
}

// A browser that disconnects without close() having been asked for has lost its process.
function recordUnaskedEnd(target, event) {
  let closing = false;
  target.on(event, () => { if (!closing) recordEngineCrash('chromium', 'the browser process went away'); });
  const close = target.close;
  target.close = async (...args) => { closing = true; return close.apply(target, args); };
}

// Every context and page the browser opens is watched, so tests that make their own are too.
export function watchPlaywrightBrowser(browser) {
  for (const name of ['newContext', 'newPage']) {
    const open = browser[name];
    browser[name] = async (...args) => {
      const opened = await open.apply(browser, args);
      if (name === 'newContext') watchPlaywrightContext(opened);
      else watchPlaywrightPage(opened);
      return opened;
    };
  }
  recordUnaskedEnd(browser, 'disconnected');
  return browser;
}

// Puppeteer's page emits 'error' with "Page crashed!" when Chromium's renderer dies; its browser
// process ending on a signal that no close() sent is a crash of the browser itself.
export function watchPuppeteerBrowser(browser, engine) {
  const watchPage = (page) => page?.on('error', (error) => {
    if (!/crash/i.test(error.message)) return;
    recordEngineCrash(engine, `the page crashed ("${error.message}")`);
    closeCrashed(page);
  });
  browser.on('targetcreated', (target) => Promise.resolve().then(() => target.page()).then(watchPage, () => {}));
  browser.pages().then((pages) => pages.forEach(watchPage), () => {});
  let closing = false;
  browser.process()?.once('exit', (code, signal) => {
    if (!closing && signal) recordEngineCrash(engine, `the browser process ended on ${signal}`);
  });
  const close = browser.close;
  browser.close = async (...args) => { closing = true; return close.apply(browser, args); };
  return browser;
}

// Firefox's crash reporter writes a minidump into the profile's minidumps folder for each process
// that crashed, with a .extra file saying which kind (RemoteType "web" for a page's process). The
// folder is looked at often while the browser runs, a dump taken once its notes are written, and
// once more before the profile goes, when every dump counts.
export function watchFirefoxMinidumps(profile) {
  const folder = join(profile, 'minidumps');
  const seen = new Set();
  const look = ({ last = false } = {}) => {
    let names = [];
    try { names = readdirSync(folder); } catch { return; }
    for (const name of names.filter((n) => n.endsWith('.dmp') && !seen.has(n))) {
      const notes = join(folder, name.replace(/\.dmp$/, '.extra'));
      if (!last && !existsSync(notes)) continue;
      seen.add(name);
      recordEngineCrash('firefox', `a process crashed (${minidumpKind(notes)})`);
    }
  };
  const timer = setInterval(look, 200);
  timer.unref();
  return { stop() { clearInterval(timer); look({ last: true }); } };
}

function minidumpKind(extraFile) {
  try {
    const extra = JSON.parse(readFileSync(extraFile, 'utf8'));
    return [extra.RemoteType ? `${extra.RemoteType} content process` : 'not a content process',
            extra.URL && `at ${extra.URL}`].filter(Boolean).join(' ');
  } catch {
    return 'minidump without its notes';
  }
}

// WebKitGTK's MiniBrowser, started by WebKitWebDriver, logs "WebProcess CRASHED" to the
// driver's standard error when its web process dies (WebDriver itself then only says the session
// was deleted "because of page crash or hang", which a hang would say too); the driver ending on
// a signal that was not sent to stop it is a crash too. Returns what to call before stopping it.
export function watchWebKitDriver(driver) {
  let pending = '';
  driver.stderr.setEncoding('utf8');
  driver.stderr.on('data', (chunk) => {
    const lines = (pending + chunk).split('\n');
    pending = lines.pop();
    for (const line of lines) {
      if (/WebProcess CRASHED/.test(line)) recordEngineCrash('webkit', `its web process crashed ("${line.trim()}")`);
    }
  });
  let stopping = false;
  driver.once('exit', (code, signal) => {
    if (!stopping && signal) recordEngineCrash('webkit', `WebKitWebDriver ended on ${signal}`);
  });
  return () => { stopping = true; };
}
