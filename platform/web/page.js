// The browser back-end's page side: queues DOM events for TWebBackend::PumpEvents,
// draws the rows it presents, plays its sounds, and keeps the canvas fitted to
// the window. Loaded before the program (emcc --pre-js).
Module.cvPage = (() => {
  const canvas = document.getElementById('canvas');
  const ctx = canvas.getContext('2d', {alpha: false});
  // Each event: kind, two numbers, and a KeyboardEvent.code for keys; the kinds
  // are TPageEvent's in web_backend.cpp.
  const MOVE = 1, BUTTON = 2, KEYDOWN = 3, KEYUP = 4, CHAR = 5, FOCUS = 6, HIDDEN = 7;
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
    if (e.button !== 0 && e.button !== 2) return;
    canvas.setPointerCapture(e.pointerId);
    push(MOVE, ...canvasPoint(e));
    push(BUTTON, e.button, 1);
    e.preventDefault();
  });
  canvas.addEventListener('pointermove', (e) => push(MOVE, ...canvasPoint(e)));
  canvas.addEventListener('pointerup', (e) => {
    if (e.button !== 0 && e.button !== 2) return;
    push(MOVE, ...canvasPoint(e));
    push(BUTTON, e.button, 0);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // Keys the page would otherwise act on (scrolling, leaving the canvas).
  const kept = /^(Digit\d|Numpad\d|NumpadEnter|Enter|Escape|Space|Tab|Backspace|Arrow\w+)$/;
  // M mutes and unmutes, as on the desktop; like there it is the back-end's key, not the game's.
  let muted = false;
  window.addEventListener('keydown', (e) => {
    resumeAudio();
    if (e.code === 'KeyM') {
      if (!e.repeat) muted = !muted;
      return;
    }
    push(KEYDOWN, e.repeat ? 1 : 0, 0, e.code);
    const chars = [...e.key];
    if (chars.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
      const c = chars[0].codePointAt(0);
      if (c < 256) push(CHAR, c, 0);
    }
    if (kept.test(e.code)) e.preventDefault();
  });
  window.addEventListener('keyup', (e) => e.code !== 'KeyM' && push(KEYUP, 0, 0, e.code));
  // Releases made in another window never reach the page.
  window.addEventListener('blur', () => push(FOCUS, 0, 0));
  window.addEventListener('focus', () => push(FOCUS, 0, 0));
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) return;
    push(FOCUS, 0, 0);
    // The clock reading as TWebBackend::Millisecs() takes it, wrapped to 32 bits.
    push(HIDDEN, Math.floor(performance.now()), 0);
  });

  // As large as fits, aspect kept, centred by the page's style.
  function fit() {
    const hint = document.getElementById('controls');
    const room = window.innerHeight - (hint ? hint.offsetHeight : 0);
    const scale = Math.min(window.innerWidth / canvas.width, room / canvas.height);
    canvas.style.width = Math.floor(canvas.width * scale) + 'px';
    canvas.style.height = Math.floor(canvas.height * scale) + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  // Sound: the effects' files decoded once; an AudioContext may only start after a gesture.
  let audio = null, gain = null;
  const buffers = [], voices = [], kVoices = 5;
  function voiceGain() {
    if (!gain) {
      gain = audio.createGain();
      gain.gain.value = 0.4;
      gain.connect(audio.destination);
    }
    return gain;
  }
  function resumeAudio() {
    if (!window.AudioContext) return;
    if (!audio) {
      audio = new AudioContext();
      const names = Module.cvEffectNames || [];
      names.forEach((name, i) => {
        let bytes;
        try { bytes = FS.readFile('sfx/' + name + '.wav'); } catch (err) { return; }
        audio.decodeAudioData(bytes.slice().buffer).then((b) => { buffers[i] = b; }, () => {});
      });
    }
    if (audio.state === 'suspended') audio.resume();
  }

  return {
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
      if (!stats.firstFrameAt) stats.firstFrameAt = performance.now();
    },
    play(effect) {
      if (muted || !audio || audio.state !== 'running' || !buffers[effect]) return;
      // As on the desktop: a few voices at 2/5 volume each, so their sum never clips;
      // a new effect stops the oldest one when all are busy.
      if (voices.length >= kVoices) voices.shift().stop();
      const source = audio.createBufferSource();
      source.buffer = buffers[effect];
      source.connect(voiceGain());
      source.onended = () => {
        const i = voices.indexOf(source);
        if (i >= 0) voices.splice(i, 1);
      };
      voices.push(source);
      source.start();
    },
    frameTime(ms, ran, presentMs) {
      stats.callbacks++;
      if (!ran) return;
      stats.frames++;
      stats.wasmMs += ms;
      stats.presentMs += presentMs;
    },
    ended() {
      ended = true;
    },
    // For tests: the queue as the DOM handlers fill it, and the figures.
    push,
    stats,
    isEnded: () => ended,
    soundsReady: () => buffers.filter(Boolean).length,
    muted: () => muted,
  };
})();
