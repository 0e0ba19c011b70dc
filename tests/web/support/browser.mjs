// The system's Chromium, headless, with a fresh profile, driven through playwright-core.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

import { watchPlaywrightBrowser, watchPlaywrightContext } from './crash.mjs';

export const CHROMIUM = process.env.QUORVEL_CHROMIUM || '/usr/bin/chromium';
const ARGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync'];

// A browser whose every new context starts empty: no cache, no service worker (playwright gives
// it a fresh profile folder of its own).
// Its renderers' crashes are recorded (crash.mjs), as are those of launch's.
export async function launchBrowser() {
  return watchPlaywrightBrowser(await chromium.launch({ executablePath: CHROMIUM, headless: true, args: ARGS }));
}

// A browser with its own empty profile; close() removes the profile again.
// The default viewport fits the board at a scale a little over 1.
export async function launch({ deviceScaleFactor = 1, viewport = { width: 1100, height: 700 } } = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'quorvel-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    viewport,
    deviceScaleFactor,
    args: ARGS,
  });
  watchPlaywrightContext(context, { ownsBrowser: true });
  return {
    context,
    async close() {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
