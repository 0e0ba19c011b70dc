// The game's page in the browser as the tests drive it: real mouse and keyboard input through
// playwright, and what the page shows read from its canvas and its test build's hooks.
import { spawnSync } from 'node:child_process';

export const LANES = ['a', 'b', 'c'];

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
  return new Game(page, await boardBox(page), errors);
}

export const waitUntilReady = (page) =>
  page.waitForFunction(() => document.documentElement.dataset.state === 'ready', null, { timeout: 15000 });

// Where #quorvel stands in the viewport, as the mouse's coordinates count.
const boardBox = (page) => page.evaluate(() => {
  const { x, y, width, height } = document.getElementById('quorvel').getBoundingClientRect();
  return { x, y, width, height };
});

export class Game {
  constructor(page, box, errors) {
    this.page = page;
    this.box = box;
    this.errors = errors;
  }

  // Where a logical pixel of #quorvel lies on the page, which scales the board to fit.
  at(x, y) {
    const scale = this.box.width / 1006;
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

  hook(name, ...args) {
    return this.page.evaluate(([name, args]) => window.quorvelModule[name](...args), [name, args]);
  }
  async caption(family, index = 0) {
    return this.page.evaluate(([family, index]) => {
      const m = window.quorvelModule;
      return m.UTF8ToString(m._quorvel_test_caption(m.writeText(family), index));
    }, [family, index]);
  }
  async shown(family, index = 0) {
    return this.page.evaluate(([family, index]) => {
      const m = window.quorvelModule;
      return m._quorvel_test_visible(m.writeText(family), index) === 1;
    }, [family, index]);
  }
  level() { return this.hook('_quorvel_test_level'); }
  timeleft() { return this.hook('_quorvel_test_timeleft'); }
  async route(column) { return LANES[await this.hook('_quorvel_test_route', column)]; }
  async faults() {
    return this.page.evaluate(() => {
      const m = window.quorvelModule;
      const faults = [];
      for (let i = 0; i < m._quorvel_test_fault_count(); ++i) faults.push(m.UTF8ToString(m._quorvel_test_fault(i)));
      return faults;
    });
  }

  // A playable cell's place in logical pixels, and its middle.
  async cell(lane, column) {
    const l = LANES.indexOf(lane);
    const [x, y, width, height] = await this.page.evaluate(([l, column]) =>
      [0, 1, 2, 3].map((edge) => window.quorvelModule._quorvel_cell_geometry(l, column, edge)), [l, column]);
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
    await this.click(500, 340);
    while (await this.level() < level) {
      await this.clickRoute();
      await this.click(500, 340);  // Continue stands where Start does
    }
  }
  // The canvas's colour at a logical pixel, as [r, g, b].
  pixel(x, y) {
    return this.page.evaluate(([x, y]) => {
      const canvas = document.getElementById('board');
      const ratio = canvas.width / 1006;
      const data = canvas.getContext('2d').getImageData(Math.floor(x * ratio), Math.floor(y * ratio), 1, 1).data;
      return [data[0], data[1], data[2]];
    }, [x, y]);
  }
  // How many pixels of a cell's place show exactly a colour.
  async cellPixelsOf(lane, column, [r, g, b]) {
    const c = await this.cell(lane, column);
    return this.page.evaluate(([c, r, g, b]) => {
      const canvas = document.getElementById('board');
      const ratio = canvas.width / 1006;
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
