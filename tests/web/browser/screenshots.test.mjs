// Pictures of every display state in the browser, compared with the Qt window's pictures of the
// same states (the window.screenshots test), at pixel ratios 1 and 2. Both play the same clicks
// with the churn stopped, so they show the same digits. Text is anti-aliased differently by the
// two renderers and the buttons are drawn by different toolkits, so some pixels differ by more
// than a quarter of the colour range: up to 2 % of the picture may, and up to 60 % of any block of
// 8 x 8 logical pixels (measured: at most 1.2 % and 52 %, in the buttons' captions). A cell, sign
// or line misplaced, missing or in a wrong colour fills whole blocks; a wrong digit fills more
// of its block than anti-aliasing does. The attribution is left out of the comparison: it names
// each front end's toolkit, in a label of its own width (where, the picture tool says).
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { promisify } from 'node:util';

import { launch } from '../support/browser.mjs';
import { comparePictures } from '../support/compare.mjs';
import { openGame, siteFacts } from '../support/game.mjs';
import { playOwnRoute } from '../support/own_route.mjs';
import { serve } from '../support/server.mjs';

// The page fits the board to the viewport with a margin and a line below it for "How to play":
// in this viewport the board stands at scale 1, as the window does. Above a pixel ratio of 1 the
// margin is counted in device pixels.
const FACTS = siteFacts(process.env.QUORVEL_TEST_SITE);
const scale1Viewport = (ratio) => ({ width: FACTS.width + 2 * FACTS.lines.margin / Math.max(1, ratio), height: 700 });
const TOLERATED_SHARE = 0.02;
const TOLERATED_BLOCK_SHARE = 0.6;
const qtFolder = process.env.QUORVEL_QT_SCREENSHOTS;
const webFolder = process.env.QUORVEL_WEB_SCREENSHOTS;
const qtTool = process.env.QUORVEL_QT_SCREENSHOT_TOOL;
const run = promisify(execFile);

let server, differences;
before(async () => {
  server = await serve(process.env.QUORVEL_TEST_SITE);
  await mkdir(webFolder, { recursive: true });
  differences = Object.values(JSON.parse((await run(qtTool, ['--differences'])).stdout));
});
after(async () => { await server?.stop(); });

// The Qt window's pictures with the board fitted into a room, as the picture tool names them:
// their suffix.
async function shootQt(room) {
  const env = { ...process.env, QT_QPA_PLATFORM: 'offscreen' };
  const { stdout } = await run(qtTool, [qtFolder, '--room', `${room.width}x${room.height}`], { env });
  const first = /^wrote .*decorative(.*)\.png$/m.exec(stdout);
  assert.ok(first, `the picture tool wrote: ${stdout}`);
  return first[1];
}

// Plays the states the Qt picture tool shoots, in its order, shooting each.
async function shootAll(game, suffix) {
  const shots = [];
  const shoot = async (name) => {
    await game.page.mouse.move(...game.at(1000, 600));  // nothing hovered
    const path = join(webFolder, `${name}${suffix}.png`);
    await game.page.locator('#quorvel').screenshot({ path });
    shots.push(name);
  };
  await shoot('decorative');
  await game.click(...game.button('Cmdstart'));
  await game.clickRoute(1);
  await shoot('level1');
  await game.page.reload();
  await game.page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  await game.playToLevel(30);
  await game.clickRoute((await game.level()) - 9);
  await shoot('level30');
  await game.click(...game.button('Cmdquit'));
  await shoot('solution');
  await game.click(...game.button('Cmdnew'));
  await shoot('new_game');
  await game.page.reload();
  await game.page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  await game.playToLevel(44);
  await game.clickRoute();
  await shoot('last_level');
  // The keyboard cursor's frame on a neutral cell, then on a highlighted one.
  await game.page.reload();
  await game.page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  await game.click(...game.button('Cmdstart'));
  await game.key('Space');  // lane b of column 1 turns green, the cursor moves on
  await shoot('cursor_neutral');
  await game.key('ArrowRight');
  await shoot('cursor_green');
  // A level paused with part of its route highlighted and the cursor shown: the covered track by
  // P, then the automatic pause's (as the page going out of sight gives it), then the board as it
  // was on going on.
  await game.page.reload();
  await game.page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  await game.playToLevel(12);
  await game.clickRoute(8);
  await game.key('ArrowLeft');
  await shoot('before_pause');
  await game.key('KeyP');
  await shoot('paused');
  await game.key('KeyP');
  await game.page.evaluate(() => window.quorvelModule.board.playerAway());
  await shoot('paused_away');
  await game.key('KeyP');
  await shoot('going_on');
  // A solution with cells of the computer's route, of the player's and of neither.
  await game.page.reload();
  await game.page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  await playOwnRoute(game);
  await shoot('solution_own_route');
  return shots;
}

// At scale 1 with pixel ratios 1 and 2, and in a 1920 x 1080 viewport, where the page fits the
// board at a scale of its own: the window is fitted to the page's board, by its own rule, and shot
// at the scale it takes there, which is the page's, so that both pictures have the same size.
const settings = [
  { what: 'at pixel ratio 1', ratio: 1, viewport: scale1Viewport(1) },
  { what: 'at pixel ratio 2', ratio: 2, viewport: scale1Viewport(2) },
  { what: 'fitted to 1920 x 1080', fitted: true, viewport: { width: 1920, height: 1080 } },
];
for (const setting of settings) {
  describe(setting.what, () => {
    let browser, shots, ratio, suffix;
    before(async () => {
      browser = await launch({ deviceScaleFactor: setting.ratio ?? 1, viewport: setting.viewport });
      const game = await openGame(browser.context, server.url);
      if (setting.fitted) {
        ratio = Math.round(game.box.width) / FACTS.width;
        assert.ok(ratio > 1, `fitted at ${game.box.width / FACTS.width}`);
        // The page's board, in whole pixels: the window fits the board into it at the same scale.
        suffix = await shootQt({ width: Math.round(game.box.width), height: Math.ceil(game.box.height) });
      } else {
        ({ ratio } = setting);
        assert.ok(Math.abs(game.box.width / FACTS.width - 1) < 1e-3, `fitted at ${game.box.width / FACTS.width}`);
        suffix = ratio === 1 ? '' : `@${ratio}x`;
      }
      shots = await shootAll(game, suffix);
    });
    after(async () => { await browser?.close(); });

    for (const name of ['decorative', 'level1', 'level30', 'solution', 'new_game', 'last_level', 'cursor_neutral',
                        'cursor_green', 'before_pause', 'paused', 'paused_away', 'going_on', 'solution_own_route']) {
      it(`shows ${name} as the desktop window does`, async () => {
        assert.ok(shots.includes(name));
        const page = browser.context.pages()[0];
        const masks = differences.map(([x, y, width, height]) => [Math.floor(x * ratio), Math.floor(y * ratio),
                                                                  Math.ceil((x + width) * ratio), Math.ceil((y + height) * ratio)]);
        const result = await comparePictures(page, join(qtFolder, `${name}${suffix}.png`),
                                             join(webFolder, `${name}${suffix}.png`), 64, Math.round(8 * ratio), masks);
        assert.ok(result.sameSize, `sizes ${JSON.stringify(result.sizes)}`);
        console.log(`${name}${suffix}: ${(100 * result.share).toFixed(2)} % of pixels differ; worst block ${JSON.stringify(result.worstBlock)}`);
        assert.ok(result.share <= TOLERATED_SHARE, `${(100 * result.share).toFixed(2)} % of the pixels differ`);
        assert.ok(result.worstBlock.share <= TOLERATED_BLOCK_SHARE,
                  `the block at ${result.worstBlock.x}, ${result.worstBlock.y} differs in ${result.worstBlock.share * 100} %`);
      });
    }
  });
}
