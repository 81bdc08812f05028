// The player's progress in the browser: kept in the browser's storage across
// a reload; a level link's level, kept there as an own level; the level
// editor's page beside the game's, on the same storage. Run by run.sh with
// WEB_BUILD and LEVELTOOL set, beside browser_test.mjs.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {frames, pageSession, state, value} from './page_session.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
// The page's HOME is emscripten's; the data folder follows the desktop's rule.
const kFolder = '/home/web_user/.local/share/chromavolley';

const session = pageSession();

async function loaded(page, query = '') {
  await page.goto(session.base + query);
  await page.waitForFunction(() => window.Module && Module.calledRun);
}
// Whether the browser's storage itself (not the page's memory) holds the file.
const stored = (page, file) =>
  page.evaluate(
    ([folder, file]) =>
      new Promise((resolve) => {
        const open = indexedDB.open(folder);
        open.onerror = () => resolve(false);
        open.onsuccess = () => {
          const db = open.result;
          try {
            const get = db
              .transaction('FILE_DATA')
              .objectStore('FILE_DATA')
              .get(`${folder}/${file}`);
            get.onsuccess = () => resolve(get.result !== undefined);
            get.onerror = () => resolve(false);
          } catch {
            resolve(false);
          }
        };
      }),
    [kFolder, file],
  );

// A page with its errors collected, and the browser's storage.persist() counted, not asked.
async function openPage(errors, locale = 'de-DE') {
  const page = await session.browser.newPage({viewport: {width: 1200, height: 900}, locale});
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  await page.addInitScript(() => {
    window.cvAskedToPersist = 0;
    navigator.storage.persist = async () => ++window.cvAskedToPersist > 0;
  });
  return page;
}
const askedToPersist = (page) => page.evaluate(() => window.cvAskedToPersist);

test(
  'a cleared level survives a reload, which goes on there; persistent storage ' +
    'is asked for at the first write',
  async () => {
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
    await page.waitForFunction(
      () => Module.cvTest.value('level') === 2 && Module.cvTest.state() === 'start',
    );
    for (let i = 0; i < 100 && !(await stored(page, 'progress.txt')); ++i) await frames(page, 5);
    assert.ok(await stored(page, 'progress.txt'), 'progress.txt reached the browser storage');
    assert.equal(await askedToPersist(page), 1);

    await page.goto(session.base); // the same page, now started as a player opens it
    await page.waitForFunction(
      () => window.Module && Module.calledRun && Module.cvTest.stats.frames > 1,
    );
    assert.equal(
      await value(page, 'level'),
      2,
      'a new start goes on at level 2, where the player was',
    );
    await page.keyboard.press('ArrowLeft');
    await page.waitForFunction(() => Module.cvTest.value('level') === 1);
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction(() => Module.cvTest.value('level') === 2);
    await frames(page, 2);
    assert.equal(await state(page), 'start');
    // Level 2's bricks show at their places.
    const bricks = readFileSync(join(repo, 'leveldata/Level2.txt'), 'utf8')
      .split('\n')
      .filter((l) => /^\d/.test(l))
      .map((l) => l.split(/\s+/).map(Number));
    assert.equal(await value(page, 'bricks'), bricks.length);
    const [x, y, r, g, b] = bricks[0];
    const shown = await page.evaluate(
      ([x, y]) => [
        ...document
          .getElementById('canvas')
          .getContext('2d')
          .getImageData(x, y, 1, 1)
          .data.slice(0, 3),
      ],
      [x, y],
    );
    const lead = [r, g, b].indexOf(Math.max(r, g, b));
    assert.ok(shown[lead] > 100, `level 2's brick at ${x},${y} shows ${shown}`);
    assert.deepEqual(errors, []);
    await page.close();
  },
);

test('a level link plays its level, S keeps it as an own level, so does Ctrl+V; a bad link is refused', async () => {
  const file = join(repo, 'Level/Profi/Level12.dat');
  const code = execFileSync(process.env.LEVELTOOL, ['code', file], {encoding: 'utf8'})
    .trim()
    .split('\n')
    .pop();
  const bricksOf = (source) =>
    readFileSync(join(repo, 'leveldata', source), 'utf8')
      .split('\n')
      .filter((l) => /^-?\d/.test(l)).length;
  const open = async (fragment) => {
    const page = await session.browser.newPage({viewport: {width: 1200, height: 900}});
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
    await page.goto(`${session.base}#${fragment}`);
    await page.waitForFunction(
      () => window.Module && Module.calledRun && Module.cvTest.stats.frames > 1,
    );
    return {page, errors};
  };

  const {page, errors} = await open(`level=${code}`);
  assert.equal(await state(page), 'start');
  assert.equal(
    await value(page, 'bricks'),
    bricksOf('profi/Level12.txt'),
    "the start screen holds the linked level's bricks",
  );
  await page.keyboard.press('KeyS');
  for (let i = 0; i < 100 && !(await stored(page, 'Level/Level1.dat')); ++i) await frames(page, 5);
  const kept = await page.evaluate((path) => [...FS.readFile(path)], `${kFolder}/Level/Level1.dat`);
  assert.deepEqual(kept, [...readFileSync(file)], 'kept byte for byte as own level 1');

  // Ctrl+V on the own levels' start screen takes the text of the paste it fires.
  const other = join(repo, 'Level/Level5.dat');
  const pasted = execFileSync(process.env.LEVELTOOL, ['link', other, 'https://example.org/cv/'], {
    encoding: 'utf8',
  }).trim();
  // Spiel, Profi, Tageslevel, Endlos, Eigene Level: a Tab a frame, as a step reads one (two in
  // one step were one).
  for (let i = 0; i < 5; ++i) {
    await page.keyboard.press('Tab');
    await frames(page, 2);
  }
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData('text', text);
    document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data}));
  }, pasted);
  await page.keyboard.press('Control+KeyV');
  for (let i = 0; i < 100 && !(await stored(page, 'Level/Level2.dat')); ++i) await frames(page, 5);
  const second = await page.evaluate(
    (path) => [...FS.readFile(path)],
    `${kFolder}/Level/Level2.dat`,
  );
  assert.deepEqual(second, [...readFileSync(other)], 'a pasted link kept as own level 2');
  assert.equal(await value(page, 'bricks'), bricksOf('Level5.txt'), 'and its start screen shows');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module.cvTest.state() === 'playing');
  assert.deepEqual(errors, []);
  await page.close();

  const refused = await open(`level=${code.slice(0, -9)}`);
  assert.equal(
    await value(refused.page, 'bricks'),
    bricksOf('Level1.txt'),
    'the game starts as always',
  );
  assert.ok(
    refused.errors.some((e) => e.includes('the level link')),
    refused.errors.join('; '),
  );
  await refused.page.close();
});

test('a level link opened in a tab showing the game opens its level, never in a level', async () => {
  const codeOf = (file) =>
    execFileSync(process.env.LEVELTOOL, ['code', join(repo, file)], {encoding: 'utf8'})
      .trim()
      .split('\n')
      .pop();
  const errors = [];
  const page = await openPage(errors);
  await loaded(page);
  await frames(page, 2);
  const linkTo = (file) => page.evaluate((c) => (location.hash = `level=${c}`), codeOf(file));

  // On the start screen at once.
  await linkTo('Level/Profi/Level12.dat');
  await page.waitForFunction(() => Module.cvTest.set() === 'Geteiltes Level');
  assert.equal(await value(page, 'bricks'), bricksIn('profi/Level12.txt'));

  // In a level it waits for the screen after it: here the ended screen.
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Module.cvTest.state() === 'playing');
  await linkTo('Level/Level5.dat');
  await frames(page, 10);
  assert.equal(await state(page), 'playing', 'the level goes on');
  assert.equal(await value(page, 'bricks'), bricksIn('profi/Level12.txt'));
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => Module.cvTest.state() === 'start' && !Module.cvTest.isEnded());
  assert.equal(await page.evaluate(() => Module.cvTest.set()), 'Geteiltes Level');
  assert.equal(await value(page, 'bricks'), bricksIn('Level5.txt'));
  assert.deepEqual(errors, []);
  await page.close();
});

test("a link without a code, or over a code's length, is refused without decoding", async () => {
  for (const [fragment, why] of [
    ['level=', 'the code is empty'],
    ['level=' + 'A'.repeat(1 << 20), "the code is longer than any level's"],
  ]) {
    const errors = [];
    const page = await openPage(errors);
    const start = Date.now();
    await page.goto(`${session.base}#${fragment}`);
    await page.waitForFunction(
      () => window.Module && Module.cvTest && Module.cvTest.stats.frames > 1,
    );
    console.log(
      `#${fragment.slice(0, 10)}... (${fragment.length} characters): first frames after ${Date.now() - start} ms`,
    );
    assert.equal(await state(page), 'start');
    assert.ok(
      errors.some((e) => e.includes(`the level link: ${why}`)),
      errors.join('; '),
    );
    if (fragment.length > 1000) {
      assert.equal(await page.evaluate(() => location.hash), '', 'the address goes without it');
    }
    await page.close();
  }
});

test('own levels the editor saves in another tab are listed when Tab reaches the own set', async () => {
  const context = await session.browser.newContext({viewport: {width: 1200, height: 900}});
  const game = await context.newPage();
  await game.goto(session.base);
  await game.waitForFunction(() => window.Module && Module.calledRun);
  await frames(game, 2);
  const editor = await context.newPage();
  await editor.goto(`${session.base}editor.html`);
  await editor.waitForFunction(
    () => window.Module && Module.calledRun && document.getElementById('canvas').width === 1024,
  );
  const canvas = await editor.locator('canvas').boundingBox();
  await editor.mouse.click(canvas.x + canvas.width / 5, canvas.y + (canvas.height * 3) / 4);
  for (let i = 0; i < 50 && !(await stored(editor, 'Level/Level1.dat')); ++i) {
    await editor.keyboard.press('Control+KeyS');
    await editor.waitForTimeout(100);
  }
  assert.ok(await stored(editor, 'Level/Level1.dat'));

  await game.bringToFront();
  await game.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  const seen = [];
  // Spiel, Profi, Tageslevel, Endlos, Eigene Level.
  for (let i = 0; i < 6 && seen.at(-1) !== 'Eigene Level'; ++i) {
    await game.keyboard.press('Tab');
    await frames(game, 2);
    seen.push(await game.evaluate(() => Module.cvTest.set()));
  }
  assert.equal(seen.at(-1), 'Eigene Level', seen.join(', '));
  await context.close();
});

test("the editor's T says whether the clipboard took the link; refused, it offers it selected", async () => {
  for (const taken of [true, false]) {
    const page = await session.browser.newPage({viewport: {width: 1200, height: 900}});
    await page.addInitScript((ok) => {
      window.cvCopied = [];
      navigator.clipboard.writeText = (text) =>
        ok
          ? (window.cvCopied.push(text), Promise.resolve())
          : Promise.reject(new DOMException('refused', 'NotAllowedError'));
    }, taken);
    await page.goto(`${session.base}editor.html`);
    await page.waitForFunction(
      () => window.Module && Module.calledRun && document.getElementById('canvas').width === 1024,
    );
    const told = () =>
      page.evaluate(() =>
        ['copied', 'copy-refused'].some((id) => !document.getElementById(id).hidden),
      );
    for (let i = 0; i < 50 && !(await told()); ++i) {
      await page.keyboard.press('KeyT');
      await page.waitForTimeout(100);
    }
    const link = await page.getAttribute('#link', 'href');
    assert.ok(link.includes('#level='), link);
    const shown = await page.evaluate(() => ({
      copied: !document.getElementById('copied').hidden,
      refused: !document.getElementById('copy-refused').hidden,
      field: document.getElementById('copy-field').value,
      clipboard: window.cvCopied,
    }));
    if (taken) {
      assert.deepEqual([shown.copied, shown.refused], [true, false]);
      assert.ok(shown.clipboard[0].startsWith(link + '\n'), shown.clipboard[0]);
    } else {
      assert.deepEqual([shown.copied, shown.refused], [false, true]);
      assert.ok(shown.field.startsWith(link + '\n'), shown.field);
      assert.equal(
        await page.evaluate(() => {
          const f = document.getElementById('copy-field');
          return document.activeElement === f && f.selectionEnd - f.selectionStart;
        }),
        shown.field.length,
        'all of it selected',
      );
    }
    await page.close();
  }
});

const waitStored = async (page, file) => {
  for (let i = 0; i < 100 && !(await stored(page, file)); ++i) await page.waitForTimeout(50);
  return stored(page, file);
};
const bricksIn = (source) =>
  readFileSync(join(repo, 'leveldata', source), 'utf8')
    .split('\n')
    .filter((l) => /^-?\d/.test(l)).length;

test(
  'the editor places, saves and play-tests a level, and its link opens in the game; ' +
    "the game and the editor in two tabs keep each other's files",
  async () => {
    const context = await session.browser.newContext({viewport: {width: 1200, height: 900}});
    const errors = [];
    const open = async (address) => {
      const page = await context.newPage();
      page.on('pageerror', (e) => errors.push(e.message));
      page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
      await page.goto(session.base + address);
      await page.waitForFunction(() => window.Module && Module.calledRun);
      return page;
    };
    // Level 1 of the game's tab has no bricks: Enter clears it, and progress is written.
    const game = await open('?hold');
    await game.evaluate(() => {
      FS.writeFile('Level/Level1.dat', new Uint8Array(0));
      Module._cv_start();
    });
    await frames(game, 2);
    // The editor has the tests' page's game, not its hooks: it is read by what it presents,
    // saves and shows, and by the touch layouts its play-test's game sets.
    const tab = await open('editor.html');
    await tab.waitForFunction(() => document.getElementById('canvas').width === 1024);
    await tab.evaluate(() => {
      window.taps = [];
      window.presents = 0;
      const layout = Module.cvPage.touchLayout,
        put = Module.cvPage.put;
      Module.cvPage.touchLayout = (tap, boxes) => (window.taps.push(tap), layout(tap, boxes));
      Module.cvPage.put = (...rows) => (++window.presents, put(...rows));
    });
    // An input and then the editor's new picture: a mode's first frame drops what came before
    // it, so the next input waits for the picture.
    const shown = async (input) => {
      const before = await tab.evaluate(() => window.presents);
      await input();
      await tab.waitForFunction((n) => window.presents > n, before);
    };
    const canvas = await tab.locator('canvas').boundingBox();
    await shown(() =>
      tab.mouse.click(
        canvas.x + (200 * canvas.width) / 1024,
        canvas.y + (600 * canvas.height) / 768,
      ),
    );
    await shown(() => tab.keyboard.press('Control+KeyS'));
    assert.ok(await waitStored(tab, 'Level/Level1.dat'), "the editor's save reached the storage");

    await game.bringToFront();
    await game.keyboard.press('Enter');
    assert.ok(await waitStored(game, 'progress.txt'));
    assert.ok(await stored(game, 'Level/Level1.dat'), "the game's write kept the editor's level");

    await tab.bringToFront();
    await shown(() => tab.keyboard.press('Control+Shift+KeyS'));
    await shown(() => tab.keyboard.type('2'));
    await tab.keyboard.press('Enter');
    assert.ok(await waitStored(tab, 'Level/Level2.dat'), 'saved as level 2 too');
    assert.ok(await stored(tab, 'progress.txt'), "the editor's write kept the game's progress");

    // The play-test's start screen takes a tap as Enter; in play a touch aims (-1).
    await tab.keyboard.press('KeyP');
    await tab.waitForFunction(() => window.taps.length === 1 && window.taps[0] >= 0);
    await tab.keyboard.press('Enter');
    await tab.waitForFunction(() => window.taps.at(-1) === -1);
    // Back in the editor (its first frame drops keys that came before it), T shares.
    await tab.keyboard.press('Escape');
    const linked = () =>
      tab.evaluate(() => document.getElementById('link').href.includes('#level='));
    for (let i = 0; i < 50 && !(await linked()); ++i) {
      await tab.keyboard.press('KeyT');
      await tab.waitForTimeout(100);
    }
    const link = await tab.getAttribute('#link', 'href');
    assert.ok(link.startsWith(`${session.base}index.html#level=`), link);
    assert.equal(await tab.textContent('#link'), link, 'the page shows the link');

    // The link in the game's tab, loaded anew: the level as edited, and the editor's levels.
    await game.bringToFront();
    await game.goto(link);
    await game.waitForFunction(
      () => window.Module && Module.calledRun && Module.cvTest.stats.frames > 1,
    );
    assert.equal(await state(game), 'start');
    assert.equal(
      await value(game, 'bricks'),
      bricksIn('Level1.txt') + 1,
      'the linked level holds the placed brick',
    );
    assert.deepEqual(
      await game.evaluate((f) => FS.readdir(`${f}/Level`).filter((n) => n[0] !== '.'), kFolder),
      ['Level1.dat', 'Level2.dat'],
    );
    assert.deepEqual(errors, []);
    await context.close();
  },
);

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
  await page.waitForFunction(
    () => Module.cvTest.value('level') === 2 && Module.cvTest.state() === 'start',
  );
  assert.equal(await page.isVisible('#storage'), false, 'gone at the first key');
  assert.match(
    await page.evaluate((f) => FS.readFile(`${f}/progress.txt`, {encoding: 'utf8'}), kFolder),
    / reached 2\n/,
  );
  assert.equal(await askedToPersist(page), 0);
  assert.deepEqual(errors, []);
  await page.close();
});

// The canvas's start text and the page's own texts, as the player reads them.
const startText = (page) =>
  page.evaluate(() =>
    document
      .getElementById('canvas')
      .getContext('2d')
      .getImageData(512, 384, 240, 16)
      .data.reduce((a, b) => a + b, 0),
  );
const pageTexts = (page) =>
  page.evaluate(() => ({
    lang: document.documentElement.lang,
    controls: document.querySelector('#controls [data-tr]').textContent,
    back: document.querySelector('[data-code=ArrowLeft]').getAttribute('aria-label'),
    language: document.querySelector('[data-code=KeyL]').textContent,
    storage: document.getElementById('storage').textContent,
  }));

test(
  "a browser with English first shows English; L (the touch bar's Sprache) switches " +
    "to German, kept over the browser's languages",
  async () => {
    const errors = [];
    const german = await openPage(errors);
    await loaded(german);
    await german.waitForFunction(() => Module.cvTest.stats.frames > 1);
    const germanStart = await startText(german);
    assert.equal((await pageTexts(german)).lang, 'de');
    await german.close();

    const page = await openPage(errors, 'en-US');
    await loaded(page);
    await page.waitForFunction(() => Module.cvTest.stats.frames > 1);
    assert.deepEqual(await pageTexts(page), {
      lang: 'en',
      controls:
        'Enter: start · hold the left mouse button and drag: aim, release: fire · ' +
        '1, 2, 3: colour · P: pause · H: assists · F1: help · Escape: quit · Shift+Tab: leave the game ·',
      back: '◀ Previous level',
      language: 'Language',
      storage:
        'No storage in this browser: progress and settings are lost when the page is closed.',
    });
    assert.notEqual(await startText(page), germanStart, 'the start text is English');

    await page.keyboard.press('KeyL');
    await page.waitForFunction(() => document.documentElement.lang === 'de');
    await frames(page, 2);
    assert.equal(await startText(page), germanStart, 'the start text is German again');
    assert.equal((await pageTexts(page)).language, 'Sprache');
    for (let i = 0; i < 100 && !(await stored(page, 'settings.txt')); ++i) await frames(page, 5);
    assert.ok(await stored(page, 'settings.txt'), 'the choice reached the browser storage');

    await loaded(page); // a new start in the same English browser keeps the player's German
    await page.waitForFunction(() => Module.cvTest.stats.frames > 1);
    assert.equal((await pageTexts(page)).lang, 'de');
    assert.equal(await startText(page), germanStart);
    assert.deepEqual(errors, []);
    await page.close();
  },
);

test("the daily level on the page's date is the desktop's level of that date", async () => {
  const page = await session.browser.newPage({viewport: {width: 1200, height: 900}});
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  // The page's local date is 2026-12-20; only a Date made without a time is moved.
  await page.addInitScript(() => {
    const RealDate = Date;
    const noon = new RealDate(2026, 11, 20, 12).getTime();
    window.Date = class extends RealDate {
      constructor(...args) {
        super(...(args.length ? args : [noon]));
      }
    };
  });
  await page.goto(session.base);
  await page.waitForFunction(
    () => window.Module && Module.calledRun && Module.cvTest.stats.frames > 1,
  );
  // Spiel, Profi, Tageslevel: a Tab a frame.
  for (let i = 0; i < 2; ++i) {
    await page.keyboard.press('Tab');
    await frames(page, 2);
  }
  assert.equal(await state(page), 'start');
  const shown = await page.evaluate(
    (path) => [...FS.readFile(path)],
    `${kFolder}/generated/Tageslevel.dat`,
  );
  const desktop = join(mkdtempSync(join(tmpdir(), 'cv-daily-')), 'Tageslevel.dat');
  execFileSync(process.env.LEVELTOOL, ['generate', '20261220', '3', desktop]);
  assert.deepEqual(shown, [...readFileSync(desktop)], 'byte for byte the level of 20261220 at 3');
  assert.ok((await value(page, 'bricks')) > 0, 'and its start screen shows its bricks');
  assert.deepEqual(errors, []);
  await page.close();
});
