// The page for a keyboard and a screen reader in headless Chromium: where the focus goes as the
// game moves on, what Enter does there, the accessibility tree and the live region.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, it } from 'node:test';

import { LANES, openGame } from '../support/game.mjs';
import { siteAndBrowser } from '../support/fixture.mjs';

const testbed = siteAndBrowser();

const fresh = () => openGame(testbed.browser.context, testbed.server.url);
const announced = (game) => game.page.evaluate(() => document.getElementById('announcer').textContent);
const score = (game) => game.hook('score');

// The live region holds what it will say: no text is on its way to it any more.
const settled = (game) => game.page.waitForFunction(() => !('pending' in document.getElementById('announcer').dataset));

// The focus table the controller and the window play too; a step as a player gives it on the
// page, and the page's name for where the table's focus is.
const FOCUS = JSON.parse(readFileSync(new URL('../../focus/focus_cases.json', import.meta.url), 'utf8'));
const BUTTON_IDS = { start: 'Cmdstart', continue: 'Cmdcont', quit: 'Cmdquit', 'new game': 'Cmdnew' };
async function takeStep(game, step) {
  const access = /^alt\+([a-z])$/.exec(step);
  if (access) return game.key(`Alt+Key${access[1].toUpperCase()}`);
  if (step.startsWith('click ')) return game.page.click(`#${BUTTON_IDS[step.slice('click '.length)]}`);
  if (step === 'complete by keys') return game.completeByKeys();
  if (step === 'complete by mouse') return game.clickRoute();
  throw new Error(`the page takes no focus step "${step}"`);
}
const pageFocus = (focus) => (focus === 'board' ? 'cells' : focus);

// The tree a screen reader gets, through the DevTools protocol, without the ignored nodes.
async function accessibilityTree(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Accessibility.enable');
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((node) => !node.ignored)
    .map((node) => ({ role: node.role?.value, name: node.name?.value, description: node.description?.value }));
}

// The names of the playable cells the board shows now, as the module's own state gives them.
async function shownCellNames(game) {
  const names = [];
  for (let column = 0; column < 45; ++column) {
    for (const lane of LANES) {
      const family = 'Lblnumb' + lane;
      if (await game.shown(family, column)) names.push(`column ${column}, lane ${lane}, ${(await game.caption(family, column)).trim()}`);
    }
  }
  return names.sort();
}

describe('the keyboard focus', () => {
  // The focus goes to what comes next: "&Start" while idle, the board for a level,
  // "&Continue" after a completed level, "&New game" when the game ends (the cases of
  // tests/focus/focus_cases.json that the page plays, after each step).
  it('follows the game from button to board to button', async () => {
    assert.equal(await (await fresh()).focused(), pageFocus(FOCUS.start), 'start-up');
    for (const c of FOCUS.cases.filter((c) => !c.front_ends || c.front_ends.includes('page'))) {
      const game = await fresh();
      for (const step of c.steps) {
        await takeStep(game, step.do);
        assert.equal(await game.focused(), pageFocus(step.focus), `${c.what}, ${step.do}`);
      }
    }
  });

  // Enter (and Space, as a button takes it) presses the focused button: "&Start" at start-up,
  // "&Continue" after a level completed by keys, whose score the key leaves as it was.
  it('lets Enter and Space start level 1 and then level 2 without scoring again', async () => {
    for (const key of ['Enter', 'Space']) {
      const game = await fresh();
      assert.equal(await game.focused(), 'Cmdstart', key);
      await game.key(key);
      assert.equal(await game.level(), 1, key);
      assert.equal(await game.focused(), 'cells', key);
      await game.completeByKeys();
      assert.equal(await game.focused(), 'Cmdcont', key);
      const [points, shown] = [await score(game), await game.caption('Lblscore2')];
      assert.ok(points > 0, key);
      await game.key(key);
      assert.equal(await game.level(), 2, key);
      assert.equal(await game.caption('Lbllevel2'), ' 2', key);
      assert.equal(await score(game), points, key);
      assert.equal(await game.caption('Lblscore2'), shown, key);
      assert.equal(await game.focused(), 'cells', key);
      assert.deepEqual(await game.faults(), [], key);
    }
  });
});

describe('the accessibility tree', () => {
  // While a level is played the tool bar holds exactly the shown playable cells, each named with the
  // digit it shows, and the status labels are there as text.
  it('holds the shown cells by their digits and the status after Start and after Continue', async () => {
    const game = await fresh();
    await game.key('Enter');
    for (const level of [1, 2]) {
      if (level === 2) {
        await game.completeByKeys();
        await game.key('Enter');
      }
      assert.equal(await game.level(), level);
      const before = await game.timeleft();
      const tree = await accessibilityTree(game.page);
      const after = await game.timeleft();
      const cells = tree.filter((node) => node.role === 'button' && /^column \d+, lane/.test(node.name))
        .map((node) => node.name).sort();
      assert.equal(cells.length, 3 * (level + 1), `level ${level}`);
      assert.deepEqual(cells, await shownCellNames(game), `level ${level}`);

      const texts = tree.filter((node) => node.role === 'StaticText').map((node) => node.name);
      const target = (await game.caption('Lbltavoite2')).trim();
      for (const text of [`Score to count: ${target}`, 'Total: 0', `Level : ${level}`, `Score : ${await score(game)}`]) {
        assert.ok(texts.includes(text), `level ${level}: "${text}" in ${JSON.stringify(texts)}`);
      }
      // The countdown runs in real time: the tree shows a second between the two readings.
      const time = texts.map((text) => /^Time : (\d+)$/.exec(text)).find(Boolean);
      assert.ok(time && Number(time[1]) <= before && Number(time[1]) >= after, `level ${level}: ${time}`);
    }
  });
});

describe('the paused board for a screen reader', () => {
  // The board and the page's help name the pause's keys; P says the pause, the covered board's
  // cells read the notice and no digit, and are described by nothing (a screen reader speaks its
  // focus's new description: the notice would be heard twice), P again says how many seconds are
  // left, and the clock's milestones are said as the countdown reaches them, each once.
  it('names the keys, says the pause and going on, reads no digit while covered', async () => {
    const game = await fresh();
    const board = await game.page.evaluate(() => {
      const cells = document.getElementById('cells');
      return [cells.getAttribute('aria-keyshortcuts'), cells.getAttribute('aria-description'),
              [...document.querySelectorAll('#howto kbd')].map((key) => key.textContent)];
    });
    assert.equal(board[0], 'P Pause');
    assert.match(board[1], /, P pauses$/);
    assert.ok(board[2].includes('P') && board[2].includes('Pause'), JSON.stringify(board[2]));
    const digits = (tree) => tree.filter((node) => /^column \d+, lane [abc], \d/.test(node.name ?? ''));
    await game.key('Alt+KeyS');
    assert.notDeepEqual(digits(await accessibilityTree(game.page)), []);
    await game.key('KeyP');
    await settled(game);
    assert.equal(await announced(game), 'Paused. Press P to go on.');
    const covered = await accessibilityTree(game.page);
    assert.deepEqual(digits(covered), []);
    const cells = covered.filter((node) => node.role === 'button' && node.name === 'Paused. Press P to go on.');
    assert.notDeepEqual(cells, []);
    assert.deepEqual(cells.filter((node) => node.description), [], 'a covered cell is described');
    await game.key('KeyP');
    await settled(game);
    assert.equal(await announced(game), 'Going on, 150 seconds left');
    assert.notDeepEqual(digits(await accessibilityTree(game.page)), []);
    const said = () => game.page.evaluate(() => window.quorvelSaid.splice(0));
    await said();
    for (let second = 0; second < 92; ++second) await game.moveClock(1000);
    assert.deepEqual(await said(), ['60 seconds left']);
    await game.key('Pause');
    await settled(game);
    assert.equal(await announced(game), 'Paused. Press P to go on.');
    await game.key('Enter');
    await settled(game);
    assert.equal(await announced(game), 'Going on, 58 seconds left');
  });
});

describe('the board for a screen reader', () => {
  // Between games no decorative digit is read; a level's signs are there as text, each cell is
  // described by the sign toward column 0, the buttons say their access keys, and S says the sign.
  it('reads the signs and the access keys, and no decorative digit', async () => {
    const game = await fresh();
    const digits = (tree) => tree.filter((node) => /^column \d+, lane/.test(node.name ?? ''));
    assert.deepEqual(digits(await accessibilityTree(game.page)), []);
    assert.deepEqual(await game.page.evaluate(() =>
      [...document.querySelectorAll('#quorvel button')].map((b) => b.getAttribute('aria-keyshortcuts'))),
                     ['Alt+S', 'Alt+C', 'Alt+Q', 'Alt+N']);
    await game.key('Alt+KeyS');
    const texts = (await accessibilityTree(game.page)).filter((node) => node.role === 'StaticText').map((n) => n.name);
    const sign = texts.find((text) => /^(plus|minus|times), between column 1 and column 0$/.test(text));
    assert.ok(sign, JSON.stringify(texts));
    const described = await game.page.evaluate(() =>
      document.getElementById(document.getElementById('cell-b-1').getAttribute('aria-describedby')).textContent);
    assert.equal(described, sign);
    await game.key('s');
    await settled(game);
    assert.equal(await announced(game), sign);
    // A new game brings the decorative board back, and its signs are not read either.
    await game.key('Alt+KeyQ');
    await game.key('Alt+KeyN');
    const signs = (await accessibilityTree(game.page)).filter((node) => /between column/.test(node.name ?? ''));
    assert.deepEqual(signs, []);
  });
});

describe('the live region', () => {
  // A level start says its level and target, a completing key the cell with the total and
  // "Level completed!", and "&New game" takes back what was said.
  it('tells the level, the completion, and is emptied by New game', async () => {
    const game = await fresh();
    await game.key('Alt+KeyS');
    const target = (await game.caption('Lbltavoite2')).trim();
    await game.page.waitForFunction(() => document.getElementById('announcer').textContent !== '');
    assert.equal(await announced(game), `Level : 1, Score to count: ${target}`);
    await game.completeByKeys();
    await game.page.waitForFunction(() => document.getElementById('announcer').textContent.includes('total'));
    assert.match(await announced(game),
                 /^column 0, lane [abc], \d, selected, total -?\d+, Level completed! \d+ points, score \d+$/);
    await game.key('Alt+KeyQ');
    await game.key('Alt+KeyN');
    await settled(game);
    assert.equal(await announced(game), '');
  });

  // "&New game" right after a message, before the page has put it up, leaves nothing behind.
  it('is left empty by New game pressed at once after the completing key', async () => {
    const game = await fresh();
    await game.key('Alt+KeyS');
    await game.completeByKeys();
    await game.key('Alt+KeyQ');
    await game.key('Alt+KeyN');
    await settled(game);
    assert.equal(await announced(game), '');
  });
});
