// The player's progress in the browser: kept in the browser's storage across
// a reload. Run by run.sh with WEB_BUILD set, beside browser_test.mjs.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {frames, pageSession, value} from './page_session.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const kStart = 1;
// The page's HOME is emscripten's; the data folder follows the desktop's rule.
const kFolder = '/home/web_user/.local/share/chromavolley';

const session = pageSession();

async function loaded(page, query = '') {
  await page.goto(session.base + query);
  await page.waitForFunction(() => window.Module && Module.calledRun);
}
// Whether the browser's storage itself (not the page's memory) holds the file.
const stored = (page, file) => page.evaluate(([folder, file]) => new Promise((resolve) => {
  const open = indexedDB.open(folder);
  open.onerror = () => resolve(false);
  open.onsuccess = () => {
    const db = open.result;
    try {
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(`${folder}/${file}`);
      get.onsuccess = () => resolve(get.result !== undefined);
      get.onerror = () => resolve(false);
    } catch {
      resolve(false);
    }
  };
}), [kFolder, file]);

// A page with its errors collected, and the browser's storage.persist() counted, not asked.
async function openPage(errors) {
  const page = await session.browser.newPage({viewport: {width: 1200, height: 900}});
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  await page.addInitScript(() => {
    window.cvAskedToPersist = 0;
    navigator.storage.persist = async () => ++window.cvAskedToPersist > 0;
  });
  return page;
}
const askedToPersist = (page) => page.evaluate(() => window.cvAskedToPersist);

test('a cleared level survives a reload, and Right then chooses level 2; persistent storage ' +
     'is asked for at the first write', async () => {
  const errors = [];
  const page = await openPage(errors);

  // Level 1 without bricks is cleared as soon as it starts.
  await loaded(page, '?hold');
  await page.evaluate(() => {
    FS.writeFile('Level/Level1.dat', new Uint8Array(0));
    Module._cv_start();
  });
  await frames(page, 2);
  assert.equal(await askedToPersist(page), 0, 'not before there is anything to keep');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module._cv_test_value(1) === 2 && Module._cv_test_value(0) === 1);
  for (let i = 0; i < 100 && !(await stored(page, 'progress.txt')); ++i) await frames(page, 5);
  assert.ok(await stored(page, 'progress.txt'), 'progress.txt reached the browser storage');
  assert.equal(await askedToPersist(page), 1);

  await page.goto(session.base);  // the same page, now started as a player opens it
  await page.waitForFunction(() => window.Module && Module.calledRun && Module.cvTest.stats.frames > 1);
  assert.equal(await value(page, 1), 1, 'a new start is at level 1');
  await page.keyboard.press('ArrowRight');
  await page.waitForFunction(() => Module._cv_test_value(1) === 2);
  await frames(page, 2);
  assert.equal(await value(page, 0), kStart);
  // Level 2's bricks show at their places.
  const bricks = readFileSync(join(repo, 'leveldata/Level2.txt'), 'utf8').split('\n')
    .filter((l) => /^\d/.test(l)).map((l) => l.split(/\s+/).map(Number));
  assert.equal(await value(page, 3), bricks.length);
  const [x, y, r, g, b] = bricks[0];
  const shown = await page.evaluate(([x, y]) => [...document.getElementById('canvas')
    .getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)], [x, y]);
  const lead = [r, g, b].indexOf(Math.max(r, g, b));
  assert.ok(shown[lead] > 100, `level 2's brick at ${x},${y} shows ${shown}`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('without IndexedDB the game starts and plays, and says once that nothing is kept', async () => {
  const errors = [];
  const page = await openPage(errors);
  await page.addInitScript(() => delete window.indexedDB);
  await loaded(page, '?hold');
  await page.evaluate(() => {
    FS.writeFile('Level/Level1.dat', new Uint8Array(0));
    Module._cv_start();
  });
  await page.waitForFunction(() => Module.cvTest.stats.frames > 1);
  assert.equal(await page.evaluate(() => typeof indexedDB), 'undefined');
  assert.ok(await page.isVisible('#storage'), 'the notice shows');
  assert.match(await page.textContent('#storage'), /gehen beim Schließen verloren/);
  // The empty level 1 is cleared at once; level 2 is kept, in memory.
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module._cv_test_value(1) === 2 && Module._cv_test_value(0) === 1);
  assert.equal(await page.isVisible('#storage'), false, 'gone at the first key');
  assert.match(await page.evaluate((f) => FS.readFile(`${f}/progress.txt`, {encoding: 'utf8'}),
                                   kFolder), / reached 2\n/);
  assert.equal(await askedToPersist(page), 0);
  assert.deepEqual(errors, []);
  await page.close();
});
