// What every browser test file shares: the tests' page served from WEB_BUILD and one
// headless Chromium for the file's tests, and the reads that drive the game on it.
import {after, before} from 'node:test';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';

// Serves the page and starts Chromium before the file's first test and ends both after
// its last; the returned session's base address and browser are set by then.
export function pageSession() {
  const session = {base: '', browser: null, server: null};
  before(async () => {
    session.server = await serve(process.env.WEB_BUILD);
    session.base = `http://127.0.0.1:${session.server.address().port}/`;
    session.browser = await chromium.launch({
      executablePath: '/usr/bin/chromium',
      args: ['--no-sandbox'],
    });
    // Every page is German, as the tests expect, whatever the tester's locale; a test that
    // wants another language names its locale.
    const newContext = session.browser.newContext.bind(session.browser);
    session.browser.newContext = (options = {}) => newContext({locale: 'de-DE', ...options});
    session.browser.newPage = async (options = {}) => {
      const context = await session.browser.newContext(options);
      const page = await context.newPage();
      page.on('close', () => context.close().catch(() => {}));
      return page;
    };
  });
  after(async () => {
    await session.browser?.close();
    session.server?.close();
  });
  return session;
}

// The figures of docs/performance.md are measurements, not tests: their suites run only
// when asked for, with CV_WEB_FIGURES=1 (see docs/performance.md, "Browser").
export const figures = {
  skip:
    process.env.CV_WEB_FIGURES === '1'
      ? false
      : 'figures: measured on request (CV_WEB_FIGURES=1), not in the test run',
};

// The files the worker of the page in dir precaches: exactly its build's, by the names the
// build gave them ('index.js' for index.<hash>.js).
export function pageFiles(dir) {
  const sw = readFileSync(join(dir, 'sw.js'), 'utf8');
  const urls = [...sw.matchAll(/url:"([^"]+)"/g)].map((m) => m[1]);
  return new Map(urls.map((u) => [u.replace(/\.[0-9a-f]{16}(\.[a-z]+)$/, '$1'), u]));
}

// One of the game's values by its name in cv_test_value (web_test_hooks.cpp), and the game's
// state by its name in replays ('start', 'playing', 'next', 'lost').
export const value = (page, what) => page.evaluate((w) => Module.cvTest.value(w), what);
export const state = (page) => page.evaluate(() => Module.cvTest.state());

// Waits until the page has run n more game frames.
export async function frames(page, n = 1) {
  const target = (await page.evaluate(() => Module.cvTest.stats.frames)) + n;
  await page.waitForFunction((t) => Module.cvTest.stats.frames >= t, target);
}
