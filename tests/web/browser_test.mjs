// The browser build in headless Chromium: page, input, pixels against the
// headless back-end, and the figures of docs/performance.md (logged, not asserted;
// measured only with CV_WEB_FIGURES=1).
// Run by run.sh with WEB_BUILD, REPLAY_FRAMES and LEVELTOOL set.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, statSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {figures, frames, pageFiles, pageSession, state, value} from './page_session.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const repo = join(here, '..', '..');

const session = pageSession();

// A page with its console errors collected; `hold` waits for the test to start the game.
async function open(query = '') {
  const page = await session.browser.newPage({viewport: {width: 1200, height: 900}});
  page.errors = [];
  page.on('console', (m) => m.type() === 'error' && page.errors.push(m.text()));
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(session.base + query);
  await page.waitForFunction(() => window.Module && Module.calledRun);
  return page;
}

const stats = (page) => page.evaluate(() => ({...Module.cvTest.stats}));

// The canvas's pixel (x, y) as [r, g, b].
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
// The sum of a box's pixels, to see whether a box changed.
const boxSum = (page, x, y, w, h) =>
  page.evaluate(
    ([x, y, w, h]) =>
      document
        .getElementById('canvas')
        .getContext('2d')
        .getImageData(x, y, w, h)
        .data.reduce((a, b) => a + b, 0),
    [x, y, w, h],
  );
async function canvasRgba(page) {
  const b64 = await page.evaluate(() => {
    const d = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 1024, 768).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000)
      s += String.fromCharCode(...d.subarray(i, i + 0x8000));
    return btoa(s);
  });
  return Buffer.from(b64, 'base64');
}

// Page coordinates of canvas pixel (x, y), at the pixel's centre.
async function at(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return [r.left + ((x + 0.5) * r.width) / 1024, r.top + ((y + 0.5) * r.height) / 768];
}
async function mouseTo(page, x, y) {
  await page.mouse.move(...(await at(page, x, y)));
}

// A level file made by the level tool from `x y r g b faction` lines, put where the page
// reads level n before its game starts.
function levelFile(lines) {
  const dir = mkdtempSync(join(tmpdir(), 'cv-web-'));
  writeFileSync(join(dir, 'level.txt'), lines.join('\n') + '\n');
  execFileSync(process.env.LEVELTOOL, ['build', join(dir, 'level.txt'), join(dir, 'level.dat')]);
  return [...readFileSync(join(dir, 'level.dat'))];
}
async function startWithLevel(page, bytes, n = 1) {
  await page.evaluate(
    ([b, n]) => {
      FS.writeFile(`Level/Level${n}.dat`, new Uint8Array(b));
      Module._cv_start();
    },
    [bytes, n],
  );
  await frames(page, 2);
}

describe('the page', () => {
  test('loads without a console error and shows level 1 at its places', async () => {
    const page = await open();
    await frames(page, 3);
    assert.equal(await page.title(), 'Chroma Volley');
    assert.equal(await state(page), 'start');
    const bricks = readFileSync(join(repo, 'leveldata/Level1.txt'), 'utf8')
      .split('\n')
      .filter((l) => /^\d/.test(l))
      .map((l) => l.split(/\s+/).map(Number));
    assert.ok(bricks.length > 0);
    for (const [x, y, r, g, b] of bricks) {
      const [pr, pg, pb] = await pixel(page, x, y);
      // The brick's image is tinted by its colour: its strongest channel leads.
      const lead = [r, g, b].indexOf(Math.max(r, g, b));
      assert.ok(
        [pr, pg, pb][lead] > 100 && [pr, pg, pb][lead] > 1.5 * Math.min(pr, pg, pb),
        `brick at ${x},${y} shows ${[pr, pg, pb]}`,
      );
    }
    // Between the bricks the field is black.
    assert.deepEqual(await pixel(page, 512, 600), [0, 0, 0]);
    const scroll = await page.evaluate(() => [
      document.documentElement.scrollWidth <= innerWidth,
      document.documentElement.scrollHeight <= innerHeight,
    ]);
    assert.deepEqual(scroll, [true, true]);
    assert.equal(await page.isVisible('#touchbar'), false, 'no touch bar without a touch screen');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('carries both level sets as committed', async () => {
    const page = await open();
    await frames(page, 1);
    for (const set of ['', 'Profi/']) {
      for (let n = 1; n <= 12; ++n) {
        const file = `Level/${set}Level${n}.dat`;
        const bytes = await page.evaluate((f) => [...FS.readFile(f)], file);
        assert.ok(Buffer.from(bytes).equals(readFileSync(join(repo, file))), file);
      }
    }
    await page.close();
  });

  test('Enter starts the countdown', async () => {
    const page = await open();
    await frames(page, 2);
    const before = await boxSum(page, 100, 70, 100, 16);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => Module.cvTest.state() === 'playing');
    await frames(page, 2);
    assert.notEqual(await boxSum(page, 100, 70, 100, 16), before, 'Restzeit shows');
    // The key was the gesture that lets sound start: every effect is decoded.
    const effects = await page.evaluate(() => Module.cvTest.soundCount());
    await page.waitForFunction((n) => Module.cvTest.soundsReady() === n, effects);
    await page.keyboard.press('KeyM');
    assert.equal(await page.evaluate(() => Module.cvTest.muted()), true, 'M mutes');
    await page.keyboard.press('KeyM');
    assert.equal(await page.evaluate(() => Module.cvTest.muted()), false, 'M unmutes');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('a drag lays aim discs under the pointer, also outside the canvas, and the release fires', async () => {
    const page = await open();
    await frames(page, 2);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => Module.cvTest.state() === 'playing');
    const bricks = await value(page, 'bricks');
    await mouseTo(page, 300, 500);
    await page.mouse.down();
    for (let x = 300; x <= 460; x += 40) {
      await mouseTo(page, x, 500);
      await frames(page, 2);
    }
    assert.equal(await value(page, 'circles'), 5, 'five discs');
    // A disc's box starts at the pointer.
    const disc = await pixel(page, 425, 505);
    assert.ok(disc[0] > 150 && disc[1] < 100, `a red disc under the pointer: ${disc}`);
    assert.deepEqual(await pixel(page, 445, 505), [0, 0, 0], 'and none between two');
    // Captured: the pointer keeps reporting, unclamped, beyond the canvas's top.
    await mouseTo(page, 600, -40);
    await frames(page, 2);
    assert.deepEqual([await value(page, 'mouseX'), await value(page, 'mouseY')], [600, -40]);
    await page.mouse.up();
    await frames(page, 3);
    assert.equal(await value(page, 'circles'), 0);
    assert.ok((await value(page, 'bricks')) >= bricks + 5, 'the volley rises');
    await page.close();
  });

  test('keys 1 to 3 choose a button by their place, whatever the layout types', async () => {
    const page = await open();
    await frames(page, 2);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => Module.cvTest.state() === 'playing');
    const press = (code, key) =>
      page.evaluate(
        ([code, key]) => {
          window.dispatchEvent(new KeyboardEvent('keydown', {code, key}));
          window.dispatchEvent(new KeyboardEvent('keyup', {code, key}));
        },
        [code, key],
      );
    for (const [code, key, want] of [
      ['Digit3', '"', 3],
      ['Digit2', 'é', 2],
      ['Numpad1', '1', 2],
      ['Digit1', '&', 1],
    ]) {
      await press(code, key);
      await frames(page, 2);
      assert.equal(await value(page, 'selected'), want, `${code} typing ${key}`);
    }
    await page.close();
  });

  test('losing focus releases the button and fires the volley', async () => {
    const page = await open();
    await frames(page, 2);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => Module.cvTest.state() === 'playing');
    await mouseTo(page, 300, 500);
    await page.mouse.down();
    // A press and a move read in one step lay one circle, where the mouse is then.
    await page.waitForFunction(() => Module.cvTest.value('circles') === 1);
    await mouseTo(page, 360, 500);
    await frames(page, 2);
    assert.equal(await value(page, 'circles'), 2);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await frames(page, 2);
    assert.equal(await value(page, 'circles'), 0, 'fired');
    // The page still sees the button down; the game does not.
    await mouseTo(page, 420, 500);
    await frames(page, 2);
    assert.equal(await value(page, 'circles'), 0);
    await page.mouse.up();
    await page.close();
  });

  test('a volley of the right colour clears a one-brick level and the banner shows', async () => {
    const page = await open('?hold');
    await startWithLevel(page, levelFile(['512 200 248 48 48 Enemy']));
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => Module.cvTest.state() === 'playing');
    await mouseTo(page, 512, 300);
    await page.mouse.down();
    // Released only once the game has laid the circle: a press and its release
    // read in one step lay none.
    await page.waitForFunction(() => Module.cvTest.value('circles') === 1);
    assert.deepEqual(
      [await value(page, 'mouseX'), await value(page, 'mouseY')],
      [512, 300],
      'aimed below it',
    );
    await page.mouse.up();
    // "Level geschafft" from the centre on, for a second of the clock. Waited for itself: on a
    // loaded machine fewer steps fit in that second, so the volley's brick may still be rising
    // when the next level comes, and the bricks are never all gone between two frames.
    const seen = () =>
      page.evaluate(() => [
        Module.cvTest.state(),
        ...['bricks', 'mouseX', 'mouseY', 'circles', 'selected', 'energy'].map((w) =>
          Module.cvTest.value(w),
        ),
      ]);
    // (Colour channels only: every pixel's alpha is 255.)
    await page
      .waitForFunction(
        () =>
          document
            .getElementById('canvas')
            .getContext('2d')
            .getImageData(512, 384, 110, 16)
            .data.reduce((a, b, i) => (i % 4 === 3 ? a : a + b), 0) >
          255 * 3 * 50 * 0.3,
        null,
        {timeout: 20000},
      )
      .catch(async (e) =>
        assert.fail(`the banner shows: ${e.message}; the game had ${await seen()}`),
      );
    await page.waitForFunction(() => Module.cvTest.state() === 'start', null, {timeout: 5000});
    assert.equal(await value(page, 'level'), 2);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('Escape ends the game with a screen that says so, and Enter starts a new one', async () => {
    const page = await open();
    await frames(page, 2);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => Module.cvTest.state() === 'playing');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => Module.cvTest.isEnded());
    assert.ok((await boxSum(page, 512, 384, 100, 16)) > 255 * 4 * 30, 'Spiel beendet');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !Module.cvTest.isEnded());
    await frames(page, 2);
    assert.equal(await state(page), 'start', 'a new game on its start screen');
    assert.equal(await value(page, 'energy'), 130);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// A kept replay's frames in the page, fed through its event queue, on a clock only the
// test moves: the same frames the headless back-end draws.
function replayScript(text) {
  const steps = [];
  for (const line of text.split('\n')) {
    const words = line.trim().split(/\s+/);
    if (words[0] !== 'frame') continue;
    const step = {repeat: 1, wait: 0, events: []};
    for (let i = 1; i < words.length; ++i) {
      const w = words[i];
      if (/^x\d+$/.test(w)) step.repeat = Number(w.slice(1));
      else if (w === 'wait') step.wait = Number(words[++i]);
      else if (w === 'mouse') step.events.push([1, Number(words[++i]), Number(words[++i])]);
      else if (w === 'down' || w === 'up') step.events.push([2, 0, w === 'down' ? 1 : 0]);
      else if (w === 'focus') step.events.push([6, 0, 0]);
      else if (w === 'key') {
        const k = words[++i];
        const code =
          k === 'enter' || k === '13'
            ? 'Enter'
            : k === 'escape' || k === '27'
              ? 'Escape'
              : 'Digit' + k;
        step.events.push([3, 0, 0, code], [4, 0, 0, code]);
      } else throw new Error(`replay word ${w} has no page event here`);
    }
    steps.push(step);
  }
  return steps;
}

describe('same pixels as the headless back-end', () => {
  test('clear_level1.replay at a few frames', async () => {
    const replay = join(repo, 'tests/replays/clear_level1.replay');
    const kFrames = [1, 2, 6, 12, 40, 120, 212];
    const out = mkdtempSync(join(tmpdir(), 'cv-frames-'));
    execFileSync(process.env.REPLAY_FRAMES, [replay, out, ...kFrames.map(String)]);
    const boxes = JSON.parse(readFileSync(join(out, 'frames.json'), 'utf8'));
    assert.equal(boxes.length, kFrames.length);

    const page = await open('?hold');
    await page.evaluate(() => Module._cv_test_start(5000));
    const shots = new Map();
    let frame = 0;
    for (const step of replayScript(readFileSync(replay, 'utf8'))) {
      await page.evaluate((s) => {
        Module._cv_test_advance(s.wait);
        for (const e of s.events) Module.cvTest.push(...e);
      }, step);
      for (let i = 0; i < step.repeat; ++i) {
        await page.evaluate(() => Module._cv_test_frame());
        if (kFrames.includes(++frame)) shots.set(frame, await canvasRgba(page));
      }
    }
    for (const {frame, texts} of boxes) {
      const want = readFileSync(join(out, `frame-${frame}.rgba`));
      const have = shots.get(frame);
      assert.ok(have, `frame ${frame} was played`);
      const inText = (x, y) =>
        texts.some(([tx, ty, w, h]) => x >= tx && x < tx + w && y >= ty && y < ty + h);
      let outside = 0,
        textPixels = 0,
        textDiff = 0;
      for (let y = 0; y < 768; ++y) {
        for (let x = 0; x < 1024; ++x) {
          const i = (y * 1024 + x) * 4;
          const d = Math.max(
            Math.abs(have[i] - want[i]),
            Math.abs(have[i + 1] - want[i + 1]),
            Math.abs(have[i + 2] - want[i + 2]),
          );
          if (inText(x, y)) {
            textPixels++;
            textDiff += d;
          } else if (d) {
            outside++;
          }
        }
      }
      assert.equal(outside, 0, `frame ${frame}: pixels differing outside the texts`);
      if (textPixels)
        assert.ok(
          textDiff / textPixels < 2,
          `frame ${frame}: texts differ by ${textDiff / textPixels} on average`,
        );
      console.log(
        `frame ${frame}: identical outside ${texts.length} texts, mean text difference ${(textDiff / (textPixels || 1)).toFixed(3)}`,
      );
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// Runs a replay's steps in a page started with cv_test_start; returns the milliseconds
// of game work (presenting left out) and the frames run.
function playInPage(page, steps) {
  return page.evaluate((steps) => {
    let work = 0,
      n = 0;
    for (const s of steps) {
      Module._cv_test_advance(s.wait);
      for (const e of s.events) Module.cvTest.push(...e);
      for (let i = 0; i < s.repeat; ++i) {
        const present = Module._cv_test_present_ms();
        const t = performance.now();
        if (!Module._cv_test_frame()) return {work, n};
        work += performance.now() - t - (Module._cv_test_present_ms() - present);
        ++n;
      }
    }
    return {work, n};
  }, steps);
}

describe('figures (logged, not asserted)', figures, () => {
  test('wasm against native headless: one replay on level 12 with a full volley', async () => {
    // The benchmark's scene, played: 13 discs just below level 12's lowest enemies.
    const lines = ['frame key enter'];
    for (let i = 0; i < 13; ++i) lines.push(`frame mouse ${206 + 51 * i} 462${i ? '' : ' down'}`);
    lines.push('frame up', 'frame x600');
    const dir = mkdtempSync(join(tmpdir(), 'cv-speed-'));
    writeFileSync(join(dir, 'volley.replay'), lines.join('\n') + '\n');
    const level12 = join(repo, 'Level/Level12.dat');
    // The best of five runs each: the machine is shared. The page plays the replay once
    // first, so the browser has optimised the hot code, as in a longer game.
    const page = await open('?hold');
    await page.evaluate(
      (bytes) => {
        FS.writeFile('Level/Level1.dat', new Uint8Array(bytes));
        Module._cv_test_start(5000);
      },
      [...readFileSync(level12)],
    );
    const steps = replayScript(lines.join('\n'));
    await playInPage(page, steps);
    let nativeMs = Infinity,
      wasmMs = Infinity,
      frames = 0;
    for (let run = 0; run < 5; ++run) {
      const native = execFileSync(
        process.env.REPLAY_FRAMES,
        ['--level1', level12, join(dir, 'volley.replay'), dir],
        {encoding: 'utf8'},
      );
      nativeMs = Math.min(nativeMs, Number(/([\d.]+) ms per frame/.exec(native)[1]));
      await page.evaluate(() => Module._cv_test_restart(5000));
      const {work, n} = await playInPage(page, steps);
      wasmMs = Math.min(wasmMs, work / n);
      frames = n;
    }
    await page.close();
    assert.ok(frames > 600);
    console.log(
      `same replay, ${frames} frames, best of 5: wasm ${wasmMs.toFixed(3)} ms per ` +
        `frame, native headless ${nativeMs.toFixed(3)} ms: ${(wasmMs / nativeMs).toFixed(2)}x`,
    );
  });

  test('a generated level and its proof in the page, 1,000 seeds at each difficulty', async () => {
    // Each seed's best of three in the page's wall clock, as bench's BM_GenerateLevel takes
    // the best of five: the machine is shared.
    const page = await open('?hold');
    await page.evaluate(() => Module._cv_test_start(5000));
    for (let difficulty = 1; difficulty <= 5; ++difficulty) {
      const {mean, worst, worstSeed} = await page.evaluate((d) => {
        let sum = 0,
          worst = 0,
          worstSeed = 0;
        for (let seed = 0; seed < 1000; ++seed) {
          let best = Infinity;
          for (let run = 0; run < 3; ++run) {
            const ms = Module._cv_test_generate_ms(seed, d);
            if (ms < 0) throw new Error(`seed ${seed} at ${d}: no level cleared`);
            best = Math.min(best, ms);
          }
          sum += best;
          if (best > worst) [worst, worstSeed] = [best, seed];
        }
        return {mean: sum / 1000, worst, worstSeed};
      }, difficulty);
      console.log(
        `difficulty ${difficulty}: level and proof ${mean.toFixed(1)} ms mean, ` +
          `worst ${worst.toFixed(1)} ms (seed ${worstSeed})`,
      );
    }
    await page.close();
  });

  test('level 12 with a full volley for 10 s; load to first frame; download size', async () => {
    const t0 = Date.now();
    const first = await open();
    await frames(first, 1);
    const firstFrame = await first.evaluate(() => Module.cvTest.stats.firstFrameAt);
    console.log(
      `load to first frame: ${firstFrame.toFixed(0)} ms after navigation start ` +
        `(${Date.now() - t0} ms wall, page and browser tab included)`,
    );
    await first.close();
    // Every file of the page as it ships that the service worker caches, and the worker itself.
    const shipped = process.env.SHIPPED_PAGE;
    const files = [...pageFiles(shipped).values()].concat('sw.js');
    const size = files.reduce((n, f) => n + statSync(join(shipped, f)).size, 0);
    console.log(`download: ${(size / 1024).toFixed(0)} KiB (${files.join(', ')})`);

    const page = await open('?hold');
    await page.evaluate(() => {
      FS.writeFile('Level/Level1.dat', FS.readFile('Level/Level12.dat'));
      Module._cv_start();
    });
    await frames(page, 2);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => Module.cvTest.state() === 'playing');
    // Thirteen discs, all the energy, in a row low in the field; the volley comes up
    // from below the screen and reaches the enemies after about four seconds.
    await mouseTo(page, 150, 540);
    await page.mouse.down();
    for (let i = 1; i < 13; ++i) {
      await mouseTo(page, 150 + 60 * i, 540);
      await frames(page, 1);
    }
    const discs = await value(page, 'circles');
    const enemies = await value(page, 'bricks');
    await page.mouse.up();
    await frames(page, 1);
    assert.equal(discs, 13);
    assert.equal(await value(page, 'bricks'), enemies + 13, 'the whole volley rises');
    // CV_WEB_SCREENSHOT names a file for a picture of the page in play.
    if (process.env.CV_WEB_SCREENSHOT) {
      await frames(page, 250); // the volley rises from below the screen
      await page.screenshot({path: process.env.CV_WEB_SCREENSHOT});
    }
    const s0 = await stats(page);
    const w0 = Date.now();
    await page.waitForTimeout(10000);
    const s1 = await stats(page);
    const seconds = (Date.now() - w0) / 1000;
    const n = s1.frames - s0.frames;
    const whole = (s1.wasmMs - s0.wasmMs) / n,
      present = (s1.presentMs - s0.presentMs) / n;
    console.log(
      `level 12, a volley of ${discs}: ${(n / seconds).toFixed(1)} game frames/s over ` +
        `${seconds.toFixed(1)} s, ${((s1.callbacks - s0.callbacks) / seconds).toFixed(1)} ` +
        `browser frames/s; per game frame ${whole.toFixed(3)} ms in wasm and the page, ` +
        `${(whole - present).toFixed(3)} ms of it the game's own work, ` +
        `${present.toFixed(3)} ms presenting`,
    );
    assert.ok(n > 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
