// The test site served on 127.0.0.1 and a browser opened before a file's tests, both closed after
// them; the object's server and browser are there once the tests run.
import { after, before } from 'node:test';

import { launch } from './browser.mjs';
import { serve } from './server.mjs';

export function siteAndBrowser() {
  const fixture = { server: undefined, browser: undefined };
  before(async () => {
    fixture.server = await serve(process.env.QUORVEL_TEST_SITE);
    fixture.browser = await launch();
  });
  after(async () => {
    await fixture.browser?.close();
    await fixture.server?.stop();
  });
  return fixture;
}
