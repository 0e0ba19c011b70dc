// The page under load: thousands of random real input events, mouse and keyboard, anywhere on the
// board, with the shared invariant checker run after every event the module handles (the test
// build checks after each one, countdown seconds included). QUORVEL_WEB_LOAD_EVENTS sets how
// many (10000), QUORVEL_WEB_LOAD_SEED replays a run.
import assert from 'node:assert/strict';
import { it } from 'node:test';

import { LANES, openGame } from '../support/game.mjs';
import { siteAndBrowser } from '../support/fixture.mjs';

const EVENTS = Number(process.env.QUORVEL_WEB_LOAD_EVENTS || 10000);
const SEED = Number(process.env.QUORVEL_WEB_LOAD_SEED || Math.floor(Math.random() * 2 ** 31));

// mulberry32: a small seeded generator, so a seed replays the same events.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const testbed = siteAndBrowser();

it(`keeps every invariant under ${EVENTS} random input events`, { timeout: 900000 }, async () => {
  console.log(`seed ${SEED} (QUORVEL_WEB_LOAD_SEED=${SEED} replays it)`);
  const random = generator(SEED);
  const pick = (list) => list[Math.floor(random() * list.length)];
  // The churn runs on real time here, so levels differ from run to run as in play.
  const game = await openGame(testbed.browser.context, testbed.server.url, { frozen: false });
  const cells = [];
  for (const lane of LANES) for (let column = 0; column < 45; ++column) cells.push(await game.cell(lane, column));
  const buttons = ['Cmdstart', 'Cmdquit', 'Cmdnew'].map((id) => game.button(id));
  const keys = ['Alt+KeyS', 'Alt+KeyC', 'Alt+KeyQ', 'Alt+KeyN', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown',
                'Home', 'End', 'Space', 'Enter', 'a', 'b', 'c', 't', 'Tab'];
  // Play needs levels started and cells clicked most of the time, so those come most often.
  const actions = [
    [30, async () => { const c = pick(cells); await game.click(c.cx, c.cy); }],
    [10, async () => { await game.click(random() * game.facts.width, random() * game.facts.height); }],
    [12, async () => { await game.click(...pick(buttons)); }],
    [25, async () => { await game.key(pick(keys)); }],
    [5, async () => { const c = pick(cells); await game.dblclick(c.cx, c.cy); }],
    [5, async () => { const a = pick(cells), b = pick(cells); await game.press(a.cx, a.cy); await game.release(b.cx, b.cy); }],
    // The computer's route clicked from where it begins, so that games get past the first levels.
    [3, async () => { await game.clickRoute(); }],
  ];
  const total = actions.reduce((sum, [weight]) => sum + weight, 0);
  const recent = [];
  let highest = 0;
  for (let event = 0; event < EVENTS; ++event) {
    let r = random() * total;
    const index = actions.findIndex(([weight]) => (r -= weight) < 0);
    recent.push(index);
    if (recent.length > 20) recent.shift();
    await actions[index][1]();
    const faults = await game.hook('faultCount');
    highest = Math.max(highest, await game.level());
    if (faults > 0) {
      assert.fail(`after event ${event} (seed ${SEED}, last actions ${recent.join(' ')}): ${(await game.faults()).join('; ')}`);
    }
  }
  const checks = await game.hook('checks');
  console.log(`${EVENTS} events, ${checks} checks, highest level ${highest}`);
  assert.ok(checks > 0);
  assert.deepEqual(game.errors, []);
});
