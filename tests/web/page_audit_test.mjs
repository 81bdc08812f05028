// The pages for keyboard and screen-reader users, and as markup: axe-core and html-validate
// find nothing, focus can leave the canvas, and a browser in a language the game lacks gets
// English. Run by run.sh with WEB_BUILD and SHIPPED_PAGE set.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {join} from 'node:path';
import {HtmlValidate} from 'html-validate';
import {frames, pageSession} from './page_session.mjs';

const session = pageSession();
const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

async function opened(address, options = {}) {
  const page = await session.browser.newPage({viewport: {width: 1200, height: 900}, ...options});
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(session.base + address);
  await page.waitForFunction(
    () => window.Module && Module.calledRun && document.getElementById('canvas').width === 1024,
  );
  return page;
}

test('the shipped pages are valid HTML', async () => {
  const validator = new HtmlValidate({extends: ['html-validate:recommended']});
  for (const name of ['index.html', 'editor.html']) {
    const report = await validator.validateFile(join(process.env.SHIPPED_PAGE, name));
    const found = report.results.flatMap((r) =>
      r.messages.map((m) => `${name}:${m.line} ${m.ruleId}: ${m.message}`),
    );
    assert.deepEqual(found, []);
  }
});

test('axe-core finds nothing on the game and on the editor, each also on a touch device', async () => {
  const phone = {hasTouch: true, isMobile: true, viewport: {width: 915, height: 412}};
  for (const [address, options] of [
    ['', {}],
    ['', phone],
    ['editor.html', {}],
    ['editor.html', phone],
  ]) {
    const page = await opened(address, options);
    await page.addScriptTag({path: axeScript});
    const violations = await page.evaluate(async () =>
      (await window.axe.run()).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target)}`),
    );
    assert.deepEqual(violations, [], `${address || 'index'} ${JSON.stringify(options)}`);
    await page.close();
  }
});

test('Tab is the game set key on the canvas; Shift+Tab leaves it, the editor link is reached', async () => {
  const page = await opened('');
  await frames(page, 2);
  const focused = () =>
    page.evaluate(() => document.activeElement.id || document.activeElement.textContent.trim());
  const set = () => page.evaluate(() => Module.cvTest.set());
  assert.equal(await focused(), 'canvas', 'the game has the keys from the start');
  const first = await set();
  await page.keyboard.press('Tab');
  await frames(page, 2);
  assert.equal(await focused(), 'canvas', 'the game keeps Tab');
  assert.notEqual(await set(), first, 'and it chose the next set');

  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), 'Zu den Tasten und zum Level-Editor');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'Level-Editor');
  // Off the canvas Tab is the browser's.
  const second = await set();
  await page.keyboard.press('Tab');
  await frames(page, 2);
  assert.equal(await set(), second);
  assert.equal(
    await page.evaluate(() => Module.cvTest.state()),
    'start',
    'no key reached the game',
  );
  assert.equal(
    await page.evaluate(
      () =>
        document.getElementById(document.getElementById('canvas').getAttribute('aria-labelledby'))
          .textContent,
    ),
    'Chroma Volley: das Spielfeld',
  );
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a browser in a language the game lacks gets English, German stays German's", async () => {
  for (const [locale, lang] of [
    ['fr-FR', 'en'],
    ['nl-NL', 'en'],
    ['de-AT', 'de'],
  ]) {
    const page = await opened('', {locale});
    await page.waitForFunction(() => Module.cvTest.stats.frames > 0);
    assert.equal(await page.evaluate(() => document.documentElement.lang), lang, locale);
    await page.close();
  }
});
