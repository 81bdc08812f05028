// The browser back-end's page side: queues DOM events for TWebBackend::PumpEvents,
// draws the rows it presents, plays its sounds, and keeps the canvas fitted to
// the window. Loaded before the program (emcc --pre-js).
Module.cvPage = (() => {
  const canvas = document.getElementById('canvas');
  // putImageData of the changed rows: on an emulated phone (CPU 4x slower) it kept 55 game
  // frames a second where a WebGL texture updated by texSubImage2D kept 35 to 39.
  // Desynchronized: presented without the compositor's copy of the whole canvas, which took
  // 60 ms of the first frame's task even with an unthrottled CPU (ignored where unsupported).
  const ctx = canvas.getContext('2d', {alpha: false, desynchronized: true});
  // Each event: kind, two numbers, and a KeyboardEvent.code for keys; the kinds
  // are TPageEvent's in web_backend.cpp.
  const MOVE = 1, BUTTON = 2, KEYDOWN = 3, KEYUP = 4, CHAR = 5, FOCUS = 6, GAME_KEY = 7;
  const HIDDEN = 8;
  const queue = [];
  // Browser frames, game frames among them, the time of the game frames and the part
  // of it spent presenting (converting the pixels and putImageData).
  const stats = {callbacks: 0, frames: 0, wasmMs: 0, presentMs: 0, firstFrameAt: 0};
  let ended = false;

  function canvasPoint(e) {
    // Unclamped: a captured drag outside the canvas reports positions beyond its edges.
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * canvas.width / r.width),
            Math.floor((e.clientY - r.top) * canvas.height / r.height)];
  }
  function push(kind, a, b, code) { queue.push([kind, a | 0, b | 0, code || '']); }

  canvas.addEventListener('pointerdown', (e) => {
    canvas.focus();
    resumeAudio();
    hideStorageNotice();
    e.preventDefault();
    if (e.pointerType === 'touch') return touchDown(e);
    if (e.button !== 0 && e.button !== 2) return;
    canvas.setPointerCapture(e.pointerId);
    push(MOVE, ...canvasPoint(e));
    push(BUTTON, e.button, 1);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerType === 'touch') return touchMove(e);
    push(MOVE, ...canvasPoint(e));
  });
  canvas.addEventListener('pointerup', (e) => {
    if (e.pointerType === 'touch') return touchUp(e);
    if (e.button !== 0 && e.button !== 2) return;
    push(MOVE, ...canvasPoint(e));
    push(BUTTON, e.button, 0);
  });
  canvas.addEventListener('pointercancel', (e) => e.pointerType === 'touch' && touchUp(e));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // Keys the page would otherwise act on (scrolling, leaving the canvas).
  const kept = /^(Digit\d|Numpad\d|NumpadEnter|Enter|Escape|Space|Tab|Backspace|Arrow\w+)$/;
  // M mutes and unmutes, as on the desktop; like there it is the back-end's key, not the game's.
  let muted = false;
  // A key from the keyboard or the touch bar; false when the page kept it for itself.
  // KeyboardEvent.key as one code point, so letters go by the layout (0: the touch bar's, by code).
  const layoutChar = (key) => (key && [...key].length === 1 ? key.codePointAt(0) : 0);
  function keyDown(code, repeat, key) {
    resumeAudio();
    hideStorageNotice();
    if ((code === 'Enter' || code === 'NumpadEnter') && Module.cvUpdate.acceptByKey()) return false;
    if (code === 'KeyM') {
      if (!repeat) muted = !muted;
      return false;
    }
    push(KEYDOWN, repeat ? 1 : 0, layoutChar(key), code);
    return true;
  }
  function keyUp(code, key) {
    if (code !== 'KeyM') push(KEYUP, 0, layoutChar(key), code);
  }
  window.addEventListener('keydown', (e) => {
    if (!keyDown(e.code, e.repeat, e.key)) return;
    const chars = [...e.key];
    if (chars.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
      const c = chars[0].codePointAt(0);
      if (c < 256) push(CHAR, c, 0);
    }
    if (kept.test(e.code)) e.preventDefault();
  });
  window.addEventListener('keyup', (e) => keyUp(e.code, e.key));
  // A page may read the clipboard only in a paste event: the last text pasted (Ctrl+V) stands
  // for the clipboard, as TWebBackend::ClipboardText gives it to the game.
  let pasted = '';
  document.addEventListener('paste', (e) => {
    const text = e.clipboardData ? e.clipboardData.getData('text') : '';
    if (text) pasted = text;
  });
  // Releases made in another window never reach the page.
  window.addEventListener('blur', () => push(FOCUS, 0, 0));
  window.addEventListener('focus', () => push(FOCUS, 0, 0));
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) return;
    push(FOCUS, 0, 0);
    // The clock reading as TWebBackend::Millisecs() takes it, wrapped to 32 bits.
    push(HIDDEN, Math.floor(performance.now()), 0);
  });

  // As large as fits, aspect kept, centred by the page's style; with the touch bar below in
  // portrait and beside in landscape.
  function fit() {
    const style = getComputedStyle(document.body);
    const px = (name) => parseFloat(style[name]) || 0;
    let roomW = window.innerWidth - px('paddingLeft') - px('paddingRight');
    let roomH = window.innerHeight - px('paddingTop') - px('paddingBottom');
    const below = [...document.body.children].filter((el) => el !== canvas &&
      el.tagName !== 'SCRIPT' && getComputedStyle(el).display !== 'none' &&
      getComputedStyle(el).position !== 'fixed');
    const beside = getComputedStyle(document.body).flexDirection === 'row';
    for (const el of below) {
      const r = el.getBoundingClientRect();
      if (beside) roomW -= Math.ceil(r.width);
      else roomH -= Math.ceil(r.height);
    }
    const scale = Math.max(0, Math.min(roomW / canvas.width, roomH / canvas.height));
    canvas.style.width = Math.floor(canvas.width * scale) + 'px';
    canvas.style.height = Math.floor(canvas.height * scale) + 'px';
    // The page's own lines sit over the canvas's top, clear of the touch bar.
    const r = canvas.getBoundingClientRect();
    for (const line of document.querySelectorAll('.notice')) {
      line.style.left = `${r.left + r.width / 2}px`;
      line.style.top = `${r.top + 8}px`;
      line.style.maxWidth = `${Math.max(0, r.width - 16)}px`;
    }
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  document.addEventListener('fullscreenchange', fit);

  // Sound: the effects' files decoded once; an AudioContext may only start after a gesture.
  let audio = null, gain = null;
  // The mixer's voices and each one's volume, as the C++ side sets them.
  const buffers = [], voices = [], voicing = {count: 1, volume: 1};
  function voiceGain() {
    if (!gain) {
      gain = audio.createGain();
      gain.gain.value = voicing.volume;
      gain.connect(audio.destination);
    }
    return gain;
  }
  function resumeAudio() {
    if (!window.AudioContext) return;
    if (!audio) {
      audio = new AudioContext();
      const files = Module.cvSoundFiles || [];
      files.forEach((file, i) => {
        let bytes;
        try { bytes = FS.readFile(file); } catch (err) { return; }
        audio.decodeAudioData(bytes.slice().buffer).then((b) => { buffers[i] = b; }, () => {});
      });
    }
    if (audio.state === 'suspended') audio.resume();
  }

  // Touches, read by the layout the game gives for the screen it shows: a touch that starts
  // on a key's box presses that key; any other is tapKey on the start, won and lost screens,
  // and in play the first other touch is the left button, held at the finger and moving with it.
  // Any other touch is ignored.
  let tapKey = -1, keyBoxes = [];
  const keyFingers = new Map();  // pointerId: the key it holds down
  let aimFinger = null;
  function touchLayout(tap, boxes) {
    tapKey = tap;
    keyBoxes = boxes;
    Module.cvUpdate.atScreen(tap >= 0);
  }
  // The game's boxes are its buttons' pictures, smaller than a finger on a phone: each is
  // widened to at least kFingerPx CSS pixels about its centre, and moved inwards where that
  // would reach past the canvas's edge (no touch reaches the canvas there). In canvas pixels,
  // with the key.
  const kFingerPx = 48;
  function keyAreas() {
    const cssPerPixel = canvas.getBoundingClientRect().width / canvas.width;
    const least = kFingerPx / cssPerPixel;
    const inside = (start, size, room) => Math.max(0, Math.min(start, room - size));
    const areas = [];
    for (let i = 0; i + 4 < keyBoxes.length; i += 5) {
      const bx = keyBoxes[i], by = keyBoxes[i + 1], bw = keyBoxes[i + 2], bh = keyBoxes[i + 3];
      const w = Math.max(bw, least), h = Math.max(bh, least);
      areas.push({x: inside(bx + bw / 2 - w / 2, w, canvas.width),
                  y: inside(by + bh / 2 - h / 2, h, canvas.height), w, h, key: keyBoxes[i + 4]});
    }
    return areas;
  }
  function keyAt(x, y) {
    const area = keyAreas().find((a) => x >= a.x && x <= a.x + a.w && y >= a.y && y <= a.y + a.h);
    return area ? area.key : -1;
  }
  function touchDown(e) {
    showTouchBar();
    const point = canvasPoint(e);
    // A key's box wins over the screen's tap (the linked level's offer on its start screen).
    const boxed = keyAt(...point);
    const key = boxed >= 0 ? boxed : tapKey;
    if (key >= 0) {
      keyFingers.set(e.pointerId, key);
      push(GAME_KEY, key, 1);
    } else if (aimFinger === null) {
      aimFinger = e.pointerId;
      push(MOVE, ...point);
      push(BUTTON, 0, 1);
    }
  }
  function touchMove(e) {
    if (e.pointerId === aimFinger) push(MOVE, ...canvasPoint(e));
  }
  function touchUp(e) {
    if (e.pointerId === aimFinger) {
      aimFinger = null;
      push(MOVE, ...canvasPoint(e));
      push(BUTTON, 0, 0);
    } else if (keyFingers.has(e.pointerId)) {
      push(GAME_KEY, keyFingers.get(e.pointerId), 0);
      keyFingers.delete(e.pointerId);
    }
  }

  // The touch bar: the keys the canvas cannot give (each button sends its KeyboardEvent.code)
  // and fullscreen, shown only on touch devices.
  const bar = document.getElementById('touchbar');
  function showTouchBar() {
    if (!bar || document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
    fit();
  }
  function toggleFullscreen() {
    if (document.fullscreenElement) return document.exitFullscreen().catch(() => {});
    document.documentElement.requestFullscreen({navigationUI: 'hide'})
      .then(() => screen.orientation && screen.orientation.lock('landscape'))
      .catch(() => {});  // the lock is refused outside fullscreen and on most tablets
  }
  if (bar) {
    for (const button of bar.querySelectorAll('button[data-code]')) {
      const code = button.dataset.code;
      let held = false;
      button.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        held = keyDown(code, false);
      });
      const release = () => {
        if (held) keyUp(code);
        held = false;
      };
      button.addEventListener('pointerup', release);
      button.addEventListener('pointercancel', release);
      button.addEventListener('pointerleave', release);
    }
    const full = document.getElementById('fullscreen');
    if (full && document.fullscreenEnabled) {
      full.addEventListener('click', toggleFullscreen);
    } else if (full) {
      full.remove();
    }
  }
  // The canvas's own memory taken now, not by the first frame; then the first fit (a touch
  // device's page has its touch bar from the start, index.html). Each in a task of its own,
  // not in the one that runs this script.
  setTimeout(() => ctx.fillRect(0, 0, canvas.width, canvas.height));
  setTimeout(fit);
  // No long-press menu; the canvas's touch-action keeps pinches and scrolls off the game,
  // while the rest of the page may be zoomed.
  document.addEventListener('contextmenu', (e) => e.cancelable && e.preventDefault());

  // The page's own texts (index.html's elements marked data-tr, and their aria-label), in
  // German as written; the game gives their translation (TranslatePage in web_page.cpp).
  const trElements = [...document.querySelectorAll('[data-tr]')];
  const german = trElements.map((el) => [el.textContent.replace(/\s+/g, ' ').trim(),
                                         el.getAttribute('aria-label')]);
  function germanTexts() {
    return german.flatMap(([text, label]) => (label === null ? [text] : [text, label])).join('\n');
  }
  function showTexts(lines, lang) {
    const texts = lines.split('\n');
    let i = 0;
    trElements.forEach((el, n) => {
      el.textContent = texts[i++];
      if (german[n][1] !== null) el.setAttribute('aria-label', texts[i++]);
    });
    document.documentElement.lang = lang;
  }

  // Said once, when the browser keeps nothing (no IndexedDB, or refused): the game plays with
  // its files in memory. Gone at the first key or touch, or after a while.
  const storageLine = document.getElementById('storage');
  function hideStorageNotice() {
    if (storageLine) storageLine.hidden = true;
  }
  function noStorage() {
    if (!storageLine) return;
    storageLine.hidden = false;
    setTimeout(hideStorageNotice, 10000);
  }

  // Only the tests' page sets this hook (tests/web/inspect.js, linked there alone): it reads
  // the event queue and the figures.
  if (Module.cvInspect) {
    Module.cvInspect({push, stats, isEnded: () => ended, keyAreas,
                      soundsReady: () => buffers.filter(Boolean).length, muted: () => muted});
  }

  return {
    germanTexts,
    showTexts,
    nextEvent(ints, text, size) {
      const e = queue.shift();
      if (!e) return 0;
      HEAP32[ints >> 2] = e[1];
      HEAP32[(ints >> 2) + 1] = e[2];
      stringToUTF8(e[3], text, size);
      return e[0];
    },
    put(ptr, x, y, w, h) {
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4);
      ctx.putImageData(new ImageData(pixels, w, h), x, y);
      if (!stats.firstFrameAt) {
        stats.firstFrameAt = performance.now();
        performance.mark('cv-first-frame');
        Module.cvUpdate.start();
      }
    },
    play(sound) {
      if (muted || !audio || audio.state !== 'running' || !buffers[sound]) return;
      // As on the desktop: a few voices at 2/5 volume each, so their sum never clips;
      // a new effect stops the oldest one when all are busy.
      if (voices.length >= voicing.count) voices.shift().stop();
      const source = audio.createBufferSource();
      source.buffer = buffers[sound];
      source.connect(voiceGain());
      source.onended = () => {
        const i = voices.indexOf(source);
        if (i >= 0) voices.splice(i, 1);
      };
      voices.push(source);
      source.start();
    },
    mixer(count, volume) {
      voicing.count = count;
      voicing.volume = volume;
    },
    // The canvas takes the size of the frames presented to it.
    canvasSize(w, h) {
      if (canvas.width === w && canvas.height === h) return;
      canvas.width = w;
      canvas.height = h;
      fit();
    },
    frameTime(ms, ran, presentMs) {
      stats.callbacks++;
      if (!ran) return;
      stats.frames++;
      stats.wasmMs += ms;
      stats.presentMs += presentMs;
    },
    ended(flag) {
      ended = !!flag;
    },
    touchLayout,
    pasted: () => pasted,
    noStorage,
  };
})();

// The start in shorter tasks. The program compiles while it downloads, as with emcc's own
// loader; then the packed files are unpacked, and the runtime starts and main runs, each in a
// task of its own (emcc's run() takes a task of its own when the page has a setStatus).
Module.setStatus = () => {};
Module.instantiateWasm = (imports, receive) => {
  // wasmBinaryFile: emcc's name of the program's file, after locateFile.
  const file = () => fetch(wasmBinaryFile, {credentials: 'same-origin'});
  WebAssembly.instantiateStreaming(file(), imports)
    // A server that sends the program with another type: compiled once it is whole.
    .catch(() => file().then((response) => response.arrayBuffer())
      .then((bytes) => WebAssembly.instantiate(bytes, imports)))
    .then(({instance, module}) => setTimeout(() => receive(instance, module)), abort);
  return {};
};
