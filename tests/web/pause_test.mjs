// The page pauses play when it is hidden (another tab, the phone's screen
// off) and stays paused when shown again, until P. Run by run.sh with WEB_BUILD set.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {frames, pageSession, value} from './page_session.mjs';

const session = pageSession();

// The countdown's digits, as a sum of their pixels.
const countdown = (page) =>
  page.evaluate(() =>
    document
      .getElementById('canvas')
      .getContext('2d')
      .getImageData(100, 70, 120, 16)
      .data.reduce((a, b) => a + b, 0),
  );
// Headless Chromium never hides a page by itself: the page is told as a browser tells it.
const setHidden = (page, hidden) =>
  page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {
      value: h ? 'hidden' : 'visible',
      configurable: true,
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

test('a hidden page pauses play; shown again it stays paused until P', async () => {
  const page = await session.browser.newPage({viewport: {width: 1200, height: 900}});
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(session.base);
  await page.waitForFunction(() => window.Module && Module.calledRun);
  await frames(page, 2);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module.cvTest.state() === 'playing');
  assert.equal(await value(page, 'paused'), 0);

  await setHidden(page, true);
  await setHidden(page, false);
  await frames(page, 2);
  assert.equal(await value(page, 'paused'), 1, 'paused once hidden');
  // Shown again, the countdown stands still for longer than a second of it.
  const shown = await countdown(page);
  await page.waitForTimeout(1500);
  await frames(page, 2);
  assert.equal(await countdown(page), shown, 'the countdown stood still');
  assert.equal(await value(page, 'paused'), 1, 'still paused when shown');

  await page.keyboard.press('KeyP');
  await frames(page, 2);
  assert.equal(await value(page, 'paused'), 0, 'P resumes');
  await page.waitForFunction(
    (s) => {
      const d = document.getElementById('canvas').getContext('2d').getImageData(100, 70, 120, 16);
      return d.data.reduce((a, b) => a + b, 0) !== s;
    },
    shown,
    {timeout: 5000},
  );
  assert.deepEqual(errors, []);
  await page.close();
});
