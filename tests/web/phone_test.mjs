// The browser build on an emulated phone: touch, the page's fit, the touch bar, the
// ended screen, offline start and the manifest. Run by run.sh with WEB_BUILD set.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {
  copyFileSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  writeFileSync,
} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {figures, frames, pageFiles, pageSession, state, value} from './page_session.mjs';
import {serve} from './serve.mjs';

const webBuild = process.env.WEB_BUILD;
const shippedPage = process.env.SHIPPED_PAGE;
const kPhone = {width: 915, height: 412};

const session = pageSession();

// A page in a phone's context (touch, mobile viewport), with its console errors collected
// and a CDP session for multi-finger touches.
async function phone(viewport = kPhone, url = session.base, options = {}) {
  const context = await session.browser.newContext({
    viewport,
    isMobile: true,
    hasTouch: true,
    deviceScaleFactor: 2,
    ...options,
  });
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (m) => m.type() === 'error' && page.errors.push(m.text()));
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(url);
  // The game starts only once the player's storage has been read in: wait for its first
  // frame, unless the test holds the start back itself.
  const held = url.includes('?hold');
  await page.waitForFunction(
    (h) => window.Module && Module.calledRun && (h || Module.cvTest.stats.frames > 0),
    held,
  );
  page.cdp = await context.newCDPSession(page);
  return page;
}

// Page coordinates of canvas pixel (x, y).
async function at(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return {x: r.left + ((x + 0.5) * r.width) / 1024, y: r.top + ((y + 0.5) * r.height) / 768};
}
// Fingers on the screen: each call gives every finger still down, by id, at canvas pixels.
async function touch(page, type, fingers) {
  const touchPoints = [];
  for (const [id, x, y] of fingers) touchPoints.push({id, ...(await at(page, x, y))});
  await page.cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
}
async function tapCanvas(page, x, y) {
  await touch(page, 'touchStart', [[0, x, y]]);
  await touch(page, 'touchEnd', []);
}
const pixel = (page, x, y) =>
  page.evaluate(
    ([x, y]) => [
      ...document
        .getElementById('canvas')
        .getContext('2d')
        .getImageData(x, y, 1, 1)
        .data.slice(0, 3),
    ],
    [x, y],
  );

async function startPlaying(page) {
  await frames(page, 2);
  await tapCanvas(page, 512, 300);
  await page.waitForFunction(() => Module.cvTest.state() === 'playing');
}

describe('touch', () => {
  test('a tap starts; a tap on button 2 selects green, with no disc and no energy spent', async () => {
    const page = await phone();
    assert.equal(await state(page), 'start');
    await startPlaying(page);
    assert.equal(await value(page, 'circles'), 0, 'the starting tap was no mouse press');
    await tapCanvas(page, 512, 750);
    await frames(page, 2);
    assert.equal(await value(page, 'selected'), 2);
    assert.equal(await value(page, 'circles'), 0);
    assert.equal(await value(page, 'energy'), 130);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test(
    'a drag lays discs under the finger, a second finger on button 3 fires them blue, ' +
      'and the page neither scrolls nor zooms',
    async () => {
      const page = await phone();
      await startPlaying(page);
      const bricks = await value(page, 'bricks');
      await touch(page, 'touchStart', [[0, 300, 500]]);
      for (let x = 340; x <= 460; x += 40) {
        await touch(page, 'touchMove', [[0, x, 500]]);
        await frames(page, 2);
      }
      assert.equal(await value(page, 'circles'), 5, 'five discs');
      const red = await pixel(page, 425, 505);
      assert.ok(red[0] > 150 && red[2] < 100, `a red disc under the finger: ${red}`);
      // A second finger elsewhere is ignored, moving or not; a third on button 3 selects blue.
      // (The emulated screen lifts fingers only all at once.)
      await touch(page, 'touchStart', [
        [0, 460, 500],
        [1, 700, 200],
      ]);
      await frames(page, 2);
      await touch(page, 'touchMove', [
        [0, 460, 500],
        [1, 760, 200],
      ]);
      await frames(page, 2);
      assert.equal(await value(page, 'circles'), 5);
      assert.deepEqual([await value(page, 'mouseX'), await value(page, 'mouseY')], [460, 500]);
      await touch(page, 'touchStart', [
        [0, 460, 500],
        [1, 760, 200],
        [2, 984, 750],
      ]);
      await frames(page, 2);
      assert.equal(await value(page, 'selected'), 3);
      assert.equal(await value(page, 'circles'), 5, 'no disc for the button');
      const blue = await pixel(page, 425, 505);
      assert.ok(blue[2] > 150 && blue[0] < 100, `the held discs turn blue: ${blue}`);
      await touch(page, 'touchEnd', []);
      await frames(page, 3);
      assert.equal(await value(page, 'circles'), 0, 'lifting the finger fires');
      assert.equal(await value(page, 'bricks'), bricks + 5);
      // A pinch and a long drag down over the whole page.
      await touch(page, 'touchStart', [
        [0, 400, 300],
        [1, 600, 300],
      ]);
      for (let d = 20; d <= 200; d += 30) {
        await touch(page, 'touchMove', [
          [0, 400 - d, 300 + d],
          [1, 600 + d, 300 + d],
        ]);
      }
      await touch(page, 'touchEnd', []);
      await frames(page, 10);
      const view = await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]);
      assert.deepEqual(view, [0, 0, 1]);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    },
  );

  test('the bar: Ende, not its first button, ends the game at a second tap; a tap on the ended screen starts a new one', async () => {
    const page = await phone();
    await startPlaying(page);
    assert.ok(await page.isVisible('#touchbar'), 'the bar shows on a touch device');
    // Each button is named with the words it shows.
    const {nodes} = await page.cdp.send('Accessibility.getFullAXTree');
    const names = nodes
      .filter((n) => n.role?.value === 'button' && !n.ignored)
      .map((n) => n.name.value);
    for (const label of await page.$$eval('#touchbar button', (bs) =>
      bs.map((b) => b.innerText.trim()),
    ))
      assert.ok(
        names.some((n) => n.includes(label)),
        `"${label}" among the names ${names}`,
      );
    const end = '#touchbar [data-code="Escape"]';
    assert.notEqual(
      await page.$eval('#touchbar button', (b) => b.dataset.code),
      'Escape',
      'Ende is not the first button',
    );
    // One tap asks; unanswered, the question goes.
    await page.tap(end);
    await frames(page, 5);
    assert.equal(await page.textContent(end), 'Wirklich beenden?');
    assert.equal(await state(page), 'playing');
    await page.waitForFunction((b) => document.querySelector(b).textContent === 'Ende', end);
    await page.tap(end);
    await frames(page, 5);
    assert.equal(await state(page), 'playing', 'asked again');
    await page.tap(end);
    await page.waitForFunction(() => Module.cvTest.isEnded());
    assert.equal(await page.textContent(end), 'Ende');
    await tapCanvas(page, 512, 300);
    await page.waitForFunction(() => !Module.cvTest.isEnded());
    await frames(page, 2);
    assert.equal(await state(page), 'start');
    await page.tap('#touchbar [data-code="KeyM"]');
    assert.equal(await page.evaluate(() => Module.cvTest.muted()), true, 'Ton mutes');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("a level link's offer line keeps the level at a tap; once kept, a tap there starts it", async () => {
    const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
    const code = execFileSync(process.env.LEVELTOOL, ['code', join(repo, 'Level/Level5.dat')], {
      encoding: 'utf8',
    })
      .trim()
      .split('\n')
      .pop();
    const page = await phone(kPhone, `${session.base}#level=${code}`);
    await frames(page, 2);
    const kept = '/home/web_user/.local/share/chromavolley/Level/Level1.dat';
    await tapCanvas(page, 60, 36); // on "Hier tippen: ..."
    await page.waitForFunction((f) => FS.analyzePath(f).exists, kept);
    assert.equal(await state(page), 'start', 'the tap kept the level and started nothing');
    await tapCanvas(page, 60, 36);
    await page.waitForFunction(() => Module.cvTest.state() === 'playing');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

// The boxes of the canvas, the bar and the text strips above and below it, whether the page
// scrolls, and the layout shift so far (window.cvShifted, where a test observes it).
const boxes = (page) =>
  page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    return {
      canvas: box('canvas'),
      bar: box('touchbar'),
      texts: box('texts-top'),
      textsBelow: box('texts-bottom'),
      scrolls:
        document.documentElement.scrollWidth > innerWidth ||
        document.documentElement.scrollHeight > innerHeight,
      shifted: window.cvShifted,
    };
  });

describe('the page fits', () => {
  // Every control a finger may touch, in CSS pixels: the bar's buttons, and the colour
  // buttons' touch areas on the canvas.
  const controls = (page) =>
    page.evaluate(() => {
      const box = ({left, top, right, bottom}, name) => ({left, top, right, bottom, name});
      const canvas = document.getElementById('canvas');
      const c = canvas.getBoundingClientRect(),
        s = c.width / canvas.width;
      const keys = Module.cvTest.keyAreas().map((a) =>
        box(
          {
            left: c.left + a.x * s,
            top: c.top + a.y * s,
            right: c.left + (a.x + a.w) * s,
            bottom: c.top + (a.y + a.h) * s,
          },
          `colour key ${a.key}`,
        ),
      );
      return {
        canvas: box(c, 'canvas'),
        keys,
        all: [
          ...keys,
          ...[...document.querySelectorAll('#touchbar button')].map((b) =>
            box(b.getBoundingClientRect(), b.textContent),
          ),
        ],
      };
    });

  // In play, with discs held under a finger. CV_PHONE_SHOTS names a folder for a picture
  // of the phone held each way.
  test('landscape and portrait, from 360 x 640 up, and after a turn', async () => {
    const page = await phone();
    await startPlaying(page);
    await touch(page, 'touchStart', [[0, 300, 470]]);
    for (let x = 350; x <= 700; x += 50) {
      await touch(page, 'touchMove', [[0, x, 470 - (x - 300) / 4]]);
      await frames(page, 2);
    }
    for (const [width, height] of [
      [915, 412],
      [412, 915],
      [640, 360],
      [360, 640],
      [1366, 1024],
    ]) {
      await page.setViewportSize({width, height});
      await page.waitForTimeout(100);
      if (process.env.CV_PHONE_SHOTS && width === 915 + 412 - height) {
        await page.screenshot({
          path:
            `${process.env.CV_PHONE_SHOTS}/phone-` +
            `${width > height ? 'landscape' : 'portrait'}.png`,
        });
      }
      const {canvas, bar, texts, scrolls} = await boxes(page);
      const where = `${width} x ${height}: ${JSON.stringify({canvas, bar})}`;
      assert.ok(!scrolls, `${where}: no scrolling`);
      assert.ok(Math.abs(canvas.width / canvas.height - 4 / 3) < 0.01, `${where}: shape kept`);
      for (const b of [canvas, bar])
        assert.ok(
          b.left >= 0 && b.top >= 0 && b.right <= width && b.bottom <= height,
          `${where}: inside the screen`,
        );
      // A finger's size, as far apart; a colour key's area lies on the canvas, which alone
      // hears it.
      const touched = await controls(page);
      assert.equal(touched.keys.length, 3);
      // (The canvas's size is rounded to whole pixels, each side on its own.)
      const c = touched.canvas;
      for (const k of touched.keys)
        assert.ok(
          k.left >= c.left - 0.5 &&
            k.right <= c.right + 0.5 &&
            k.top >= c.top - 0.5 &&
            k.bottom <= c.bottom + 0.5,
          `${where}: ${k.name} on the canvas: ${JSON.stringify(k)}`,
        );
      const kFinger = 48,
        kApart = 8,
        kSlack = 0.01;
      for (const [i, a] of touched.all.entries()) {
        assert.ok(
          a.right - a.left >= kFinger - kSlack && a.bottom - a.top >= kFinger - kSlack,
          `${where}: ${a.name} is ${a.right - a.left} x ${a.bottom - a.top}`,
        );
        for (const b of touched.all.slice(i + 1)) {
          const apart = Math.max(
            b.left - a.right,
            a.left - b.right,
            b.top - a.bottom,
            a.top - b.bottom,
          );
          assert.ok(
            apart >= kApart - kSlack,
            `${where}: ${a.name} and ${b.name} ${apart} px apart`,
          );
        }
      }
      assert.equal(await page.isVisible('#turn'), height > width, `${where}: the hint to turn`);
      if (width > height) {
        assert.ok(bar.left >= canvas.right, `${where}: the bar beside the canvas`);
        // Beside the column of the canvas's texts, where the canvas is shown small.
        const side = texts.right <= canvas.left ? texts.width : 0;
        assert.ok(
          canvas.height >= height - 2 || canvas.width + bar.width + side >= width - 2,
          `${where}: as large as fits (${canvas.width} x ${canvas.height})`,
        );
      } else {
        assert.ok(bar.top >= canvas.bottom, `${where}: the bar below the canvas`);
        assert.ok(canvas.width >= width - 2, `${where}: as wide as the screen`);
      }
    }
    await page.context().close();
  });
});

describe('a phone player reads everything', () => {
  // CV_PHONE_SHOTS names a folder for the pictures of docs/shots.
  const shot = async (page, name) =>
    process.env.CV_PHONE_SHOTS &&
    page.screenshot({path: join(process.env.CV_PHONE_SHOTS, `${name}.png`), scale: 'css'});
  const kPortrait = {width: 412, height: 915};
  const held = [
    ['portrait', kPortrait],
    ['landscape', kPhone],
  ];

  // A level file made by the level tool from `x y r g b faction` lines.
  function levelFile(lines) {
    const dir = mkdtempSync(join(tmpdir(), 'cv-phone-'));
    writeFileSync(join(dir, 'level.txt'), lines.join('\n') + '\n');
    execFileSync(process.env.LEVELTOOL, ['build', join(dir, 'level.txt'), join(dir, 'level.dat')]);
    return [...readFileSync(join(dir, 'level.dat'))];
  }

  // Once every one of the words shows on the page's layer, each text a player reads there
  // (the layer's and the offer of a new version) with the CSS height of its smallest line,
  // whether it lies on the screen whole and which part of the layer holds it. Measured in
  // the frame that shows them all: a banner is gone a second later.
  const readable = (page, words) =>
    page
      .waitForFunction(
        (words) => {
          const texts = [
            ...document.querySelectorAll('#texts-top p, #texts-bottom p, #texts-over p, #update'),
          ].filter((el) => el.checkVisibility());
          const all = texts.map((el) => el.textContent).join('\n');
          if (!words.every((w) => all.includes(w))) return null;
          return texts.map((el) => {
            const range = document.createRange();
            range.selectNodeContents(el);
            const lines = [...range.getClientRects()].map((r) => r.height);
            const r = el.getBoundingClientRect();
            const holder = el.parentElement.getBoundingClientRect();
            const inside = (o, i) =>
              i.left >= o.left - 0.5 &&
              i.top >= o.top - 0.5 &&
              i.right <= o.right + 0.5 &&
              i.bottom <= o.bottom + 0.5;
            return {
              text: el.textContent,
              part: el.parentElement.id || el.id,
              height: Math.min(...lines),
              whole:
                inside({left: 0, top: 0, right: innerWidth, bottom: innerHeight}, r) &&
                (el.id === 'update' || inside(holder, r)),
            };
          });
        },
        words,
        {timeout: 20000},
      )
      .then((h) => h.jsonValue());

  function checkReadable(texts, words, where) {
    for (const t of texts) {
      assert.ok(t.height >= 12, `${where}: "${t.text}" is ${t.height} CSS px tall`);
      assert.ok(t.whole, `${where}: "${t.text}" shows whole`);
    }
    for (const [word, part] of Object.entries(words))
      assert.ok(
        texts.some((t) => t.text.includes(word) && t.part === part),
        `${where}: "${word}" in #${part}: ${JSON.stringify(texts)}`,
      );
  }

  // Every screen's texts: the start screen with its top line, prompt and a notice (of a
  // refused level link), play's countdown and energy under the banner of a level cleared at
  // once (the set's levels are all empty), the won screen after its last, the lost screen
  // (Profi's first level has a brick below the edge), and the offer of a new version.
  test('every text on the canvas is at least 12 CSS px tall on the page, held either way', async () => {
    const falls = levelFile(['512 800 248 48 48 Enemy']);
    for (const [name, viewport] of held) {
      const page = await phone(viewport, `${session.base}?hold#level=broken`);
      await page.evaluate((falls) => {
        for (let n = 1; n <= 12; ++n) FS.writeFile(`Level/Level${n}.dat`, new Uint8Array(0));
        FS.writeFile('Level/Profi/Level1.dat', new Uint8Array(falls));
        Module._cv_start();
      }, falls);
      const see = async (words, screen) =>
        checkReadable(await readable(page, Object.keys(words)), words, `${name}, ${screen}`);
      const tap = async () => {
        await frames(page, 2);
        await tapCanvas(page, 512, 300);
      };
      await see(
        {
          'Level 1 von': 'texts-top',
          'Tippen zum Starten': 'texts-over',
          'Level-Link abgelehnt': 'texts-bottom',
        },
        'start',
      );
      await shot(page, `phone-start-${name}`);
      await tap();
      await see(
        {'Restzeit:': 'texts-top', 'Farbenergie:': 'texts-top', 'Level geschafft': 'texts-over'},
        'cleared',
      );
      for (let level = 2; level <= 12; ++level) {
        await page.waitForFunction(
          (n) => Module.cvTest.state() === 'start' && Module.cvTest.value('level') === n,
          level,
        );
        await tap();
      }
      await see({'Spiel gewonnen': 'texts-over', 'Tippen zum Neubeginn': 'texts-over'}, 'won');
      await tap();
      await page.waitForFunction(() => Module.cvTest.state() === 'start');
      await page.tap('#touchbar [data-code="Tab"]');
      await see({'Profi · Level 1 von': 'texts-top'}, 'Profi');
      await tap();
      await see({'Spiel verloren': 'texts-over', 'Tippen zum Neustart': 'texts-over'}, 'lost');
      await page.evaluate(() => (document.getElementById('update').hidden = false));
      await see({'Neue Version': 'update'}, 'the offer');
      await page.context().close();
    }
  });

  // The help from the bar's Hilfe, in either language: every touch control named, the
  // goal and the assists as on the desktop, readable, scrolled by a finger; a tap closes it
  // and lays no circle.
  test("the bar's Hilfe opens the touch help, which a finger scrolls and a tap closes", async () => {
    const cases = [
      {
        name: 'portrait, German',
        viewport: kPortrait,
        locale: 'de-DE',
        lang: 'de',
        said: [
          'Ziel: alle farbigen Steine',
          'Hilfen an/aus',
          'Finger',
          'Finger heben',
          'Farbknopf',
          'zweiten Finger',
          'Leiste',
          'Pause',
          'Farbhilfe',
          'Ton',
          'Levelset',
          'Level',
          'Sprache',
          'Vollbild',
          'Ende',
        ],
      },
      {
        name: 'landscape, English',
        viewport: kPhone,
        locale: 'en-GB',
        lang: 'en',
        said: [
          'Goal:',
          'assists on/off',
          'Finger',
          'Lift the finger',
          'Colour button',
          'second finger',
          'Bar',
          'Pause',
          'Assists',
          'Sound',
          'Level set',
          'Level',
          'Language',
          'Fullscreen',
          'Quit',
        ],
      },
    ];
    for (const c of cases) {
      const page = await phone(c.viewport, session.base, {locale: c.locale});
      await startPlaying(page);
      // The finger lifts from Hilfe only once the help shows over it: the tap's click then
      // lands on the help, which stays.
      const hilfe = await page.$eval('#touchbar [data-code="F1"]', (b) => {
        const r = b.getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2};
      });
      await page.cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [hilfe]});
      await page.waitForSelector('#help:not([hidden])');
      await page.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      await frames(page, 5);
      assert.ok(await page.isVisible('#help'), `${c.name}: the tap on Hilfe leaves it open`);
      const help = await page.evaluate(() => {
        const el = document.getElementById('help');
        return {
          text: el.innerText,
          lang: el.closest('[lang]').lang,
          smallest: Math.min(
            ...[...el.querySelectorAll('h2, p')].map((p) =>
              parseFloat(getComputedStyle(p).fontSize),
            ),
          ),
          scrolls: el.scrollHeight > el.clientHeight,
        };
      });
      for (const word of c.said)
        assert.ok(help.text.includes(word), `${c.name}: "${word}" in:\n${help.text}`);
      assert.equal(help.lang, c.lang, c.name);
      assert.ok(help.smallest >= 14, `${c.name}: ${help.smallest} px`);
      assert.ok(help.scrolls, `${c.name}: longer than the screen`);
      await shot(page, `phone-help-${c.name.split(',')[0]}`);
      const layer = await page.$$eval('#stage p', (ps) => ps.map((p) => p.textContent).join('\n'));
      assert.ok(!layer.includes(c.said[3]), `${c.name}: the help is none of the canvas's texts`);
      // A finger drags it up: it scrolls and stays open.
      const middle = {x: c.viewport.width / 2, y: c.viewport.height / 2};
      const finger = (type, dy) =>
        page.cdp.send('Input.dispatchTouchEvent', {
          type,
          touchPoints: type === 'touchEnd' ? [] : [{x: middle.x, y: middle.y + dy}],
        });
      await finger('touchStart', 100);
      for (let dy = 90; dy >= -100; dy -= 10) await finger('touchMove', dy);
      // Held still before it lifts, so that no fling follows (a tap in one only stops it).
      await page.waitForTimeout(300);
      await finger('touchMove', -100);
      await finger('touchEnd');
      await page.waitForFunction(
        () =>
          new Promise((done) => {
            const top = document.getElementById('help').scrollTop;
            setTimeout(() => done(document.getElementById('help').scrollTop === top), 200);
          }),
      );
      assert.ok((await page.$eval('#help', (el) => el.scrollTop)) > 0, `${c.name}: scrolled`);
      assert.ok(await page.isVisible('#help'), `${c.name}: open after the scroll`);
      const energy = await value(page, 'energy');
      await page.touchscreen.tap(middle.x, middle.y);
      await page.waitForSelector('#help', {state: 'hidden'});
      await frames(page, 5);
      assert.equal(await state(page), 'playing', c.name);
      assert.equal(await value(page, 'circles'), 0, `${c.name}: the closing tap laid nothing`);
      assert.equal(await value(page, 'energy'), energy);
      assert.equal(await value(page, 'paused'), 0, `${c.name}: play goes on`);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    }
  });

  // Layout shifts as the browser measures them (buffered, so those before the observer too);
  // the canvas as large as the bar leaves it room.
  test('held either way, the canvas fills the room the bar leaves and nothing moves as the game starts', async () => {
    for (const [name, viewport] of held) {
      const context = await session.browser.newContext({
        viewport,
        isMobile: true,
        hasTouch: true,
        deviceScaleFactor: 2,
      });
      await context.addInitScript(() => {
        window.cvShifted = 0;
        new PerformanceObserver((list) => {
          for (const e of list.getEntries()) if (!e.hadRecentInput) window.cvShifted += e.value;
        }).observe({type: 'layout-shift', buffered: true});
      });
      const page = await context.newPage();
      await page.goto(session.base);
      await page.waitForFunction(
        () => window.Module && Module.cvTest && Module.cvTest.stats.frames > 10,
      );
      await page.waitForTimeout(300);
      const seen = await boxes(page);
      const where = `${name}: ${JSON.stringify(seen)}`;
      assert.ok(seen.shifted <= 0.05, `${where}: layout shift ${seen.shifted}`);
      assert.ok(!seen.scrolls, `${where}: nothing scrolls`);
      const {canvas, bar} = seen;
      if (viewport.width < viewport.height) {
        assert.ok(canvas.width >= 0.9 * viewport.width, `${where}: the canvas's width`);
        assert.ok(
          seen.texts.bottom <= canvas.top + 0.5 && seen.textsBelow.top >= canvas.bottom - 0.5,
        );
      } else {
        assert.ok(canvas.height >= 0.9 * viewport.height, `${where}: the canvas's height`);
        assert.ok(seen.texts.right <= canvas.left + 0.5 && bar.left >= canvas.right - 0.5);
      }
      // The measure itself: a shift made on purpose is seen.
      await page.evaluate(() =>
        document.body.prepend(
          Object.assign(document.createElement('div'), {
            style: 'flex: none; width: 200px; height: 200px',
          }),
        ),
      );
      await page.waitForFunction(() => window.cvShifted > 0);
      await context.close();
    }
  });
});

describe('offline and installable', () => {
  // A page of its own server, which closes before the page goes offline: nothing but the
  // caches can answer then.
  async function served(use) {
    const fetched = [];
    const own = await serve(webBuild, 0, {onSent: (path, bytes) => fetched.push({path, bytes})});
    try {
      await use(`http://127.0.0.1:${own.address().port}`, fetched, async (page) => {
        own.closeAllConnections();
        await new Promise((ok) => own.close(ok));
        await page.context().setOffline(true);
      });
    } finally {
      own.close();
    }
  }
  // Until the worker's cache of the editor holds its page and program.
  const editorCached = (page) =>
    page.evaluate(async () => {
      for (;;) {
        const name = (await caches.keys()).find((n) => n.includes('editor'));
        const files = name ? (await (await caches.open(name)).keys()).map((r) => r.url) : [];
        if (['editor.html', '.js', '.wasm'].every((end) => files.some((f) => f.endsWith(end)))) {
          return;
        }
        await new Promise((ok) => setTimeout(ok, 50));
      }
    });
  const editorReady = (page) =>
    page.waitForFunction(
      () => window.Module && Module.calledRun && document.getElementById('canvas').width === 1024,
    );

  test(
    'a first visit transfers under 500 KB, no file twice, and the worker caches exactly ' +
      "the game's files of its build; offline, a reload starts the game, and the editor " +
      'opened once before opens',
    async () => {
      await served(async (origin, fetched, goOffline) => {
        const page = await phone(kPhone, `${origin}/`);
        const cached = await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          const names = await caches.keys();
          const cache = await caches.open(names.find((n) => n.includes('precache')));
          return {names, files: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1))};
        });
        assert.equal(cached.names.length, 1);
        assert.deepEqual(cached.files.sort(), [...pageFiles(webBuild).values()].sort());
        // The worker took the files the page had loaded from the HTTP cache, the page itself
        // (opened as "/", precached as index.html) too.
        const paths = fetched.map(({path}) => (path === '/' ? '/index.html' : path));
        assert.deepEqual(
          paths.filter((f, i) => paths.indexOf(f) !== i),
          [],
          paths.join(' '),
        );
        const bytes = fetched.reduce((n, f) => n + f.bytes, 0);
        assert.ok(bytes < 500000, `${bytes} bytes: ${paths.join(' ')}`);

        await page.goto(`${origin}/editor.html`);
        await editorReady(page);
        await goOffline(page);
        await page.reload();
        await editorReady(page);
        await page.goto(`${origin}/`);
        await page.waitForFunction(() => window.Module && Module.calledRun);
        await startPlaying(page);
        assert.deepEqual(page.errors, []);
        await page.context().close();
      });
    },
  );

  test(
    'after a first level the editor opens offline though it was never opened; a query ' +
      'string is the same page offline',
    async () => {
      await served(async (origin, _fetched, goOffline) => {
        const page = await phone(kPhone, `${origin}/?utm_source=chat`);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.reload();
        await page.waitForFunction(
          () =>
            navigator.serviceWorker.controller &&
            Module.calledRun &&
            Module.cvTest.stats.frames > 0,
        );
        await startPlaying(page);
        await page.tap('#touchbar [data-code="Escape"]');
        await page.tap('#touchbar [data-code="Escape"]');
        await page.waitForFunction(() => Module.cvTest.isEnded());
        await editorCached(page);
        await goOffline(page);
        await page.goto(`${origin}/?ref=chat`);
        await page.waitForFunction(() => window.Module && Module.calledRun);
        await startPlaying(page);
        await page.goto(`${origin}/editor.html`);
        await editorReady(page);
        assert.deepEqual(page.errors, []);
        await page.context().close();
      });
    },
  );

  test('the editor opened on a first visit, before any worker ran, opens offline', async () => {
    await served(async (origin, fetched, goOffline) => {
      const context = await session.browser.newContext({
        viewport: kPhone,
        isMobile: true,
        hasTouch: true,
      });
      const page = await context.newPage();
      await page.goto(`${origin}/editor.html`);
      await editorReady(page);
      // The page sends the worker what it loaded; its cache fills after the worker runs.
      await editorCached(page);
      await goOffline(page);
      await page.reload();
      await editorReady(page);
      await context.close();
    });
  });

  test(
    'the manifest names the game, turns with the device, and its icons load; the ' +
      'maskable one fills its square and keeps the design in the safe circle',
    async () => {
      const page = await phone();
      const manifest = await page.evaluate(async () => {
        const href = document.querySelector('link[rel=manifest]').href;
        const m = await (await fetch(href)).json();
        const icons = [];
        for (const icon of m.icons) {
          const img = new Image();
          img.src = new URL(icon.src, href).href;
          await img.decode();
          // Outside the safe circle (two fifths of the size about the centre): the pixels that
          // are not opaque, and those of a brick's strong colours.
          const c = new OffscreenCanvas(img.naturalWidth, img.naturalHeight).getContext('2d');
          c.drawImage(img, 0, 0);
          const n = img.naturalWidth,
            d = c.getImageData(0, 0, n, n).data;
          let clear = 0,
            coloured = 0;
          for (let y = 0; y < n; ++y) {
            for (let x = 0; x < n; ++x) {
              if (Math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2) <= 0.4 * n) continue;
              const i = (y * n + x) * 4;
              if (d[i + 3] < 255) clear++;
              if (Math.max(d[i], d[i + 1], d[i + 2]) - Math.min(d[i], d[i + 1], d[i + 2]) > 100)
                coloured++;
            }
          }
          icons.push({
            sizes: icon.sizes,
            purpose: icon.purpose || 'any',
            natural: `${img.naturalWidth}x${img.naturalHeight}`,
            clear,
            coloured,
          });
        }
        return {...m, icons};
      });
      assert.equal(manifest.name, 'Chroma Volley');
      assert.ok(manifest.short_name && manifest.short_name.length <= 12);
      assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
      assert.ok([undefined, 'any'].includes(manifest.orientation), 'no orientation lock');
      assert.equal(manifest.background_color, '#000000');
      assert.equal(manifest.theme_color, '#000000');
      for (const icon of manifest.icons) assert.equal(icon.natural, icon.sizes);
      const maskable = manifest.icons.filter((i) => i.purpose === 'maskable');
      assert.equal(maskable.length, 1);
      assert.deepEqual([maskable[0].clear, maskable[0].coloured], [0, 0]);
      // The plain icons are rounded plates: a mask would cut into them.
      assert.ok(manifest.icons.filter((i) => i.purpose === 'any').every((i) => i.clear > 0));
      await page.context().close();
    },
  );
});

// Copies a built page's files over a served folder, as a deploy to a static server does:
// the earlier build's files stay.
function deploy(from, to) {
  for (const entry of readdirSync(from, {withFileTypes: true})) {
    if (entry.isFile()) copyFileSync(join(from, entry.name), join(to, entry.name));
    if (entry.isDirectory() && entry.name === 'icons') {
      mkdirSync(join(to, 'icons'), {recursive: true});
      deploy(join(from, 'icons'), join(to, 'icons'));
    }
  }
}

// The build files a page has loaded, by name.
const loadedFiles = (page) =>
  page.evaluate(() =>
    performance.getEntriesByType('resource').map((r) => new URL(r.name).pathname.slice(1)),
  );

describe('a second build deployed over an open page', () => {
  // The old build is the tests' page, the new one the page as it ships: two builds of the
  // game, whose index.js and index.wasm differ.
  test(
    'a slow start while the new worker downloads runs only the old build; the new one is ' +
      'offered between levels, never in one, and runs after one reload',
    async () => {
      const root = mkdtempSync(join(tmpdir(), 'cv-deploy-'));
      deploy(webBuild, root);
      const oldFiles = new Set(pageFiles(webBuild).values());
      const newFiles = pageFiles(shippedPage);
      const newOnly = new Set([...newFiles.values()].filter((f) => !oldFiles.has(f)));
      let release, holding;
      const held = new Promise((ok) => {
        release = ok;
      });
      const firstHeld = new Promise((ok) => {
        holding = ok;
      });
      // The new build's own files wait until the test releases them.
      const own = await serve(root, 0, {
        hold: (path) => {
          if (!newOnly.has(path.slice(1))) return null;
          holding();
          return held;
        },
      });
      try {
        const origin = `http://127.0.0.1:${own.address().port}`;
        const page = await phone(kPhone, `${origin}/`);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => navigator.serviceWorker.controller);
        await startPlaying(page);

        deploy(shippedPage, root);
        // Shown again, the page asks for a new build; the new worker starts downloading, and
        // waits, while the page starts again slowly.
        await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
        await firstHeld;
        await page.cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
        await page.reload();
        await page.waitForFunction(
          () => window.Module && Module.calledRun && Module.cvTest.stats.frames > 0,
          null,
          {timeout: 60000},
        );
        const during = (await loadedFiles(page)).filter((f) => oldFiles.has(f) || newOnly.has(f));
        assert.deepEqual(
          during.filter((f) => !oldFiles.has(f)),
          [],
          'only the old build ran',
        );
        for (const f of ['index.js', 'index.wasm', 'index.data'])
          assert.ok(during.includes(pageFiles(webBuild).get(f)), `the old ${f} ran`);
        await page.cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
        release();

        // Installed whole, the new build waits; the start screen offers it.
        await page.waitForSelector('#update', {state: 'visible'});
        assert.equal(await page.textContent('#update'), 'Neue Version – tippen/Enter zum Laden');
        await startPlaying(page);
        assert.equal(await page.isVisible('#update'), false, 'no offer in a level');
        await page.tap('#touchbar [data-code="Escape"]'); // Ende asks first
        await page.tap('#touchbar [data-code="Escape"]');
        await page.waitForSelector('#update', {state: 'visible'});
        await Promise.all([page.waitForNavigation(), page.tap('#update')]);
        await page.waitForFunction(() => performance.getEntriesByName('cv-first-frame').length > 0);
        const after = (await loadedFiles(page)).filter((f) => oldFiles.has(f) || newOnly.has(f));
        const script = await page.evaluate(() =>
          document.querySelector('script[src]').getAttribute('src'),
        );
        assert.equal(script, newFiles.get('index.js'), 'the new build runs');
        assert.deepEqual(
          after.filter((f) => ![...newFiles.values()].includes(f)),
          [],
        );
        assert.equal(await page.evaluate(() => typeof Module._cv_test_value), 'undefined');
        assert.deepEqual(page.errors, []);
        await page.context().close();
      } finally {
        release();
        own.closeAllConnections();
        own.close();
      }
    },
  );
});

describe('figures on an emulated mid-range phone (logged, not asserted)', figures, () => {
  // Level 12 with a full volley in flight, the CPU throttled 4x.
  test('level 12, a full volley', async () => {
    const page = await phone(kPhone, `${session.base}?hold`);
    await page.evaluate(() => {
      FS.writeFile('Level/Level1.dat', FS.readFile('Level/Level12.dat'));
      Module._cv_start();
    });
    await page.cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    await startPlaying(page);
    await touch(page, 'touchStart', [[0, 150, 540]]);
    for (let i = 1; i < 13; ++i) {
      await touch(page, 'touchMove', [[0, 150 + 60 * i, 540]]);
      await frames(page, 1);
    }
    assert.equal(await value(page, 'circles'), 13);
    await touch(page, 'touchEnd', []);
    await frames(page, 60); // the volley comes up from below the screen
    const s0 = await page.evaluate(() => ({...Module.cvTest.stats}));
    const w0 = Date.now();
    await page.waitForTimeout(8000);
    const s1 = await page.evaluate(() => ({...Module.cvTest.stats}));
    const seconds = (Date.now() - w0) / 1000;
    const n = s1.frames - s0.frames;
    const whole = (s1.wasmMs - s0.wasmMs) / n,
      present = (s1.presentMs - s0.presentMs) / n;
    console.log(
      `phone, CPU 4x slower: ${(n / seconds).toFixed(1)} game frames/s, ` +
        `per game frame ${whole.toFixed(3)} ms in wasm and the page, ` +
        `${present.toFixed(3)} ms of it presenting`,
    );
    assert.ok(n > 0);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});
