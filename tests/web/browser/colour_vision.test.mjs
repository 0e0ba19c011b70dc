// The solution overlay reads without telling colours apart: in greyscale and under simulated
// protanopia, deuteranopia and tritanopia, the three kinds of cell (on the computer's route,
// taken by the player alone, neither) differ in the window's pictures (the picture tool's) and
// the page's (Chromium's) alike. A kind must differ from another by what covers enough of a cell
// to see at a glance: its face or the mark below its digit, by at least MIN_KIND_DISTANCE (ΔE);
// the digits' thin strokes do not count. The mark must stand MIN_MARK from the face on every cell
// of the computer's route, and nothing may stand below the digit on any other cell. The views are
// saved beside the pictures, in pictures/colour_vision, with what was measured.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { promisify } from 'node:util';

import { launch } from '../support/browser.mjs';
import { VIEWS, cellLook, decodePng, deltaE, lookDistance, viewOf, writePng } from '../support/colour_vision.mjs';
import { LANES, openGame, siteFacts } from '../support/game.mjs';
import { playOwnRoute } from '../support/own_route.mjs';
import { serve } from '../support/server.mjs';

const MIN_KIND_DISTANCE = 15;  // well past what an eye notices side by side (about 2.3)
const MIN_MARK = 40;           // a mark as far from its face as a dark grey from white
const NO_MARK = 2;

const FACTS = siteFacts(process.env.QUORVEL_TEST_SITE);
// The board stands at scale 1 in this viewport, as the window does; above a pixel ratio of 1 the
// page counts its margin in device pixels.
const scale1Viewport = (ratio) => ({ width: FACTS.width + 2 * FACTS.lines.margin / Math.max(1, ratio), height: 700 });
const folder = join(dirname(process.env.QUORVEL_WEB_SCREENSHOTS), 'colour_vision');
const qtTool = process.env.QUORVEL_QT_SCREENSHOT_TOOL;
const run = promisify(execFile);

let server;
before(async () => {
  server = await serve(process.env.QUORVEL_TEST_SITE);
  await mkdir(join(folder, 'window'), { recursive: true });
  await mkdir(join(folder, 'page'), { recursive: true });
});
after(async () => { await server?.stop(); });

// Each cell shown in the solution, with its kind, from what the player clicked.
async function cellsOf(game, selected) {
  const cells = [];
  for (let column = 0; column <= await game.level(); ++column) {
    const route = await game.route(column);
    for (const lane of LANES) {
      const kind = lane === route ? 'computer' : selected.get(column) === lane ? 'player' : 'neither';
      cells.push({ ...(await game.cell(lane, column)), kind, name: `${lane}${column}` });
    }
  }
  return cells;
}

// The states the picture tool shoots as "solution" and "solution_own_route", played the same way
// on the page, each shot and with its cells.
async function shootSolutions(game, suffix) {
  const shots = {};
  const shoot = async (name, selected) => {
    await game.page.mouse.move(...game.at(1000, 600));  // nothing hovered
    await game.page.locator('#quorvel').screenshot({ path: join(folder, 'page', `${name}${suffix}.png`) });
    shots[name] = await cellsOf(game, selected);
  };
  // Level 30 with the computer's route clicked from 30 down to 21.
  await game.playToLevel(30);
  const selected = new Map();
  for (let column = 30; column >= 21; --column) selected.set(column, await game.route(column));
  await game.clickRoute(21);
  await game.click(...game.button('Cmdquit'));
  await shoot('solution', selected);
  await game.page.reload();
  await game.page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  const own = await playOwnRoute(game);
  await shoot('solution_own_route', own);
  return shots;
}

// The least and most of a figure over some cells.
const least = (values) => (values.length ? Math.min(...values) : null);
const most = (values) => Math.max(...values, 0);

// What a view shows of the kinds: the marks, the faces and the inks told apart, and the closest
// two cells of different kinds come.
function figuresOf(looks, cells) {
  const of = (kind) => cells.map((cell, i) => (cell.kind === kind ? looks[i] : null)).filter(Boolean);
  const others = cells.map((cell, i) => (cell.kind === 'computer' ? null : looks[i])).filter(Boolean);
  let closest = Infinity;
  for (let i = 0; i < cells.length; ++i) {
    for (let j = i + 1; j < cells.length; ++j) {
      if (cells[i].kind !== cells[j].kind) closest = Math.min(closest, lookDistance(looks[i], looks[j]));
    }
  }
  // The digits' inks, the computer's against the others' on the same face.
  const inks = [];
  for (const c of of('computer')) {
    for (const o of others) if (deltaE(c.face, o.face) < NO_MARK) inks.push(deltaE(c.ink, o.ink));
  }
  return {
    computersMarkLeast: least(of('computer').map((l) => l.mark)),
    othersMarkMost: most(others.map((l) => l.mark)),
    playersFaceFromNeither: least(of('player').flatMap((p) => of('neither').map((n) => deltaE(p.face, n.face)))),
    computersInkFromOthers: least(inks),
    closestKinds: closest,
  };
}

for (const ratio of [1, 2]) {
  const suffix = ratio === 1 ? '' : `@${ratio}x`;
  describe(`at pixel ratio ${ratio}`, () => {
    let browser, page, shots;
    before(async () => {
      browser = await launch({ deviceScaleFactor: ratio, viewport: scale1Viewport(ratio) });
      const game = await openGame(browser.context, server.url);
      ({ page } = game);
      shots = await shootSolutions(game, suffix);
      const env = { ...process.env, QT_QPA_PLATFORM: 'offscreen', QT_SCALE_FACTOR: String(ratio) };
      await run(qtTool, [join(folder, 'window')], { env });
    });
    after(async () => { await browser?.close(); });

    for (const front of ['window', 'page']) {
      for (const name of ['solution', 'solution_own_route']) {
        it(`tells the kinds of cell apart in the ${front}'s ${name} in every view`, async () => {
          const cells = shots[name];
          const kinds = name === 'solution' ? ['computer', 'neither'] : ['computer', 'player', 'neither'];
          for (const kind of kinds) assert.ok(cells.some((c) => c.kind === kind), `no ${kind} cell`);
          const path = join(folder, front, `${name}${suffix}`);
          const shot = await decodePng(page, `${path}.png`);
          const figures = { 'as shot': figuresOf(cells.map((cell) => cellLook(shot, shot, cell, ratio)), cells) };
          for (const [view, matrix] of Object.entries(VIEWS)) {
            const seen = viewOf(shot, matrix);
            await writePng(page, `${path}.${view}.png`, seen);
            figures[view] = figuresOf(cells.map((cell) => cellLook(shot, seen, cell, ratio)), cells);
          }
          await writeFile(`${path}.figures.json`, JSON.stringify(figures, null, 2));
          for (const [view, f] of Object.entries(figures)) {
            console.log(`${front} ${name}${suffix} ${view}: ` + Object.entries(f)
              .map(([k, v]) => `${k} ${v === null ? '-' : v.toFixed(1)}`).join(', '));
          }
          for (const view of Object.keys(VIEWS)) {
            const f = figures[view];
            assert.ok(f.computersMarkLeast >= MIN_MARK, `${view}: a mark of the computer's route at ΔE ${f.computersMarkLeast}`);
            assert.ok(f.othersMarkMost <= NO_MARK, `${view}: something below another cell's digit at ΔE ${f.othersMarkMost}`);
            assert.ok(f.closestKinds >= MIN_KIND_DISTANCE, `${view}: two kinds of cell ΔE ${f.closestKinds} apart`);
          }
        });
      }
    }
  });
}
