// One way to drive a page in each of the three engines: Chromium through playwright-core,
// Firefox (Gecko) through puppeteer-core over WebDriver BiDi, WebKit through selenium-webdriver and
// WebKitGTK's WebDriver under an Xvfb of its own. Each is the system's browser; none is fetched.
// A page that must really be hidden (hideFor) is Chromium's through puppeteer-core instead, whose
// tabs go hidden behind another one brought to the front, as Firefox's do; playwright's never do.
// Every engine's crashes are recorded (crash.mjs) for the runner, which runs the suite again.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { chromium } from 'playwright-core';

import { CHROMIUM } from './browser.mjs';
import { watchFirefoxMinidumps, watchPlaywrightBrowser, watchPuppeteerBrowser, watchWebKitDriver } from './crash.mjs';

export const ENGINES = ['chromium', 'firefox', 'webkit'];
const FIREFOX = process.env.QUORVEL_FIREFOX || '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.QUORVEL_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.QUORVEL_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page as every test sees it, whatever drives it: the calls mirror playwright's Page, so the
// game's helpers take either. `errors` gathers console errors and uncaught exceptions.
class EnginePage {
  constructor(engine) {
    this.engine = engine;
    this.errors = [];
  }
  // The page really hidden for `ms` and then shown again, as a player's switch to another tab
  // or window does it (no event made up); resolves once it shows again.
  async hideFor() { throw new Error(`${this.engine}: this page cannot be hidden; ask newPage for one that hides`); }
  // Polls a function of the page until it returns something true.
  async waitForFunction(fn, arg, { timeout = 15000 } = {}) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, arg);
      if (value) return value;
      if (Date.now() > until) throw new Error(`${this.engine}: timed out waiting for ${fn}`);
      await sleep(20);
    }
  }
}

class PlaywrightPage extends EnginePage {
  constructor(page) {
    super('chromium');
    this.page = page;
    this.mouse = page.mouse;
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('console', (message) => { if (message.type() === 'error') this.errors.push(message.text()); });
  }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  keyboard = { press: (combination) => this.page.keyboard.press(combination) };
  screenshot(path) { return this.page.screenshot({ path }); }
}

export class PuppeteerPage extends EnginePage {
  constructor(page, engine = 'firefox') {
    super(engine);
    this.page = page;
    page.on('pageerror', (error) => this.errors.push(error.message));
    page.on('console', (message) => { if (message.type() === 'error') this.errors.push(message.text()); });
    this.mouse = {
      click: (x, y) => page.mouse.click(x, y),
      dblclick: (x, y) => page.mouse.click(x, y, { count: 2 }),
      move: (x, y) => page.mouse.move(x, y),
      down: () => page.mouse.down(),
      up: () => page.mouse.up(),
    };
    // "Alt+KeyS" as playwright writes it: the modifiers held around the last key.
    this.keyboard = {
      press: async (combination) => {
        const keys = combination.split('+');
        const last = keys.pop();
        for (const key of keys) await page.keyboard.down(key);
        await page.keyboard.press(last === 'Space' ? ' ' : last);  // BiDi knows the space by its value
        for (const key of keys.reverse()) await page.keyboard.up(key);
      },
    };
  }
  // Puppeteer over BiDi now and then loses a navigation's load event under load, and every later
  // goto on that page then waits for it too: the page is sent on by script and watched until the
  // new document is complete, which depends on nothing the driver tracks.
  async goto(url) {
    await this.leave((to) => { window.quorvelLeaving = true; location.assign(to); }, url);
    await this.untilNewDocument(url);
  }
  async reload() {
    await this.leave(() => { window.quorvelLeaving = true; location.reload(); });
    await this.untilNewDocument();
  }
  // The call may lose its answer with the document it ran in; untilNewDocument tells either way.
  leave(fn, arg) { return this.page.evaluate(fn, arg).catch(() => {}); }
  async untilNewDocument(url, timeout = 30000) {
    const until = Date.now() + timeout;
    let seen = 'nothing';
    while (Date.now() < until) {
      try {
        seen = await this.page.evaluate(() => [!window.quorvelLeaving, location.href, document.readyState]);
        if (seen[0] && seen[2] === 'complete' && (!url || seen[1] === url)) return;
      } catch (error) {
        seen = error.message;  // the old document's realm went mid-call
      }
      await sleep(20);
    }
    throw new Error(`firefox: no new document of ${url ?? 'the reload'} in ${timeout} ms, last seen ${seen}`);
  }
  evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  screenshot(path) { return this.page.screenshot({ path }); }
  // Another tab of the same browser brought to the front, as a player switches tabs.
  async hideFor(ms) {
    const other = await this.page.browser().newPage();
    await other.bringToFront();
    await sleep(ms);
    await this.page.bringToFront();
    await other.close();
  }
}

// WebDriver classic gives no console: the test site's page keeps its own record of its errors
// (window.quorvelPageErrors), read back after each call.
class SeleniumPage extends EnginePage {
  constructor(driver, webdriver) {
    super('webkit');
    this.driver = driver;
    const { Key, Origin } = webdriver;
    const at = (x, y) => ({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT });
    const actions = () => driver.actions({ async: true });
    this.mouse = {
      click: (x, y) => actions().move(at(x, y)).press().release().perform(),
      dblclick: (x, y) => actions().move(at(x, y)).press().release().press().release().perform(),
      move: (x, y) => actions().move(at(x, y)).perform(),
      down: () => actions().press().perform(),
      up: () => actions().release().perform(),
    };
    const named = { Alt: Key.ALT, Control: Key.CONTROL, Shift: Key.SHIFT, Meta: Key.META, Enter: Key.ENTER,
                    Tab: Key.TAB, Space: ' ', ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
                    ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, Home: Key.HOME, End: Key.END };
    const key = (name) => named[name] ?? (/^Key[A-Z]$/.test(name) ? name.slice(3).toLowerCase() : name);
    this.keyboard = {
      press: async (combination) => {
        const keys = combination.split('+').map(key);
        let chain = actions();
        for (const k of keys) chain = chain.keyDown(k);
        for (const k of keys.reverse()) chain = chain.keyUp(k);
        await chain.perform();
      },
    };
  }
  async goto(url) { await this.driver.get(url); }
  async reload() { await this.driver.navigate().refresh(); }
  async evaluate(fn, arg) {
    // W3C's Execute Script waits for a returned promise; the page's errors come back with the value.
    const [value, errors] = await this.driver.executeScript(`return (async () => {
      const value = await (${fn})(arguments[0]);
      const seen = window.quorvelPageErrors || [];
      return [value === undefined ? null : value, seen.splice(0, seen.length)];
    })();`, arg === undefined ? null : arg);
    this.errors.push(...errors);
    return value;
  }
  async screenshot(path) { await writeFile(path, Buffer.from(await this.driver.takeScreenshot(), 'base64')); }
  // WebKitGTK's MiniBrowser opens a new tab as a window of its own, which leaves this one shown:
  // the window is minimised instead, and given its place back, which restores it.
  async hideFor(ms) {
    const window = this.driver.manage().window();
    const rect = await window.getRect();
    await window.minimize();
    await sleep(ms);
    await window.setRect(rect);
  }
}

// Chromium through puppeteer-core, in a fresh profile of its own, whose tabs hide as a player's
// do: without the flags puppeteer adds that keep a tab behind others at work as if in front.
export async function launchHidingChromium(args = []) {
  const { default: puppeteer } = await import('puppeteer-core');
  return watchPuppeteerBrowser(await puppeteer.launch({
    browser: 'chrome', executablePath: CHROMIUM, headless: true,
    args: ['--disable-gpu', '--no-first-run', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), ...args],
    ignoreDefaultArgs: ['--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
                        '--disable-renderer-backgrounding'],
  }), 'chromium');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => { const { port } = probe.address(); probe.close(() => resolve(port)); });
  });
}

// The first display number with no X server's lock file, and an Xvfb on it large enough for the
// largest viewport the tests use.
async function startXvfb() {
  for (let display = 90; display < 190; ++display) {
    if (existsSync(`/tmp/.X${display}-lock`) || existsSync(`/tmp/.X11-unix/X${display}`)) continue;
    const xvfb = spawn('Xvfb', [`:${display}`, '-screen', '0', '2000x1300x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
    const exited = new Promise((resolve) => xvfb.once('exit', () => resolve(true)));
    for (let i = 0; i < 100; ++i) {
      if (existsSync(`/tmp/.X11-unix/X${display}`)) return { display: `:${display}`, stop: () => stopProcess(xvfb) };
      if (await Promise.race([exited, sleep(20)])) break;  // another server took it first
    }
    xvfb.kill();
  }
  throw new Error('no free X display for Xvfb');
}

function stopProcess(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => { child.once('exit', resolve); child.kill(); });
}

// A service on a port, answering once it listens.
async function waitForPort(port, timeout = 10000) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    try {
      await fetch(`http://127.0.0.1:${port}/status`);
      return;
    } catch { await sleep(50); }
  }
  throw new Error(`nothing answers on port ${port}`);
}

// Opens an engine; its newPage(viewport) gives a page in a fresh profile (no cache, no service
// worker) whose viewport is that size, and close() ends every process the engine started.
// newPage(viewport, { hides: true }) gives a page that hideFor can hide.
export async function openEngine(engine) {
  if (engine === 'chromium') {
    // With its scroll bars, which playwright hides by default, so that they take room as a player's do.
    const browser = watchPlaywrightBrowser(await chromium.launch({
      executablePath: CHROMIUM, headless: true, ignoreDefaultArgs: ['--hide-scrollbars'],
      args: ['--headless', '--disable-gpu', '--no-first-run'] }));
    const hiding = [];
    return {
      engine,
      async newPage(viewport, { hides = false } = {}) {
        if (hides) {
          const opened = await launchHidingChromium();
          hiding.push(opened);
          const raw = (await opened.pages())[0] || await opened.newPage();
          await raw.setViewport(viewport);
          const page = new PuppeteerPage(raw, 'chromium');
          page.close = () => { hiding.splice(hiding.indexOf(opened), 1); return opened.close(); };
          return page;
        }
        const context = await browser.newContext({ viewport });
        const page = new PlaywrightPage(await context.newPage());
        page.close = () => context.close();
        return page;
      },
      async close() {
        await Promise.all(hiding.map((opened) => opened.close().catch(() => {})));
        await browser.close();
      },
    };
  }
  if (engine === 'firefox') {
    const { default: puppeteer } = await import('puppeteer-core');
    const opened = [];
    const minidumps = [];
    return {
      engine,
      // Its every page hides; `prefs` are Firefox's own preferences for the page's browser.
      async newPage(viewport, { prefs = {} } = {}) {
        // A browser of its own for each page: its profile is new, so nothing of a visit before is kept.
        const profile = await mkdtemp(join(tmpdir(), 'quorvel-firefox-'));
        const dumps = watchFirefoxMinidumps(profile);
        minidumps.push(dumps);
        const browser = watchPuppeteerBrowser(await puppeteer.launch({
          browser: 'firefox', executablePath: FIREFOX, headless: true, userDataDir: profile, extraPrefsFirefox: prefs }), 'firefox');
        opened.push(browser);
        const [first] = await browser.pages();
        const raw = first || await browser.newPage();
        await raw.setViewport(viewport);
        const page = new PuppeteerPage(raw);
        page.close = async () => {
          await browser.close();
          dumps.stop();
          await rm(profile, { recursive: true, force: true });
        };
        return page;
      },
      async close() {
        await Promise.all(opened.map((browser) => browser.close().catch(() => {})));
        minidumps.forEach((dumps) => dumps.stop());
      },
    };
  }
  if (engine === 'webkit') {
    const webdriver = await import('selenium-webdriver');
    const xvfb = await startXvfb();
    const port = await freePort();
    const driverProcess = spawn(WEBKIT_DRIVER, [`--port=${port}`], { env: { ...process.env, DISPLAY: xvfb.display },
                                                                     stdio: ['ignore', 'ignore', 'pipe'] });
    const stopping = watchWebKitDriver(driverProcess);
    const stopDriver = () => { stopping(); return stopProcess(driverProcess); };
    const sessions = [];
    try {
      await waitForPort(port);
    } catch (error) {
      await stopDriver();
      await xvfb.stop();
      throw error;
    }
    return {
      engine,
      async newPage(viewport) {  // its every page hides
        // Through the server given, so that selenium never looks for a driver of its own.
        const driver = await new webdriver.Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
        }).build();
        sessions.push(driver);
        // The window holds a tool bar above the page: the window grows by it.
        await driver.manage().window().setRect({ x: 0, y: 0, ...viewport });
        for (let i = 0; i < 3; ++i) {
          const [inner, outer] = await driver.executeScript(
            'return [[innerWidth, innerHeight], [outerWidth, outerHeight]]');
          if (inner[0] === viewport.width && inner[1] === viewport.height) break;
          await driver.manage().window().setRect({ width: outer[0] + viewport.width - inner[0],
                                                   height: outer[1] + viewport.height - inner[1] });
        }
        const page = new SeleniumPage(driver, webdriver);
        page.close = async () => { sessions.splice(sessions.indexOf(driver), 1); await driver.quit(); };
        return page;
      },
      async close() {
        await Promise.all(sessions.map((driver) => driver.quit().catch(() => {})));
        await stopDriver();
        await xvfb.stop();
      },
    };
  }
  throw new Error(`no such engine: ${engine} (${ENGINES.join(', ')})`);
}
