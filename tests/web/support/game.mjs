// The game's page in the browser as the tests drive it: real mouse and keyboard input through
// playwright, and what the page shows read from its canvas and its test build's hooks
// (window.quorvelModule.test, page_hooks.js). Sizes and places come from the facts the build
// wrote into the page (QUORVEL_FACTS).
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

export const LANES = ['a', 'b', 'c'];

// The facts the build wrote into a site's page (QUORVEL_FACTS), read from its folder, for what a
// test must know before a page is open.
export function siteFacts(site) {
  const found = /const QUORVEL_FACTS = (.*);\n/.exec(readFileSync(join(site, 'index.html'), 'utf8'));
  if (!found) throw new Error(`no facts in ${site}/index.html`);
  return JSON.parse(found[1]);
}

// Opens the site (the test build, with the churn stopped unless told otherwise) and waits until
// the board is painted.
export async function openGame(context, url, { frozen = true } = {}) {
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return openGameOn(page, url, { frozen, errors });
}

// The same on a page that gathers its own errors: playwright's, or one of support/engines.mjs.
export async function openGameOn(page, url, { frozen = true, errors = page.errors } = {}) {
  await page.goto(url + (frozen ? '?frozen-churn' : ''));
  await waitUntilReady(page);
  return new Game(page, await boardBox(page), errors, await boardFacts(page));
}

// What the tests take from the page's facts: the board's size, and each button's middle by its id.
export const boardFacts = (page) => page.evaluate(() => ({
  width: QUORVEL_FACTS.width,
  height: QUORVEL_FACTS.height,
  buttons: Object.fromEntries(QUORVEL_FACTS.buttons.map(({ id, rect: [x, y, width, height] }) =>
    [id, [x + width / 2, y + height / 2]])),
}));

export const waitUntilReady = (page) =>
  page.waitForFunction(() => document.documentElement.dataset.state === 'ready', null, { timeout: 15000 });

// Where #quorvel stands in the viewport, as the mouse's coordinates count.
const boardBox = (page) => page.evaluate(() => {
  const { x, y, width, height } = document.getElementById('quorvel').getBoundingClientRect();
  return { x, y, width, height };
});

export class Game {
  constructor(page, box, errors, facts) {
    this.page = page;
    this.box = box;
    this.errors = errors;
    this.facts = facts;
  }

  // The middle of a button by its id ("Cmdstart"), in logical pixels: Continue stands where
  // Start does.
  button(id) { return this.facts.buttons[id]; }
  // Where a logical pixel of #quorvel lies on the page, which scales the board to fit.
  at(x, y) {
    const scale = this.box.width / this.facts.width;
    return [this.box.x + x * scale, this.box.y + y * scale];
  }
  // The board's place again, after the viewport changed.
  async refresh() { this.box = await boardBox(this.page); }

  // A left click at a logical pixel of #quorvel, as the mouse gives it.
  async click(x, y) { await this.page.mouse.click(...this.at(x, y)); }
  async dblclick(x, y) { await this.page.mouse.dblclick(...this.at(x, y)); }
  async press(x, y) { await this.page.mouse.move(...this.at(x, y)); await this.page.mouse.down(); }
  async release(x, y) { await this.page.mouse.move(...this.at(x, y)); await this.page.mouse.up(); }
  // A tap of a finger at a logical pixel (the context must have touch).
  async tap(x, y) { await this.page.touchscreen.tap(...this.at(x, y)); }
  async key(combination) { await this.page.keyboard.press(combination); }

  // One of the test build's hooks, by name.
  hook(name, ...args) {
    return this.page.evaluate(([name, args]) => window.quorvelModule.test[name](...args), [name, args]);
  }
  caption(family, index = 0) { return this.hook('caption', family, index); }
  shown(family, index = 0) { return this.hook('visible', family, index); }
  level() { return this.hook('level'); }
  timeleft() { return this.hook('timeleft'); }
  async route(column) { return LANES[await this.hook('route', column)]; }
  async faults() {
    return this.page.evaluate(() => {
      const test = window.quorvelModule.test;
      const faults = [];
      for (let i = 0; i < test.faultCount(); ++i) faults.push(test.fault(i));
      return faults;
    });
  }
  // The countdown's clock moved on by `ms`, and its timer fired, as it would after that time.
  moveClock(ms) { return this.hook('moveClock', ms); }

  // A playable cell's place in logical pixels, and its middle.
  async cell(lane, column) {
    const [x, y, width, height] = await this.hook('cell', LANES.indexOf(lane), column);
    return { x, y, width, height, cx: x + width / 2, cy: y + height / 2 };
  }
  async clickCell(lane, column) {
    const c = await this.cell(lane, column);
    await this.click(c.cx, c.cy);
  }
  // Clicks the computer's route from column `level` down to `last`.
  async clickRoute(last = 0) {
    for (let column = await this.level(); column >= last; --column) await this.clickCell(await this.route(column), column);
  }
  // Types the computer's route as lane letters, from column `level` to 0; the board has the keyboard.
  async completeByKeys() {
    for (let column = await this.level(); column >= 0; --column) await this.key(await this.route(column));
  }
  // The id of the page's element that has the keyboard.
  focused() { return this.page.evaluate(() => document.activeElement.id); }
  // From the start, every level completed and continued up to `level`, which is left to play.
  async playToLevel(level) {
    await this.click(...this.button('Cmdstart'));
    while (await this.level() < level) {
      await this.clickRoute();
      await this.click(...this.button('Cmdcont'));
    }
  }
  // The canvas's colour at a logical pixel, as [r, g, b].
  pixel(x, y) {
    return this.page.evaluate(([x, y]) => {
      const canvas = document.getElementById('board');
      const ratio = canvas.width / QUORVEL_FACTS.width;
      const data = canvas.getContext('2d').getImageData(Math.floor(x * ratio), Math.floor(y * ratio), 1, 1).data;
      return [data[0], data[1], data[2]];
    }, [x, y]);
  }
  // How many pixels of a cell's place show exactly a colour.
  async cellPixelsOf(lane, column, [r, g, b]) {
    const c = await this.cell(lane, column);
    return this.page.evaluate(([c, r, g, b]) => {
      const canvas = document.getElementById('board');
      const ratio = canvas.width / QUORVEL_FACTS.width;
      const data = canvas.getContext('2d').getImageData(Math.round(c.x * ratio), Math.round(c.y * ratio),
                                                        Math.round(c.width * ratio), Math.round(c.height * ratio)).data;
      let count = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i] === r && data[i + 1] === g && data[i + 2] === b) ++count;
      return count;
    }, [c, r, g, b]);
  }
  // The colours of a cell's inside away from its digit: its four corners, one pixel in.
  async cellCorners(lane, column) {
    const c = await this.cell(lane, column);
    const inset = 1.5;
    return Promise.all([[c.x + inset, c.y + inset], [c.x + c.width - inset, c.y + inset],
                        [c.x + inset, c.y + c.height - inset], [c.x + c.width - inset, c.y + c.height - inset]]
      .map(([x, y]) => this.pixel(x, y)));
  }
}

// What the native quorvel-sim reports after the last of some events: its elements by name.
export function nativeElements(events) {
  const sim = process.env.QUORVEL_NATIVE_SIM;
  if (!sim) throw new Error('QUORVEL_NATIVE_SIM names no native quorvel-sim');
  const run = spawnSync(sim, { input: events.join('\n') + '\n', encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`quorvel-sim failed: ${run.stderr}`);
  const lines = run.stdout.trim().split('\n');
  return JSON.parse(lines[lines.length - 1]).elements;
}
