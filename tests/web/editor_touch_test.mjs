// The level editor on an emulated phone, by touch alone: its buttons fit a finger in either
// orientation, and a level is made, saved, play-tested and shared with them and found by the
// game's own set afterwards. Run by run.sh with WEB_BUILD and LEVELTOOL set.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {frames, pageSession, value} from './page_session.mjs';

const session = pageSession();
const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const kFolder = '/home/web_user/.local/share/chromavolley';
const kPortrait = {width: 412, height: 915};
const kLandscape = {width: 915, height: 412};

function phoneContext(viewport = kPortrait, locale = 'de-DE') {
  return session.browser.newContext({
    viewport,
    isMobile: true,
    hasTouch: true,
    deviceScaleFactor: 2,
    locale,
  });
}

// The editor's page, running, with its errors collected and its frames and touch layouts
// counted (the editor's page has no test hooks: it is read by what it shows and keeps).
async function openEditor(context, errors) {
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  await page.addInitScript(() => {
    window.cvCopied = [];
    navigator.clipboard.writeText = (text) => (window.cvCopied.push(text), Promise.resolve());
  });
  await page.goto(`${session.base}editor.html`);
  await page.waitForFunction(
    () =>
      window.Module &&
      Module.calledRun &&
      Module.cvPage &&
      document.getElementById('canvas').width === 1024,
  );
  await page.evaluate(() => {
    window.steps = 0;
    window.layouts = [];
    const frameTime = Module.cvPage.frameTime;
    const layout = Module.cvPage.touchLayout;
    Module.cvPage.frameTime = (ms, ran, presentMs) => {
      if (ran) ++window.steps;
      frameTime(ms, ran, presentMs);
    };
    Module.cvPage.touchLayout = (tap, boxes) => {
      window.layouts.push([tap, boxes.length]);
      layout(tap, boxes);
    };
  });
  page.cdp = await context.newCDPSession(page);
  return page;
}

// Page coordinates of canvas pixel (x, y).
async function at(page, x, y) {
  const r = await page.locator('canvas').boundingBox();
  return {x: r.x + ((x + 0.5) * r.width) / 1024, y: r.y + ((y + 0.5) * r.height) / 768};
}
const finger = async (page, type, points) =>
  page.cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: await Promise.all(
      points.map(async ([x, y]) => ({id: 0, ...(await at(page, x, y))})),
    ),
  });

// An input, then two of the editor's frames (one may have begun before it): each step is a
// frame of its own, as a finger's are.
async function shown(page, input) {
  const before = await page.evaluate(() => window.steps);
  await input();
  await page.waitForFunction((n) => window.steps > n + 1, before);
}
const tapCanvas = (page, x, y) =>
  shown(page, async () => {
    await finger(page, 'touchStart', [[x, y]]);
    await finger(page, 'touchEnd', []);
  });
async function drag(page, [x0, y0], [x1, y1]) {
  await shown(page, () => finger(page, 'touchStart', [[x0, y0]]));
  for (let i = 1; i <= 4; ++i) {
    const p = [x0 + ((x1 - x0) * i) / 4, y0 + ((y1 - y0) * i) / 4];
    await shown(page, () => finger(page, 'touchMove', [p]));
  }
  await shown(page, () => finger(page, 'touchEnd', []));
}
// A button of the touch bar by its name, tapped by a finger.
const button = (page, name) => page.getByRole('button', {name, exact: true});
const tap = (page, name) => shown(page, () => button(page, name).tap());
// A tap on a switch, and its aria-pressed once the tap's click, which comes in a task after
// the touch events, has switched it to want (or after 5 s, as it is).
async function toggle(page, locator, want) {
  await locator.tap();
  const handle = await locator.elementHandle();
  await page
    .waitForFunction(([el, v]) => el.getAttribute('aria-pressed') === v, [handle, want], {
      timeout: 5000,
    })
    .catch(() => {});
  return locator.getAttribute('aria-pressed');
}
const mode = (page, name) => page.waitForFunction((m) => document.body.dataset.mode === m, name);

// What the browser's storage holds of the player's folder: the file's bytes (null without it),
// or with no file named, the names of all its files.
const stored = (page, file = null) =>
  page.evaluate(
    ([folder, file]) =>
      new Promise((resolve) => {
        const open = indexedDB.open(folder);
        open.onerror = () => resolve(null);
        open.onsuccess = () => {
          try {
            const files = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
            const get = file === null ? files.getAllKeys() : files.get(`${folder}/${file}`);
            get.onsuccess = () =>
              resolve(file === null ? get.result : get.result ? [...get.result.contents] : null);
            get.onerror = () => resolve(null);
          } catch {
            resolve(null);
          }
        };
      }),
    [kFolder, file],
  );
// Until the storage holds the file (written back after the frame that saved it).
async function waitStored(page, file) {
  for (let i = 0; i < 100; ++i) {
    const bytes = await stored(page, file);
    if (bytes) return bytes;
    await page.waitForTimeout(50);
  }
  assert.fail(`${file} never reached the browser's storage`);
}
// The brick lines of a level file's bytes, as the level tool dumps them.
function brickLines(bytes) {
  const dir = mkdtempSync(join(tmpdir(), 'cv-edit-'));
  writeFileSync(join(dir, 'Level.dat'), Buffer.from(bytes));
  return execFileSync(process.env.LEVELTOOL, ['dump', join(dir, 'Level.dat')], {
    encoding: 'utf8',
    env: {...process.env, HOME: dir},
  })
    .split('\n')
    .filter((l) => /^-?\d/.test(l));
}

// Every shown control of the bar: at least a finger's size, 8 px from each other, on the
// screen; the touch line wrapped, not cut; the canvas its shape and clear of the bar.
async function layout(page) {
  return page.evaluate(() => {
    const box = (el) => {
      const r = el.getBoundingClientRect();
      const cut = el.scrollWidth > el.clientWidth || el.scrollHeight > el.clientHeight;
      return {x: r.x, y: r.y, w: r.width, h: r.height, name: el.textContent, cut};
    };
    const shownParts = (sel) =>
      [...document.querySelectorAll(sel)].filter((el) => getComputedStyle(el).display !== 'none');
    const line = document.getElementById('touch-keys');
    return {
      buttons: shownParts('#touchbar > *').map(box),
      canvas: box(document.getElementById('canvas')),
      line: {...box(line), shown: line.offsetHeight > 0},
      keysShown: document.getElementById('keys').offsetHeight > 0,
      scrolls: document.documentElement.scrollHeight > innerHeight,
      view: {w: innerWidth, h: innerHeight},
    };
  });
}
const apart = (a, b) =>
  Math.max(b.x - (a.x + a.w), a.x - (b.x + b.w), b.y - (a.y + a.h), a.y - (b.y + b.h));
const inside = (r, v) => r.x >= 0 && r.y >= 0 && r.x + r.w <= v.w + 0.5 && r.y + r.h <= v.h + 0.5;

test("the editor's touch controls fit a finger held upright and turned, in each mode", async () => {
  const context = await phoneContext();
  const errors = [];
  const page = await openEditor(context, errors);
  for (const viewport of [kPortrait, kLandscape]) {
    await page.setViewportSize(viewport);
    for (const [name, enter, leave] of [
      ['edit', null, null],
      ['playtest', 'Probespielen', 'Zurück'],
      ['number', 'Speichern unter', 'Zurück'],
      ['help', null, 'Schließen'],
    ]) {
      if (enter) await tap(page, enter);
      // F1 has no button of its own (its list is the keyboard's): the key opens the help.
      if (name === 'help') await shown(page, () => page.keyboard.press('F1'));
      await mode(page, name);
      await page.waitForTimeout(100);
      const shot = process.env.CV_PHONE_SHOTS;
      if (shot && name === 'edit') {
        const turn = viewport.width > viewport.height ? 'landscape' : 'portrait';
        await page.screenshot({path: `${shot}/editor-phone-${turn}.png`, scale: 'css'});
      }
      const l = await layout(page);
      const where = `${viewport.width} x ${viewport.height}, ${name}`;
      assert.ok(!l.scrolls, `${where}: no scrolling`);
      assert.ok(l.line.shown && !l.line.cut && inside(l.line, l.view), `${where}: touch line`);
      assert.ok(!l.keysShown, `${where}: the keys' line gives way`);
      assert.ok(Math.abs(l.canvas.w / l.canvas.h - 4 / 3) < 0.01, `${where}: canvas shape`);
      assert.ok(l.buttons.length > 0, `${where}: buttons shown`);
      for (const [i, b] of l.buttons.entries()) {
        assert.ok(b.w >= 48 && b.h >= 48, `${where}: ${b.name} ${b.w} x ${b.h}`);
        assert.ok(inside(b, l.view), `${where}: ${b.name} on the screen`);
        assert.ok(!b.cut, `${where}: ${b.name} not cut off`);
        assert.ok(apart(b, l.canvas) >= 8, `${where}: ${b.name} clear of the canvas`);
        for (const c of l.buttons.slice(i + 1))
          assert.ok(apart(b, c) >= 7.5, `${where}: ${b.name} and ${c.name} 8 px apart`);
      }
      if (leave) await tap(page, leave);
      await mode(page, 'edit');
    }
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test(
  'by touch alone a level is made, saved, play-tested and shared, and the game lists it ' +
    'among the own levels',
  async () => {
    const context = await phoneContext();
    const errors = [];
    const page = await openEditor(context, errors);
    await mode(page, 'edit');
    const shipped = brickLines(readFileSync(join(repo, 'Level', 'Level1.dat')));

    // Green's second look-alike, then blue: a brick of each, the blue one dragged away.
    await tap(page, 'Farbe Grün (Knopf 2)');
    await tap(page, 'Farbvariante: andere Farbe, gleiche Summe');
    await tapCanvas(page, 200, 480);
    await tap(page, 'Farbe Blau (Knopf 3)');
    await tapCanvas(page, 800, 480);
    await drag(page, [800, 480], [720, 520]);
    // Remove on: a tap takes the green brick away; undo, redo and undo again bring it back.
    const remove = button(page, 'Entfernen');
    assert.equal(await toggle(page, remove, 'true'), 'true');
    await tapCanvas(page, 200, 480);
    assert.equal(await toggle(page, remove, 'false'), 'false');
    await tap(page, 'Rückgängig');
    await tap(page, 'Wiederholen');
    await tap(page, 'Rückgängig');
    // Remove off again: a tap places (a brick that undo takes back).
    await tapCanvas(page, 520, 560);
    await tap(page, 'Rückgängig');

    await tap(page, 'Speichern');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.equal(await page.textContent('#status'), 'Gespeichert als eigenes Level 1');
    const saved = await waitStored(page, 'Level/Level1.dat');
    const made = ['200 480 170 150 21 Enemy', '720 520 49 49 249 Enemy'];
    assert.deepEqual(brickLines(saved).sort(), [...shipped, ...made].sort());

    // Saved as level 2 by the number pad, the entry repeated beside the canvas. Then a brick
    // more, unsaved: Öffnen asks first, and Ja gives it up for level 1 (a digit typed and
    // taken back on the way).
    const status = (text) =>
      page.waitForFunction((t) => document.getElementById('status').textContent === t, text);
    const entry = (text) =>
      page.waitForFunction((t) => document.getElementById('entry').textContent === t, text);
    await tap(page, 'Speichern unter');
    await mode(page, 'number');
    await tap(page, '2');
    await entry('Speichern unter Levelnummer: 2');
    await tap(page, 'OK');
    await mode(page, 'edit');
    await status('Gespeichert als eigenes Level 2');
    assert.deepEqual(
      brickLines(await waitStored(page, 'Level/Level2.dat')).sort(),
      [...shipped, ...made].sort(),
    );
    await tapCanvas(page, 520, 560);
    await tap(page, 'Öffnen');
    await mode(page, 'confirm');
    await tap(page, 'Ja');
    await mode(page, 'number');
    await tap(page, '3');
    await tap(page, '⌫ Ziffer löschen');
    await tap(page, '1');
    await entry('Level öffnen, Levelnummer: 1');
    await tap(page, 'OK');
    await mode(page, 'edit');

    // The play-test: its start screen takes a tap as Enter, in play a touch aims; Zurück comes
    // back to the edit, where a touch is the pointer again (no key boxes of the game's).
    await tap(page, 'Probespielen');
    await mode(page, 'playtest');
    await page.waitForFunction(() => window.layouts.some(([tap]) => tap >= 0));
    await tapCanvas(page, 512, 300);
    await page.waitForFunction(
      () => window.layouts.at(-1)[0] === -1 && window.layouts.at(-1)[1] > 0,
    );
    await drag(page, [300, 500], [600, 500]);
    await button(page, 'Zurück').tap();
    await mode(page, 'edit');
    assert.deepEqual(await page.evaluate(() => window.layouts.at(-1)), [-1, 0]);

    // Share: the code in a field of its own, all of it selectable, and the link with it.
    await tap(page, 'Teilen');
    await mode(page, 'share');
    const code = await page.inputValue('#share-code');
    assert.match(code, /^[A-Za-z0-9_-]{20,}$/);
    assert.equal(
      await page.getAttribute('#link', 'href'),
      `${session.base}index.html#level=${code}`,
    );
    assert.ok(await page.isVisible('#share-code'));
    await page.locator('#share-code').selectText();
    assert.equal(
      await page.evaluate(() => {
        const f = document.getElementById('share-code');
        return f.readOnly && f.selectionEnd - f.selectionStart;
      }),
      code.length,
    );
    assert.deepEqual(await page.evaluate(() => window.cvCopied.at(-1).split('\n')), [
      `${session.base}index.html#level=${code}`,
      code,
    ]);
    await tap(page, 'Schließen');
    await mode(page, 'edit');

    // The game's page, opened afterwards in the same browser, by its own touch bar: the own
    // set holds the saved level; the shared link opens the same level.
    const game = await context.newPage();
    game.on('pageerror', (e) => errors.push(e.message));
    await game.goto(session.base);
    await game.waitForFunction(
      () => window.Module && Module.calledRun && Module.cvTest.stats.frames > 1,
    );
    const sets = [];
    for (let i = 0; i < 6 && sets.at(-1) !== 'Eigene Level'; ++i) {
      await game.getByRole('button', {name: 'Levelset'}).tap();
      await frames(game, 2);
      sets.push(await game.evaluate(() => Module.cvTest.set()));
    }
    assert.equal(sets.at(-1), 'Eigene Level', sets.join(', '));
    assert.equal(await value(game, 'level'), 1);
    assert.equal(await value(game, 'bricks'), shipped.length + made.length);
    await game.goto(`${session.base}index.html#level=${code}`);
    await game.waitForFunction(
      () => window.Module && Module.calledRun && Module.cvTest.stats.frames > 1,
    );
    assert.equal(await value(game, 'bricks'), shipped.length + made.length);
    assert.deepEqual(errors, []);
    await context.close();
  },
);

test('a recovery copy is offered on a phone and taken with Ja; in English the bar is too', async () => {
  const context = await phoneContext();
  const errors = [];
  let page = await openEditor(context, errors);
  await mode(page, 'edit');
  await tapCanvas(page, 160, 520);
  // Kept after a quiet moment, then the tab is opened again.
  let kept = false;
  for (let i = 0; i < 100 && !kept; ++i) {
    kept = ((await stored(page)) || []).some((name) => name.includes('/Recovery/'));
    if (!kept) await page.waitForTimeout(100);
  }
  assert.ok(kept, 'the recovery copy is stored');
  await page.close();
  page = await openEditor(context, errors);
  await mode(page, 'confirm');
  assert.equal(await button(page, 'Ja').getAttribute('data-code'), 'KeyJ');
  await tap(page, 'Ja');
  await mode(page, 'edit');
  await tap(page, 'Speichern');
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  const saved = await waitStored(page, 'Level/Level1.dat');
  assert.ok(brickLines(saved).includes('160 520 248 48 48 Enemy'), 'the recovered brick saved');
  await context.close();

  const english = await phoneContext(kPortrait, 'en-US');
  const en = await openEditor(english, errors);
  await en.waitForFunction(() => document.documentElement.lang === 'en');
  await en.waitForFunction(() => document.getElementById('yes').dataset.code === 'KeyY');
  for (const name of ['Save', 'Undo', 'Play-test', 'Share', 'Remove']) {
    assert.ok(await button(en, name).isVisible(), name);
  }
  await english.close();
  assert.deepEqual(errors, []);
});
